#pragma once
#include <functional>

namespace morvane {

class Character;

// The hero's part of turning into a bird on a flying level: flying in from the corner in the
// intro pose, the morph's puff with its bright flash, and coming back as a bird after a revive.
class BirdMorph {
public:
    static constexpr const char* MORPH_FRAME = "cfx_bird_morph.png";
    static constexpr const char* MORPH_ANIMATION = "animation_characters_bird_morph";
    static constexpr const char* BRIGHT_FRAME = "cfx_bird_bright.png";
    static constexpr const char* BRIGHT_ANIMATION = "animation_characters_bird_bright";
    static constexpr float FLY_IN_SECONDS = 1.0f;
    // Of the morph's length: when the bright flash comes.
    static constexpr float BRIGHT_SHARE = 0.55f;
    static constexpr int REVIVE_BLINKS = 10;

    // Shown in the intro flight at (0, 0), the hero flies a second along a curve over the top lane to
    // half the layer's `width` at lane 1, then morphs; `morphed` hears the morph's length, after
    // which the run may begin.
    static void flyIn(Character& hero, float width, std::function<void(float)> morphed);
    // The puff and its fading additive twin, the bird form with flight after the puff, and the
    // bright flash part-way through; the puff's length.
    static float morph(Character& hero);
    // A revived bird: a clean ghost, the middle of the screen at lane 1, flying again, touchable and
    // blinking ten times under a puff.
    static void revive(Character& hero);

private:
    static void addBright(Character& hero);
};

}  // namespace morvane
