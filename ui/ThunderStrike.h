#pragma once

namespace morvane {

class ExtendedSprite;

// Thunder over a scenery sprite: at a fixed interval, a rumble (only in a run), a flash and three
// lightning bolts falling from the top of the sprite to one window height below.
class ThunderStrike {
public:
    static constexpr const char* BOLT_TEXTURE = "motion_streak_lightning_white.png";

    // `value` is the interval base in seconds and, as an integer, the strike level; the interval
    // is drawn once: value + [0, 1).
    static void start(ExtendedSprite& sprite, float value);
    static void strike(ExtendedSprite& sprite, int level);
};

}  // namespace morvane
