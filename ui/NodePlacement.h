#pragma once
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace morvane {

// Which inner corner or edge of the parent (or of a reference node) a padded node is pressed against.
struct PaddingRelative {
    enum Value : int { TOP_LEFT = 0, BOTTOM_LEFT, TOP_RIGHT, BOTTOM_RIGHT, TOP, LEFT, RIGHT, BOTTOM };
};

// On which outer side or corner of a reference node a node is set.
struct MarginRelative {
    enum Value : int { TOP = 0, LEFT, RIGHT, BOTTOM, TOP_LEFT, BOTTOM_LEFT, TOP_RIGHT, BOTTOM_RIGHT };
};

// Layout by fractions of sizes. Every function only sets the node's position, through its ordinary
// setter. Relative positions are fractions: (0, 0) bottom left, (1, 1) top right. Functions that
// measure the parent leave a node without one where it is, with one log line.

// (rx * parent width, ry * parent height).
void setRelativePosition(engine::Node* node, const engine::Vec2& relative);
engine::Vec2 getAbsolutePositionFromRelativePosition(engine::Node* node, const engine::Vec2& relative);
void setRelativePositionX(engine::Node* node, float relativeX);
void setRelativePositionY(engine::Node* node, float relativeY);
// (rx * size.width, ry * size.height); no parent needed.
void setRelativePositionWithSize(engine::Node* node, const engine::Vec2& relative, const engine::Size& size);
// The point at `relative` of the reference's content, carried into the node's parent space (the
// world point when the node has no parent).
void setRelativePositionForNode(engine::Node* node, const engine::Vec2& relative, engine::Node* reference);

// Presses the node's box into a corner or against an edge inside its parent; `padding` is in units
// of the node's own box when `measuredOnSelf`, else of the parent's box. Positive moves inwards.
void setPositionWithPadding(engine::Node* node, const engine::Vec2& padding, bool measuredOnSelf, int where);
// The same inside the reference's box (units of the reference's box when not measured on self).
void setPositionWithPaddingForNode(engine::Node* node, const engine::Vec2& padding, bool measuredOnSelf, int where,
                                   engine::Node* reference);
// Sets the node's box outside the reference's box; the margin is in units of the reference's box.
// Positive moves away.
void setPositionWithMarginForNode(engine::Node* node, const engine::Vec2& margin, int where, engine::Node* reference);

}  // namespace morvane
