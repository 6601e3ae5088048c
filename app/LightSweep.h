#pragma once
#include <cstdint>
#include <string>

#include "app/Utilities.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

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

    // One sweep now. A sprite without a frame or a missing sweep frame gives no sweep (one log line).
    static void run(engine::Sprite* sprite, engine::Node* parent, const Style& style);
    static void runAfter(engine::Sprite* sprite, engine::Node* parent, const Style& style, float delay);
    // Re-arms itself after each wait until cancelled.
    static void runPeriodically(engine::Sprite* sprite, engine::Node* parent, const Style& style, float minDelay,
                                float maxDelay);
    static void cancel(engine::Sprite* sprite, engine::Node* parent);
};

}  // namespace morvane
