/*
 * Checks the Utilities helpers that animate nodes, walk node trees and measure nodes or the
 * screen. Action tests hang nodes under a running scene, step frames at 60 to the second and
 * compare the resulting scale or position with the expected point of the movement. Tree tests
 * share one small tree of moving nodes, so a paused or removed branch shows in positions and
 * action counts. Geometry tests need no frames and mostly work on nodes outside a scene, held by a
 * RefPtr.
 */
#include <gtest/gtest.h>

#include "app/Utilities.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Vec2;
using testsupport::stepFrames;

// A running scene that nodes can be added to, so their actions advance.
Node* runningScene() {
    // The frame stepped here comes before any node is added, so it does not count towards the
    // frames a test steps afterwards.
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    return scene;
}

// The caller gets a borrowed pointer: the parent keeps the node alive, so the pointer must not be
// used after the node leaves it unless a RefPtr holds it.
Node* addNode(Node* parent, const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

TEST(UtilitiesActions, BeatStartsAtTheFromScaleUnlessAPhaseAdvancesIt) {
    Node* scene = runningScene();
    struct Case {
        int phase;
        bool advanced;
    };
    // Zero and negative phases leave the node at its from scale. The scale is read without
    // stepping a frame, so the advance has to happen inside beatAction itself.
    for (Case c : {Case{0, false}, Case{-3, false}, Case{1, true}, Case{12, true}}) {
        Node* node = addNode(scene, "beat");
        Utilities::beatAction(node, 1.0f, 1.2f, 1.0f, c.phase);
        EXPECT_EQ(node->getScale() != 1.0f, c.advanced) << c.phase;
    }
    // Only the phase differs between these two nodes, and phases 12 and 20 must give the same
    // scale.
    Node* twelve = addNode(scene, "12");
    Node* twenty = addNode(scene, "20");
    Utilities::beatAction(twelve, 1.0f, 1.2f, 1.0f, 12);
    Utilities::beatAction(twenty, 1.0f, 1.2f, 1.0f, 20);
    EXPECT_FLOAT_EQ(twenty->getScale(), twelve->getScale());
}

TEST(UtilitiesActions, BeatPulsesAtItsSpeed) {
    Node* node = addNode(runningScene(), "beat");
    Utilities::beatAction(node, 1.0f, 2.0f, 2.0f, 0);
    // At speed 1 the rise would take 0.8 s. The scale is therefore back at 1 after 48 frames and
    // at 2 again after 72.
    stepFrames(24);  // 0.4 s at speed 2: the top of the pulse
    EXPECT_NEAR(node->getScale(), 2.0f, 1e-3);
    stepFrames(24);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-3);
    stepFrames(24);
    EXPECT_NEAR(node->getScale(), 2.0f, 1e-3);
}

TEST(UtilitiesActions, FloatingGoesUpInThirtyPercentAndBackInSeventy) {
    Node* node = addNode(runningScene(), "float");
    node->setPosition(10, 20);
    Utilities::floatingAction(node, 5.0f, 2.0f);
    // 30 percent of 2 s is 0.6 s or 36 frames, which lifts y from 20 to 25; the remaining 1.4 s or
    // 84 frames bring it back.
    stepFrames(36);
    EXPECT_NEAR(node->getPositionY(), 25.0f, 1e-3);
    stepFrames(84);
    EXPECT_NEAR(node->getPositionY(), 20.0f, 1e-3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
}

// root -> a -> a1, root -> b -> b1; every node moves right by 1 per second.
struct Tree {
    Node* root;
    Node *a, *a1, *b, *b1;
    std::vector<Node*> all() const { return {root, a, a1, b, b1}; }
};

Tree movingTree() {
    Tree t;
    t.root = addNode(runningScene(), "root");
    t.a = addNode(t.root, "a");
    t.a1 = addNode(t.a, "a1");
    t.b = addNode(t.root, "b");
    t.b1 = addNode(t.b, "b1");
    // Ten seconds outlast the two seconds that the longest test on this tree steps, so the
    // movement does not end by itself.
    for (Node* node : t.all()) node->runAction(engine::MoveBy::create(10.0f, Vec2(10, 0)));
    return t;
}

TEST(UtilitiesTrees, PauseSkipsExceptedSubtreesAndResumeReachesEveryNode) {
    Tree t = movingTree();
    // Only b is named, yet b1 has to keep moving as well: an exception covers the whole subtree
    // below it.
    Utilities::pauseTreeWithExceptions(t.root, {t.b});
    stepFrames(60);
    for (Node* node : {t.root, t.a, t.a1}) EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f) << node->getName();
    for (Node* node : {t.b, t.b1}) EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4) << node->getName();
    Utilities::resumeTree(t.root);
    stepFrames(60);
    // Positions are relative to the parent, so the parents' own movement does not add up here. a1
    // lost the first second to the pause and stands at 1, while b1 moved through both and stands
    // at 2.
    EXPECT_NEAR(t.a1->getPositionX(), 1.0f, 1e-4);
    EXPECT_NEAR(t.b1->getPositionX(), 2.0f, 1e-4);
}

