#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class Character;
class FXLayer;

// The hero's effect sprites and voices: the common effects of its skeleton's events (dust, hops,
// landing, dash, drawing the weapon, motion streaks, the victory slashes), the slash sprites and
// cuts, the hit flashes and the dust that ends the big power. Each sprite plays its frame
// animation once and removes itself; every effect is drawn in the hero's colours.
class CharacterEffects {
public:
    // The first matching name wins; any other name shows nothing.
    static void addCommonEventFX(Character& hero, const std::string& eventName);

    // A sprite of `frame` coloured for the card; null when the frame is missing.
    static engine::Sprite* shiftedSprite(const char* frame, int cardId);
    // The frame animation's length; 0 for an unknown name.
    static float animationDuration(const char* animation);
    // A slash sprite fixed on `layer` at `at` plus `factors` of its content size, and an additive
    // copy at opacity 100 that plays after 0.35 of the animation's length.
    static void addSlashPair(FXLayer* layer, const char* frame, const char* animation, int cardId, float scale,
                             float angle, const engine::Vec2& at, const engine::Vec2& factors, bool reverse = false);
    // The cut over a struck entity: at a random angle, squeezed flat in `seconds`.
    static void addCut(FXLayer* layer, int cardId, float scale, const engine::Vec2& at, float seconds);
    // A red flash over the screen, three additive circles and the hit burst at `at`.
    static void addHitFlashes(engine::Node* overlay, const engine::Vec2& at);
    // The dust that ends the big power, scrolling with the world; its animation's length.
    static float addPowerDust(FXLayer* layer, int cardId, const engine::Vec2& heroPosition);

    // The landing bird's dash dust ahead of it and its step dust for a "JUMP" event (turned the way
    // it faces), both keeping their place on the screen.
    static void addBirdLandingDash(Character& hero);
    static void addBirdLandingStep(Character& hero);

    // "sfx_voice_%s_..." with the genre in place of the placeholder.
    static std::string withGenre(const char* format, const std::string& genre);
    // The five slash voices of the genre.
    static std::vector<std::string> slashVoices(const std::string& genre);
    static std::vector<std::string> jumpVoices(const std::string& genre);
};

}  // namespace morvane
