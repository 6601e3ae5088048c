/*
 * Computes world-space rectangles by converting only the origin.
 */
#include "ui/WorldBox.h"

#include "engine/scene/Node.h"

namespace morvane {

engine::Rect boundingBoxInWorld(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    // The bounding box is in the parent's space, so the parent converts it, not the node.
    const engine::Node* parent = node->getParent();
    return {parent ? parent->convertToWorldSpace(box.origin) : box.origin, box.size};
}

engine::Rect boxAtWorldOrigin(const engine::Node* node) {
    return {node->convertToWorldSpace(engine::Vec2::ZERO), node->getBoundingBox().size};
}

}  // namespace morvane
