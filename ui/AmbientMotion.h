#pragma once

namespace morvane {

class ExtendedSprite;

// Scenery sprites that move on their own: swaying plants and flickering glows.
class AmbientMotion {
public:
    // Leans half a swing, then swings back and forth for ever about its bottom centre.
    static void sway(ExtendedSprite& sprite, float amplitude);
    // Two "misc_glow.png" sprites flickering in warm tints, as bright as `brightness` allows.
    static void glow(ExtendedSprite& sprite, float brightness);
};

}  // namespace morvane
