#pragma once
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace morvane {

// A short star flash on a node, repeated forever after a wait: one additive "flare_03.png" that
// grows from nothing to (a, b), to (b, b), then flattens to (c, 0) and removes itself.
class Glint {
public:
    static constexpr const char* FRAME = "flare_03.png";

    struct Shape {
        engine::Vec2 at;  // relative position on the host
        float wait;
        float a, b, c;
    };

    // Adds the repeating glint to the host (as an action of the host).
    static void repeat(engine::Node* host, const Shape& shape);
    // The same with the glints added to `parent` at the shape's place on `reference`, repeated by
    // the reference's actions.
    static void repeat(engine::Node* parent, engine::Node* reference, const Shape& shape);
    // One flash at once.
    static void flash(engine::Node* parent, engine::Node* reference, const Shape& shape);
};

}  // namespace morvane
