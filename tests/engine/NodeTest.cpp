/*
 * Exercises scene nodes: child order and lookup, transforms, cascading opacity and colour,
 * references, and the enter and exit callbacks. Most plain TEST cases build nodes outside a scene
 * and read the result straight away, while the TEST_F cases add nodes to the fixture's running
 * scene and move time on with testsupport::stepFrames. The expected values rest on a frame of 1/60
 * s, so a one-second MoveBy of 60 units travels 1 unit a frame. Tests that look at a node after
 * stepping past its removal hold it in a RefPtr, or watch it through a WeakRef when its
 * destruction is the point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

// A running scene with the first frame already stepped.
class NodeInScene : public ::testing::Test {
protected:
    // runWithScene only takes effect with the next frame, so one is stepped here; without it the
    // scene would not yet be running and children added by a test would not enter at once.
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
    }
    // A plain pointer that takes no reference of its own.
    engine::Scene* scene = nullptr;
};

// Flattens the child order into names, so that one comparison covers the whole order and a failure
// prints it.
std::vector<std::string> namesOf(const std::vector<Node*>& nodes) {
    std::vector<std::string> names;
    for (Node* node : nodes) names.push_back(node->getName());
    return names;
}

Node* namedNode(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// Compares each component with a fixed tolerance, because rotation and skew go through
// trigonometry and seldom land on exact floats.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

// The z order sorts first and the order of adding breaks ties: b at -1 leads, a and c share 0 in
// the order they were added, and d at 1 ends.
TEST(Node, ChildrenDrawByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(namedNode("a"), 0);
    parent->addChild(namedNode("b"), -1);
    parent->addChild(namedNode("c"), 0);
    parent->addChild(namedNode("d"), 1);
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "a", "c", "d"}));

    // reorderChild counts as a fresh arrival even when z stays 0, so a moves behind c.
    // setLocalZOrder with an unchanged value, further down, does not.
    parent->reorderChild(parent->getChildByName("a"), 0);
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "c", "a", "d"}));

    parent->getChildByName("c")->setLocalZOrder(0);  // same z: nothing moves
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"b", "c", "a", "d"}));
    // -5 lies below b's -1, so d goes from last to first. The new order shows without a frame
    // being stepped.
    parent->getChildByName("d")->setLocalZOrder(-5);
    EXPECT_EQ(namesOf(parent->getChildren()), (std::vector<std::string>{"d", "b", "c", "a"}));
}

TEST(Node, TagsNamesAndRemovalByTagUntilNoneLeft) {
    Node* parent = Node::create();
    // The third argument is a tag when it is an integer and a name when it is a string. Three
    // children share tag 7, so the loop below goes on until the lookup finds none.
    for (int i = 0; i < 3; ++i) parent->addChild(Node::create(), 0, 7);
    parent->addChild(Node::create(), 0, "keep");
    while (parent->getChildByTag(7)) parent->removeChildByTag(7);
    // Asserted rather than expected, because the lines below index the first child.
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren()[0]->getName(), "keep");
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildren()[0]->getParent(), parent);
}

// A child that already has a parent stays with it, and a node cannot become its own child. Each of
// the two refused calls leaves the counts alone and logs one line, hence two lines in total.
TEST(Node, RefusesASecondParentAndItself) {
    testsupport::LogCapture log;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    a->addChild(a);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(log.lines().size(), 2u);
}

// One placement of a 100 by 50 node under a parent at (10, 20). The anchor is a fraction of the
// node's size, the rotation is in degrees, and local and world name the same point in the two
// spaces.
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    float scaleX, scaleY, rotation;
    Vec2 local, world;
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {};

// For "anchored", the anchor (0.5, 0.5) is the local point (50, 25); it lands on the position (50,
// 25), and the parent adds (10, 20) to give (60, 45). Checking the way back as well shows that the
// inverse agrees with the forward transform, also under the negative scale of "mirrored".
TEST_P(NodeTransform, MapsPointsBothWays) {
    const TransformCase& c = GetParam();
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    Node* node = Node::create();
    node->setContentSize(engine::Size(100, 50));
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    parent->addChild(node);
    expectNear(node->convertToWorldSpace(c.local), c.world);
    expectNear(node->convertToNodeSpace(c.world), c.local);
}

// In "rotatedAboutAnchor" the point (100, 50) lies (50, 25) from the anchor; half a turn makes
// that (-50, -25), the position brings it to (0, 0) and the parent to (10, 20). The lambda turns
// each name into the test's suffix, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(TransformCase{"plain", {0, 0}, {0, 0}, 1, 1, 0, {5, 5}, {15, 25}},
                      TransformCase{"anchored", {50, 25}, {0.5f, 0.5f}, 1, 1, 0, {50, 25}, {60, 45}},
                      TransformCase{"scaled", {0, 0}, {0, 0}, 2, 3, 0, {10, 10}, {30, 50}},
                      TransformCase{"mirrored", {0, 0}, {0, 0}, -1, 1, 0, {10, 0}, {0, 20}},
                      // Clockwise: +x turns into −y.
                      TransformCase{"rotated", {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {10, 10}},
                      TransformCase{"rotatedAboutAnchor", {50, 25}, {0.5f, 0.5f}, 1, 1, 180, {100, 50}, {10, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// Doubled to 200 by 100 and centred on (200, 100), the box starts at (100, 50). A quarter turn
// swaps the sides to 100 by 200 about the same centre, which moves the origin to (150, 0).
TEST(Node, BoundingBoxInParentSpaceAfterScaleAndRotation) {
    Node* node = Node::create();
    node->setContentSize(engine::Size(100, 50));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(200, 100);
    node->setScale(2);
    EXPECT_EQ(node->getBoundingBox(), Rect(100, 50, 200, 100));
    node->setRotation(90);
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 150, 1e-3);
    EXPECT_NEAR(box.origin.y, 0, 1e-3);
    EXPECT_NEAR(box.size.width, 100, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
}

// The position sets the lower left corner, yet scaling keeps the centre fixed: the box from 10 to
// 110 has its centre at 60, and half the size runs from 35 to 85.
TEST(Node, LayerIsPlacedByItsLowerLeftCornerAndScalesAboutItsCentre) {
    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize(engine::Size(100, 100));
    layer->setPosition(10, 10);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 10, 100, 100));
    layer->setScale(0.5f);
    EXPECT_EQ(layer->getBoundingBox(), Rect(35, 35, 50, 50));
}

// The tangent of 45 degrees is 1, so skewX shifts x by the whole of y, and skewY shifts y by the
// whole of x.
TEST(Node, SkewShearsAlongTheAxes) {
    Node* node = Node::create();
    node->setSkewX(45);
    expectNear(node->convertToWorldSpace(Vec2(0, 10)), Vec2(10, 10));
    // Cleared first, so that the second check sees skewY alone.
    node->setSkewX(0);
    node->setSkewY(45);
    expectNear(node->convertToWorldSpace(Vec2(10, 0)), Vec2(10, 10));
}

// The child's anchor sits at (5, 5) in its parent, which doubles it and adds 100 to x: (110, 10).
// The AR conversions measure from the anchor instead of the lower left corner, so their zero is
// that same point.
TEST(Node, WorldPositionIsTheAnchorInWorldSpace) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(5, 5);
    child->setContentSize(engine::Size(10, 10));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    parent->addChild(child);
    expectNear(child->getWorldPosition(), Vec2(110, 10));
    expectNear(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(110, 10));
    expectNear(child->convertToNodeSpaceAR(Vec2(110, 10)), Vec2::ZERO);
}

// A node's own opacity and its displayed one are separate values: the displayed one is the product
// with the parent's while cascading is on.
TEST(Node, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // 128 * 128 / 255 is about 64.3, displayed as 64, while the child's own value stays 128.
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    // Channels multiply one by one: 255 with 128 gives 128, 0 with 255 gives 0, and 128 with 255
    // gives 128.
    parent->setColor(engine::Color3B(255, 0, 128));
    child->setColor(engine::Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 0, 128));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 255, 255));

    // A child added after the parent's opacity was set takes on the cascade when it is added.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST(Node, UserObjectIsRetainedAndReplaced) {
    Node* node = Node::create();
    engine::RefPtr<Node> first = Node::create();
    node->setUserObject(first.get());
    EXPECT_EQ(first->getReferenceCount(), 3u);  // pool, handle, node
    // Setting another object must release the former one, which leaves the references of the pool
    // and the handle.
    node->setUserObject(Node::create());
    EXPECT_EQ(first->getReferenceCount(), 2u);
    int marker = 0;
    node->setUserData(&marker);
    EXPECT_EQ(node->getUserData(), &marker);
}

TEST(Node, ClassNameHasNoNamespace) {
    EXPECT_EQ(Node::create()->getClassName(), "Node");
    EXPECT_EQ(engine::Layer::create()->getClassName(), "Layer");
}

// No frame is stepped here: addChild itself runs enter and then finished, and the removal runs
// exitStarts and then exit before it returns.
TEST_F(NodeInScene, AddingToARunningParentEntersAtOnce) {
    std::vector<std::string> calls;
    Node* child = Node::create();
    child->setOnEnterCallback([&] { calls.push_back("enter"); });
    child->setOnEnterTransitionDidFinishCallback([&] { calls.push_back("finished"); });
    child->setOnExitTransitionDidStartCallback([&] { calls.push_back("exitStarts"); });
    child->setOnExitCallback([&] { calls.push_back("exit"); });
    scene->addChild(child);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "finished"}));
    child->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "finished", "exitStarts", "exit"}));
}

// The grandchild is added while its parent is still entering. It could be entered both by addChild
// and by the parent's pass over its children, so the count must be exactly 1.
TEST_F(NodeInScene, ChildAddedByTheEnterCallbackEntersOnce) {
    int grandchildEnters = 0;
    Node* child = Node::create();
    Node* grandchild = Node::create();
    grandchild->setOnEnterCallback([&] { ++grandchildEnters; });
    child->setOnEnterCallback([&] { child->addChild(grandchild); });
    scene->addChild(child);
    EXPECT_EQ(grandchildEnters, 1);
    EXPECT_TRUE(grandchild->isRunning());
}

// The child is added to a scene that is not running, so its enter callback waits for the frame in
// which the scene starts.
TEST(Node, NodesBuiltBeforeTheSceneRunsEnterWhenItStarts) {
    engine::Scene* scene = engine::Scene::create();
    Node* child = Node::create();
    bool entered = false;
    child->setOnEnterCallback([&] { entered = true; });
    scene->addChild(child);
    engine::Director::getInstance()->runWithScene(scene);
    EXPECT_FALSE(entered);
    testsupport::stepFrames(1);
    EXPECT_TRUE(entered);
    EXPECT_TRUE(child->isRunning());
}

TEST_F(NodeInScene, RemovalWithoutCleanupKeepsActionsAndTimers) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "TICK");
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    testsupport::stepFrames(1);
    // Taken before the removal, which drops the parent's reference; the node has to outlive the
    // five frames it spends detached.
    engine::RefPtr<Node> keep(node);
    // Without cleanup the timer and the action are kept but stand still, so five frames add
    // neither a tick nor movement.
    node->removeFromParentAndCleanup(false);
    testsupport::stepFrames(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3);
    // Adding the node again resumes both where they stopped: the next frame brings tick 2 and
    // position 2, not 7.
    scene->addChild(node);
    testsupport::stepFrames(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(node->getPositionX(), 2, 1e-3);

    // Plain removal does clean up, so both the action and the timer are gone.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("TICK"));
}

TEST_F(NodeInScene, PausedNodeHoldsItsActionsAndTimers) {
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "TICK");
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    node->pause();
    node->schedule([&](float) { ++ticks; }, "LATE");  // scheduled while paused: waits too
    testsupport::stepFrames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resume();
    testsupport::stepFrames(1);
    // One tick from each timer: the ten paused frames are not made up for, and the movement too
    // continues from 0.
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3);
}

TEST_F(NodeInScene, NodeRemovesItselfFromItsOwnCallbacks) {
    Node* node = Node::create();
    scene->addChild(node);
    node->scheduleOnce([node](float) { node->removeFromParent(); }, 0, "GONE");
    // Takes no reference, so it turns false once the node is destroyed. A RefPtr here would keep
    // the node alive and defeat the check.
    engine::WeakRef<Node> watch(node);
    testsupport::stepFrames(2);
    EXPECT_FALSE(watch);

    Node* exiting = Node::create();
    // The callback asks for removal while removeChild is already taking the node out, so the
    // nested call must not upset the parent's list.
    exiting->setOnExitCallback([exiting] { exiting->removeFromParent(); });
    scene->addChild(exiting);
    scene->removeChild(exiting);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeInScene, RemoveAllChildrenExitsAndCleansEach) {
    int exits = 0;
    for (int i = 0; i < 3; ++i) {
        Node* child = Node::create();
        child->setOnExitCallback([&] { ++exits; });
        child->schedule([](float) {}, "T");
        scene->addChild(child);
    }
    // Holds one child past the removal, so that its timer and parent can still be read afterwards.
    engine::RefPtr<Node> kept(scene->getChildren()[0]);
    scene->removeAllChildren();
    EXPECT_EQ(exits, 3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(kept->isScheduled("T"));
    EXPECT_EQ(kept->getParent(), nullptr);
}

// The lookup climbs through the parents, so it gives null until the topmost one is a scene, even
// for a node added to its parent earlier.
TEST_F(NodeInScene, GetSceneWalksUp) {
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    EXPECT_EQ(grandchild->getScene(), nullptr);
    scene->addChild(child);
    EXPECT_EQ(grandchild->getScene(), scene);
}
