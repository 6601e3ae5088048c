#pragma once
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace morvane {

// Rectangles of nodes in world space, as the hit tests and the culling of the widgets take them.
// Neither turns the box with the parents' rotation or scale: the box keeps its own size.

// The node's bounding box with its origin carried into world space through the parent (as is
// without one).
engine::Rect boundingBoxInWorld(const engine::Node* node);
// The node's bounding-box size placed at the world position of the node's own origin.
engine::Rect boxAtWorldOrigin(const engine::Node* node);

}  // namespace morvane
