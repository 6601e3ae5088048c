#pragma once
#include <string>

#include "app/Utilities.h"

namespace engine {
class Node;
class Sprite;
}

namespace morvane {

// The light sweep (reflex) that crosses a sprite inside a clipping node shaped like the sprite.
class LightSweep {
public:
    struct Style {
        std::string sweepFrame;
        Utilities::ReflexType type;
        uint8_t opacity;
        int zOrder;
        float duration;
        float alphaThreshold;
        float scale;
    };

    static void run(engine::Sprite* sprite, engine::Node* parent, const Style& style);
    static void runAfter(engine::Sprite* sprite, engine::Node* parent, const Style& style, float delay);
    static void runPeriodically(engine::Sprite* sprite, engine::Node* parent, const Style& style, float minDelay,
                                float maxDelay);
    static void cancel(engine::Sprite* sprite, engine::Node* parent);
};

}  // namespace morvane
