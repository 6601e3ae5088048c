#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

// What the combo and critical banners share: words spelt out of letter sprites laid around the
// banner's origin, the burst of flares, light balls and sparks where a letter lands, and the white
// copy that flashes over a letter while it shakes.
class LetterBanner {
public:
    // One letter of a word: its character, scale, rotation in degrees (clockwise) and position in
    // units of the word's first letter's unscaled size.
    struct Letter {
        char character;
        float scale;
        float rotation;
        float x;
        float y;
    };

    static constexpr const char* FLARE_FRAME = "gui_greatlabel_flare.png";
    static constexpr const char* COMBO_FLARE_FRAME = "gui_combo_flare.png";
    static constexpr const char* LIGHT_BALLS_FRAME = "gui_greatlabel_lightballs.png";
    static constexpr const char* SPARKS_FRAME = "gui_greatlabel_sparks.png";
    static constexpr const char* FLASH_PROGRAM = "shader_color_blink";
    static constexpr const char* FLASH_COLOR_UNIFORM = "u_blinkColor";
    static constexpr float FLARE_HUE = 0.62831855f;
    static constexpr float FLARE_SATURATION = 1.0f;

    // {one, one minus source colour}.
    static const engine::BlendFunc SCREEN;

    // ---- building ----
    // "gui_combo_a.png" for 'A', "gui_combo_exc.png" for '!'.
    static std::string frameName(char character);
    // The word's letters added to `banner` in order, at their scale, rotation and place, opacity 0.
    // A letter whose frame is missing is left out.
    static std::vector<engine::Sprite*> spell(engine::Node* banner, const std::vector<Letter>& word);
    // Unscaled size of the word's first letter's frame (zero when missing).
    static engine::Size unitOf(const std::vector<Letter>& word);

    // ---- effects ----
    // Flares, light balls and sparks at `point` of the banner.
    static void burst(engine::Node* banner, const engine::Vec2& point);
    // A white copy of the letter added to the banner at the letter's place, scale and rotation, and
    // a 0.2 s shake of the letter. The copy runs nothing yet; null when the frame is missing.
    static engine::Sprite* flash(engine::Node* banner, engine::Sprite* letter);

private:
    static void addFlare(engine::Node* banner, const engine::Vec2& point);
    static void addComboFlare(engine::Node* banner, const engine::Vec2& point);
    static void addLightBalls(engine::Node* banner, const engine::Vec2& point);
    static void addSparks(engine::Node* banner, const engine::Vec2& point);
};

}  // namespace morvane
