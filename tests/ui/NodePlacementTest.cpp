/*
 * Tests the free functions that place a node against its parent or a reference node, mostly from
 * tables of expected positions. Small trees get content sizes that lead to round results, a
 * function is called, and the node's position is compared within 1e-4. Padding and margin are
 * fractions of a box, not lengths, and the `where` numbers name different sides in the two
 * families. Reference-counted handles own the nodes, since the functions are given plain pointers.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/TestEnvironment.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// A node with a content size, anchor, position and scale, owned by the caller.
engine::RefPtr<Node> makeNode(Size size, Vec2 anchor = {0.5f, 0.5f}, Vec2 position = {}, float scale = 1.0f) {
    engine::RefPtr<Node> node(Node::create());
    node->setContentSize(size);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScale(scale);
    return node;
}

void expectAt(Node* node, Vec2 expected, const char* what) {
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-4) << what;
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-4) << what;
}

// A starting position that no valid row produces, so a node still there shows that nothing was
// written.
const Vec2 kUntouched{-7, -7};

struct PaddingCase {
    const char* what;
    // Shrinks the box that parent units are taken from, but not the edges the node is pressed
    // against: at 0.5 a padding of 0.1 is 10 x 5, so x = 10 + 20 = 30 and y = 100 - 5 - 10 = 85.
    float parentScale;
    Vec2 anchor;
    float scale;
    Vec2 padding;
    // True measures the padding in the node's own size, false in the parent's: 0.1 is 4 x 2 for
    // the node but 20 x 10 for the parent.
    bool onSelf;
    // 0 to 3 are the corners top left, bottom left, top right and bottom right; 4 to 7 are the
    // edges top, left, right and bottom. On an edge the free axis takes the parent's middle as the
    // position itself, whatever the anchor: with an anchor x of 0, top still gives x = 100.
    int where;
    Vec2 expected;
};

TEST(NodePlacement, PaddingPressesTheBoxIntoCornersAndEdges) {
    const PaddingCase cases[] = {
        {"bottom left, flush", 1, {0.5f, 0.5f}, 1, {0, 0}, true, 1, {20, 10}},
        {"top right, flush", 1, {0.5f, 0.5f}, 1, {0, 0}, true, 2, {180, 90}},
        {"top left, parent units", 1, {0.5f, 0.5f}, 1, {0.1f, 0.1f}, false, 0, {40, 80}},
        {"top ignores x and the anchor's x", 1, {0, 1}, 1, {0.3f, 0}, true, 4, {100, 100}},
        {"bottom right, own units", 1, {0, 0}, 1, {0.5f, 0.5f}, true, 3, {140, 10}},
        {"left ignores y", 1, {1, 0}, 1, {0.25f, 9}, true, 5, {50, 50}},
        {"right, parent units", 1, {0.5f, 0.5f}, 1, {0.1f, 0}, false, 6, {160, 50}},
        {"bottom, parent units", 1, {0.5f, 0.5f}, 1, {0, 0.2f}, false, 7, {100, 30}},
        {"scaled node", 1, {0.5f, 0.5f}, 2, {0, 0}, true, 1, {40, 20}},
        {"scaled parent: units from its box", 0.5f, {0.5f, 0.5f}, 1, {0.1f, 0.1f}, false, 0, {30, 85}},
        {"value 8 changes nothing", 1, {0.5f, 0.5f}, 1, {0, 0}, true, 8, kUntouched},
        {"value -1 changes nothing", 1, {0.5f, 0.5f}, 1, {0, 0}, true, -1, kUntouched},
    };
    for (const PaddingCase& c : cases) {
        auto p = makeNode({200, 100}, {0, 0}, {}, c.parentScale);
        auto n = makeNode({40, 20}, c.anchor, kUntouched, c.scale);
        p->addChild(n.get());
        setPositionWithPadding(n.get(), c.padding, c.onSelf, c.where);
        expectAt(n.get(), c.expected, c.what);
        // The anchor enters the calculation but must not be changed by it.
        EXPECT_EQ(n->getAnchorPoint(), c.anchor) << c.what;
    }
}

struct MarginCase {
    const char* what;
    Vec2 referencePosition;
    float referenceScale;
    // In units of the reference's scaled box: 0.1 of a height of 50 at scale 2 is 10, so top gives
    // y = 10 + 100 + 10 + 10 = 130, the last 10 being half the node's height.
    Vec2 margin;
    // Numbered differently from the padding cases: 0 top, 1 left, 2 right, 3 bottom, 4 top left, 5
    // bottom left, 6 top right, 7 bottom right.
    int where;
    Vec2 expected;
};

TEST(NodePlacement, MarginsSetTheBoxOutsideTheReference) {
    const MarginCase cases[] = {
        {"top, touching", {0, 0}, 1, {0, 0}, 0, {50, 60}},
        {"left, margin", {0, 0}, 1, {0.1f, 0}, 1, {-30, 25}},
        {"right", {0, 0}, 1, {0, 0}, 2, {120, 25}},
        {"bottom, margin", {0, 0}, 1, {0, 0.2f}, 3, {50, -20}},
        {"top left", {0, 0}, 1, {0, 0}, 4, {-20, 60}},
        {"bottom left", {0, 0}, 1, {0, 0}, 5, {-20, -10}},
        {"top right", {0, 0}, 1, {0, 0}, 6, {120, 60}},
        {"bottom right", {0, 0}, 1, {0, 0}, 7, {120, -10}},
        {"scaled reference: scaled box, scaled units", {10, 10}, 2, {0, 0.1f}, 0, {110, 130}},
        {"value 8 changes nothing", {0, 0}, 1, {0, 0}, 8, kUntouched},
        {"value -1 changes nothing", {0, 0}, 1, {0, 0}, -1, kUntouched},
    };
    for (const MarginCase& c : cases) {
        // The parent's offset of 300 must not show up in the results, which are in the parent's
        // own space.
        auto p = makeNode({500, 500}, {0, 0}, {300, 300});
        auto r = makeNode({100, 50}, {0, 0}, c.referencePosition, c.referenceScale);
        auto n = makeNode({40, 20}, {0.5f, 0.5f}, kUntouched);
        p->addChild(r.get());
        p->addChild(n.get());
        setPositionWithMarginForNode(n.get(), c.margin, c.where, r.get());
        expectAt(n.get(), c.expected, c.what);
    }
}

TEST(NodePlacement, PaddingInsideAReferenceNode) {
    auto p = makeNode({500, 500}, {0, 0});
    auto r = makeNode({100, 50}, {0, 0}, {50, 20});
    auto n = makeNode({40, 20});
    p->addChild(r.get());
    p->addChild(n.get());
    setPositionWithPaddingForNode(n.get(), {0, 0}, true, 2, r.get());
    // The reference spans x 50 to 150 and y 20 to 70, so its top right corner less half the node
    // is (130, 60).
    expectAt(n.get(), {130, 60}, "flush in the top right");
    setPositionWithPaddingForNode(n.get(), {0.1f, 0.1f}, false, 2, r.get());
    expectAt(n.get(), {120, 55}, "in units of the reference's box");
}

TEST(NodePlacement, RelativePositions) {
    auto p = makeNode({200, 100}, {0, 0});
    auto n = makeNode({40, 20}, {1, 1}, {3, 4});
    p->addChild(n.get());
    EXPECT_EQ(getAbsolutePositionFromRelativePosition(n.get(), {0.25f, 0.5f}), Vec2(50, 50));
    expectAt(n.get(), {3, 4}, "asking does not move");
    setRelativePosition(n.get(), {0.5f, 0.5f});
    expectAt(n.get(), {100, 50}, "middle, whatever the anchor");
    setRelativePositionX(n.get(), 0.25f);
    expectAt(n.get(), {50, 50}, "x only");
    setRelativePositionY(n.get(), 0.9f);
    expectAt(n.get(), {50, 90}, "y only");
    setRelativePositionWithSize(n.get(), {0.25f, 0.5f}, {40, 80});
    expectAt(n.get(), {10, 40}, "of a given size");
}

TEST(NodePlacement, RelativePositionForAnotherNodeGoesThroughWorldSpace) {
    auto holder = makeNode({300, 300}, {0, 0}, {100, 100});
    auto r = makeNode({40, 40}, {0, 0}, {10, 20});
    holder->addChild(r.get());
    auto loose = makeNode({10, 10});
    // The reference's (10, 20), half its size and the holder's (100, 100) add up to the world
    // point (130, 140). In the second half q's offset (30, 40) is taken off again.
    setRelativePositionForNode(loose.get(), {0.5f, 0.5f}, r.get());
    expectAt(loose.get(), {130, 140}, "without a parent: the world point");

    auto q = makeNode({10, 10}, {0, 0}, {30, 40});
    auto n = makeNode({10, 10});
    q->addChild(n.get());
    setRelativePositionForNode(n.get(), {0.5f, 0.5f}, r.get());
    expectAt(n.get(), {100, 100}, "in the node's parent space");
}

TEST(NodePlacement, NodesWithoutAParentStayWhereTheyAre) {
    testsupport::LogCapture log;
    auto n = makeNode({40, 20}, {0.5f, 0.5f}, kUntouched);
    setRelativePosition(n.get(), {0.5f, 0.5f});
    setPositionWithPadding(n.get(), {0, 0}, true, 1);
    expectAt(n.get(), kUntouched, "no parent");
    EXPECT_EQ(log.lines().size(), 2u);
}

class CountingNode : public Node {
public:
    static CountingNode* create() { return engine::createAutoreleased<CountingNode>(); }
    using Node::setPosition;
    // Counts writes through the virtual setter. A subclass that reacts to being moved would miss a
    // placement that went round it.
    void setPosition(const Vec2& position) override {
        ++calls;
        Node::setPosition(position);
    }
    int calls = 0;
};

TEST(NodePlacement, PositionsGoThroughTheOverridableSetter) {
    auto p = makeNode({200, 100});
    engine::RefPtr<CountingNode> n(CountingNode::create());
    p->addChild(n.get());
    setRelativePosition(n.get(), {0.5f, 0.5f});
    setPositionWithPadding(n.get(), {0, 0}, true, 3);
    setPositionWithMarginForNode(n.get(), {0, 0}, 2, p.get());
    EXPECT_EQ(n->calls, 3);
}

}  // namespace
}  // namespace morvane