TEST(UtilitiesTrees, FadeAllSetsTheOpacityOutsideExceptions) {
    Tree t = movingTree();
    Utilities::fadeAll(t.root, 40, {t.a});
    for (Node* node : {t.root, t.b, t.b1}) EXPECT_EQ(node->getOpacity(), 40) << node->getName();
    for (Node* node : {t.a, t.a1}) EXPECT_EQ(node->getOpacity(), 255) << node->getName();
}

TEST(UtilitiesTrees, RemoveAllChildrenKeepsTheExceptions) {
    Tree t = movingTree();
    // The RefPtr keeps a alive after its parent lets go of it; without it the last check would
    // read a freed node.
    engine::RefPtr<Node> removed(t.a);
    Utilities::removeAllChildrenWithExceptions(t.root, {t.b});
    ASSERT_EQ(t.root->getChildrenCount(), 1u);
    EXPECT_EQ(t.root->getChildren()[0], t.b);
    // movingTree gave this node a running action, so zero shows that removal also stops actions.
    EXPECT_EQ(removed->getNumberOfRunningActions(), 0u);
}

TEST(UtilitiesGeometry, QuickBoundingBoxLeavesOutRotationAndParents) {
    engine::RefPtr<Node> parent(Node::create());
    parent->setScale(3.0f);
    Node* node = addNode(parent.get(), "box");
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.25f, 0.5f});
    node->setPosition(100.7f, 50.3f);
    node->setScale(-2.0f, 0.5f);
    node->setRotation(45.0f);
    // The scaled size is 40 x 2 by 20 x 0.5, that is 80 by 10, with the negative scale counted by
    // its amount. The anchor takes 0.25 x 80 = 20 and 0.5 x 10 = 5 off the position. The parent's
    // scale of 3 and the 45 degree turn leave no trace.
    engine::Rect box = Utilities::quickBoundingBox(node);
    EXPECT_FLOAT_EQ(box.origin.x, 100.7f - 20.0f);
    EXPECT_FLOAT_EQ(box.origin.y, 50.3f - 5.0f);
    EXPECT_EQ(box.size, engine::Size(80, 10));
}

TEST(UtilitiesGeometry, ScaleToIntSizeGivesAWholePointWidth) {
    engine::RefPtr<Node> node(Node::create());
    node->setContentSize({33, 10});
    // 33 x 0.5 is 16.5 points, cut to 16, so the scale becomes 16/33 on both axes.
    EXPECT_FLOAT_EQ(Utilities::scaleToIntSize(node.get(), 0.5f), 16.0f / 33.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 16.0f / 33.0f);
    // A zero width has no whole-point scale to solve for, so the requested scale is applied
    // unchanged.
    node->setContentSize({0, 10});
    EXPECT_FLOAT_EQ(Utilities::scaleToIntSize(node.get(), 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
}

TEST(UtilitiesGeometry, UltraWideMeansMoreThanTwiceAsWideAsHigh) {
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithRect("Skyreave", engine::Rect(0, 0, 2000, 1000)));
    EXPECT_FALSE(Utilities::isUltraWideDevice());
    // Exactly twice as wide is not enough; one more point is. Resizing the same view must change
    // the answer, so the result cannot be kept from the first call.
    director->getOpenGLView()->setFrameSize(2001, 1000);
    EXPECT_TRUE(Utilities::isUltraWideDevice());
}

// A Node subclass inside an unnamed namespace, so its full type name carries more qualifiers to
// strip than that of Node.
class DiagnosedNode : public Node {
public:
    static DiagnosedNode* create() { return engine::createAutoreleased<DiagnosedNode>(); }
};

TEST(UtilitiesGeometry, ClassNamesWithoutNamespace) {
    EXPECT_EQ(Utilities::getClass(Node::create()), "Node");
    EXPECT_EQ(Utilities::getClass(DiagnosedNode::create()), "DiagnosedNode");
}

}  // namespace
}  // namespace morvane
