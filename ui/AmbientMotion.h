#pragma once

namespace engine {
class Node;
}

namespace morvane {

class ExtendedSprite;

// Scenery sprites that move on their own: swaying plants and flickering glows.
class AmbientMotion {
public:
    // Leans half a swing, then swings back and forth for ever about its bottom centre.
    static void sway(ExtendedSprite& sprite, float amplitude);
    // Two "misc_glow.png" sprites flickering in warm tints, as bright as `brightness` allows.
    static void glow(ExtendedSprite& sprite, float brightness);
    // Removes the node (checked every second) while the effects level is below HIGH.
    static void keepOnlyAtHighEffects(engine::Node* node);
};

}  // namespace morvane
