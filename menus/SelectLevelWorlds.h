#pragma once
#include <string>

#include "engine/base/Color.h"

namespace morvane {

// The looks of the story map that change by world: the strip and paper colours by world number and
// the boss standing on the last button by world id.
class SelectLevelWorlds {
public:
    struct Colours {
        engine::Color4B strip;
        // The paper keeps its colours when false.
        bool tintPaper = false;
        float hue = 0.0f;
        float saturation = 1.0f;
        uint8_t grey = 255;
    };

    struct Boss {
        const char* skeleton = nullptr;
        const char* skin = nullptr;
        float scale = 0.0f;
        const char* animation = nullptr;
        bool floats = false;
        bool shadow = false;
        // Shadow scales of a floating boss: the rest, the first jump and the low turn, over the boss's scale.
        float shadowRest = 0.0f;
        float shadowJump = 0.0f;
        float shadowLow = 0.0f;
    };

    // Worlds 1 to 8; any other number gives white strips and the paper as it is.
    static Colours coloursOf(int worldNumber);
    // Null skeleton for a world without a boss of its own.
    static Boss bossOf(const std::string& worldId);
};

}  // namespace morvane
