#pragma once
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace morvane {

// The GO! and WIN! banners of the heads-up display: a dark veil, a bright burst with light balls
// and sparks, and the letters flying in, shaking and flying out, each with its glow and flare;
// every piece removes itself.
class GreatLabel {
public:
    static constexpr const char* INTRO_SOUND = "sfx_great_label_intro.ogg";
    static constexpr const char* GO_SOUND = "sfx_go.ogg";
    static constexpr const char* WIN_SOUND = "sfx_victory.ogg";
    static constexpr const char* OUTRO_SOUND = "sfx_great_label_outro.ogg";
    static constexpr const char* VEIL_FRAME = "modal_hard_flash.png";
    static constexpr const char* BRIGHT_FRAME = "gui_greatlabel_bright.png";
    static constexpr const char* LIGHT_BALLS_FRAME = "gui_greatlabel_lightballs.png";
    static constexpr const char* SPARKS_FRAME = "gui_greatlabel_sparks.png";
    static constexpr const char* FLARE_FRAME = "gui_greatlabel_flare.png";

    // On `hud` (positions are fractions of its size): GO! or, with `win`, WIN!.
    static void play(engine::Node* hud, bool win);

private:
    static engine::Node* addBurst(engine::Node* hud);
    static void addVeil(engine::Node* hud, engine::Node* burst);
    static void addLightBalls(engine::Node* hud);
    static void addSparks(engine::Node* hud);
    static void addLetters(engine::Node* hud, bool win);
    static void addGlow(engine::Node* letter);
    static void addFlare(engine::Node* letter, const engine::Vec2& at);
    static void playSounds(engine::Node* hud, bool win);
};

}  // namespace morvane
