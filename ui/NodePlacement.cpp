/*
 * Computes node positions from fractions of sizes, either directly or through tables that describe
 * how a box is pressed against a corner or edge. The table-driven functions look up a rule, find
 * the rule's reference point in the node's parent space, and let place add the offset for each
 * axis. The horizontal and vertical axes are worked out independently by the same formula. Nothing
 * is remembered between calls, so a node has to be placed again after a size, anchor or parent
 * changes.
 */
#include "ui/NodePlacement.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// One axis of a placement rule: where the reference point lies (fraction of the reference size),
// how the anchor shifts the box flush (offset = (anchor + anchorShift) * box), and the sign the
// padding or margin moves with. Sign 0 marks the axis along an edge: no anchor offset, no padding.
struct Axis {
    float reference;
    float anchorShift;
    float sign;
};

// The tables of these are indexed directly by the enum values, so their rows must stay in the
// order of PaddingRelative and MarginRelative.
struct Rule {
    Axis x, y;
};

// By PaddingRelative: flush inside, positive padding moves inwards.
const Rule kPaddingRules[] = {
    {{0.0f, 0.0f, 1.0f}, {1.0f, -1.0f, -1.0f}},    // TOP_LEFT
    {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},      // BOTTOM_LEFT
    {{1.0f, -1.0f, -1.0f}, {1.0f, -1.0f, -1.0f}},  // TOP_RIGHT
    {{1.0f, -1.0f, -1.0f}, {0.0f, 0.0f, 1.0f}},    // BOTTOM_RIGHT
    {{0.5f, 0.0f, 0.0f}, {1.0f, -1.0f, -1.0f}},    // TOP
    {{0.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f}},      // LEFT
    {{1.0f, -1.0f, -1.0f}, {0.5f, 0.0f, 0.0f}},    // RIGHT
    {{0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},      // BOTTOM
};

// By MarginRelative: flush outside, positive margin moves away.
const Rule kMarginRules[] = {
    {{0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}},      // TOP
    {{0.0f, -1.0f, -1.0f}, {0.5f, 0.0f, 0.0f}},    // LEFT
    {{1.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 0.0f}},      // RIGHT
    {{0.5f, 0.0f, 0.0f}, {0.0f, -1.0f, -1.0f}},    // BOTTOM
    {{0.0f, -1.0f, -1.0f}, {1.0f, 0.0f, 1.0f}},    // TOP_LEFT
    {{0.0f, -1.0f, -1.0f}, {0.0f, -1.0f, -1.0f}},  // BOTTOM_LEFT
    {{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}},      // TOP_RIGHT
    {{1.0f, 0.0f, 1.0f}, {0.0f, -1.0f, -1.0f}},    // BOTTOM_RIGHT
};

template <typename Table>
const Rule* ruleFor(const Table& table, int where) {
    // Both tables have eight rows, so 0 to 7 are accepted and -1 or 8 gives null, which callers
    // take as "do nothing". The table is passed as an array reference because std::size needs its
    // real length.
    return where >= 0 && where < static_cast<int>(std::size(table)) ? &table[where] : nullptr;
}

// The function name only goes into the log line. Callers must still test the result, since null
// comes back after logging.
Node* parentOrLog(Node* node, const char* function) {
    Node* parent = node->getParent();
    if (!parent) engine::Log::format("%s: the node has no parent; left where it is", function);
    return parent;
}

Vec2 pointOf(const Size& size, float rx, float ry) { return {rx * size.width, ry * size.height}; }

// The reference's local point carried through world space into the node's parent space.
Vec2 referencePointInParent(Node* node, Node* reference, float rx, float ry) {
    Vec2 world = reference->convertToWorldSpace(pointOf(reference->getContentSize(), rx, ry));
    Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

float axisOffset(const Axis& axis, float anchor, float box, float amount, float unit) {
    // Along an edge the node's anchor point itself lands on the middle of the reference, so a node
    // anchored at 0 starts there instead of being centred, and the padding or margin for this axis
    // is ignored.
    if (axis.sign == 0.0f) return 0.0f;
    // Pressed against the right edge with anchor 0.5, box 40, amount 0.1 and unit 200, this is
    // (0.5 - 1) * 40 - 0.1 * 200 = -40: the right side of the box ends 20 inside the edge.
    return (anchor + axis.anchorShift) * box + axis.sign * amount * unit;
}

// Reference point + flush offset + the padding or margin in `unit`s.
void place(Node* node, const Rule& rule, const Vec2& reference, const Vec2& amount, const Size& unit) {
    const Vec2& anchor = node->getAnchorPoint();
    const Size box = node->getBoundingBox().size;
    node->setPosition(Vec2(reference.x + axisOffset(rule.x, anchor.x, box.width, amount.x, unit.width),
                           reference.y + axisOffset(rule.y, anchor.y, box.height, amount.y, unit.height)));
}

Size paddingUnit(Node* node, bool measuredOnSelf, Node* measured) {
    return measuredOnSelf ? node->getBoundingBox().size : measured->getBoundingBox().size;
}

}  // namespace

void setRelativePosition(Node* node, const Vec2& relative) {
    if (Node* parent = parentOrLog(node, "setRelativePosition")) {
        node->setPosition(pointOf(parent->getContentSize(), relative.x, relative.y));
    }
}

// Without a parent this returns the node's present position, so setting the result leaves the node
// in place.
Vec2 getAbsolutePositionFromRelativePosition(Node* node, const Vec2& relative) {
    Node* parent = parentOrLog(node, "getAbsolutePositionFromRelativePosition");
    return parent ? pointOf(parent->getContentSize(), relative.x, relative.y) : node->getPosition();
}

void setRelativePositionX(Node* node, float relativeX) {
    if (Node* parent = parentOrLog(node, "setRelativePositionX")) {
        node->setPosition(Vec2(relativeX * parent->getContentSize().width, node->getPosition().y));
    }
}

void setRelativePositionY(Node* node, float relativeY) {
    if (Node* parent = parentOrLog(node, "setRelativePositionY")) {
        node->setPosition(Vec2(node->getPosition().x, relativeY * parent->getContentSize().height));
    }
}

void setRelativePositionWithSize(Node* node, const Vec2& relative, const Size& size) {
    node->setPosition(pointOf(size, relative.x, relative.y));
}

void setRelativePositionForNode(Node* node, const Vec2& relative, Node* reference) {
    node->setPosition(referencePointInParent(node, reference, relative.x, relative.y));
}

void setPositionWithPadding(Node* node, const Vec2& padding, bool measuredOnSelf, int where) {
    const Rule* rule = ruleFor(kPaddingRules, where);
    // An unknown rule skips the parent lookup, so a bad `where` leaves the node alone without a
    // log line.
    Node* parent = rule ? parentOrLog(node, "setPositionWithPadding") : nullptr;
    if (!parent) return;
    // The content size gives the point in the parent's own space, the space the node's position is
    // set in, so no conversion is needed here.
    Vec2 reference = pointOf(parent->getContentSize(), rule->x.reference, rule->y.reference);
    place(node, *rule, reference, padding, paddingUnit(node, measuredOnSelf, parent));
}

void setPositionWithPaddingForNode(Node* node, const Vec2& padding, bool measuredOnSelf, int where, Node* reference) {
    const Rule* rule = ruleFor(kPaddingRules, where);
    // The parent itself is not measured, but the reference point has to be carried into its space;
    // this check means the world-point fallback is not used from here.
    if (!rule || !parentOrLog(node, "setPositionWithPaddingForNode")) return;
    Vec2 point = referencePointInParent(node, reference, rule->x.reference, rule->y.reference);
    place(node, *rule, point, padding, paddingUnit(node, measuredOnSelf, reference));
}

void setPositionWithMarginForNode(Node* node, const Vec2& margin, int where, Node* reference) {
    const Rule* rule = ruleFor(kMarginRules, where);
    if (!rule || !parentOrLog(node, "setPositionWithMarginForNode")) return;
    Vec2 point = referencePointInParent(node, reference, rule->x.reference, rule->y.reference);
    // For RIGHT, with a 100 x 50 reference at the parent's origin, a 40 x 20 node anchored at its
    // centre and margin 0.1, x is 100 + 20 + 10 = 130, leaving a gap of 10, and y is the middle,
    // 25.
    place(node, *rule, point, margin, reference->getBoundingBox().size);
}

}  // namespace morvane
