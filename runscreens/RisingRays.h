#pragma once
#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace morvane {

// The two slowly turning light rays behind the celebration and defeat screens, drawn additively
// with smooth filtering, their holder stretched to one and a half times the screen.
class RisingRays {
public:
    static constexpr const char* FRAME = "modal_rising.png";
    static constexpr float TURN_SECONDS = 60.0f;

    // Adds both rays to `holder`, each tinted by `tint` (when given).
    static void fill(engine::Node* holder, const engine::Size& screen, const std::function<void(engine::Node*)>& tint);
};

}  // namespace morvane
