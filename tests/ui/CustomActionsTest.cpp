/*
 * Checks the custom actions by comparing what they do to a node with a formula worked out
 * independently in the test. A table of tween cases supplies factories for target and action, a
 * reader and the expected curve, and three tests run through it: by hand at fixed progress, in one
 * long frame, and through copies. The remaining tests cover behaviour a single curve cannot
 * express, such as random shakes, subtree fades, delays, hue wrapping and following. Some drive an
 * action directly with startWithTarget and update, others add nodes to the running scene and step
 * frames. The shake tests also depend on the state of the shared random stream.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "app/Utilities.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "run/CollisionNode.h"
#include "tests/support/UiTest.h"
#include "ui/AngleShake.h"
#include "ui/ClippingNodeThresholdAction.h"
#include "ui/ColorAction.h"
#include "ui/FadeAllTo.h"
#include "ui/FollowAction.h"
#include "ui/FreeTransformAction.h"
#include "ui/FreeTransformSprite.h"
#include "ui/GameLabel.h"
#include "ui/LambdaTweenAction.h"
#include "ui/MotionStreakScale.h"
#include "ui/MultiCallFunc.h"
#include "ui/RadiusAction.h"
#include "ui/ScalableItem.h"
#include "ui/ScoreAction.h"
#include "ui/ScoreLabel.h"
#include "ui/Shake.h"
#include "ui/UniformFloatAction.h"

namespace morvane {
namespace {

using engine::ActionInterval;
using engine::Node;
using engine::Vec2;

// Progress values that include both ends. Quarters are exact in binary floating point, so the
// samples add no rounding of their own to the comparisons.
const float kSamples[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
constexpr double kPi = 3.14159265358979323846;

class CustomActionsTest : public testsupport::UiTest {
protected:
    // The base fixture is set up first, then the programs are loaded, because the cases look up
    // "shader_test" by name and the label tint test expects "shader_hueshift".
    void SetUp() override {
        UiTest::SetUp();
        engine::ProgramCache* cache = engine::ProgramCache::getInstance();
        // Has to come before the loads below, which are what it applies to.
        cache->setAllowMissingSources(true);
        for (const char* name : {"shader_hueshift", "shader_test"}) cache->loadProgram(name);
        scene = testsupport::runEmptyScene();
    }
    // The scene is emptied after the base class has torn down, so the pointer must still be valid
    // at that point.
    void TearDown() override {
        UiTest::TearDown();
        scene->removeAllChildren();
    }
    // The scene actions run in (it steps a frame when made, so nodes are made after it).
    engine::Scene* runningScene() { return scene; }
    // Set by SetUp for each test; it is a plain pointer and holds no reference.
    engine::Scene* scene = nullptr;
};

// One tween: a fresh target, the action, what it changes, and the formula of that at progress t.
struct TweenCase {
    // Printed with each failed check, since all cases share the same assertions.
    const char* name;
    // A factory rather than a node, so that each test gets an untouched target and no state leaks
    // from one test to the next.
    std::function<Node*()> target;
    std::function<ActionInterval*()> action;
    // Casts the node to its concrete type, so it must match what the target factory of the same
    // case makes.
    std::function<float(Node*)> read;
    // Must be written out independently of the action's own code, otherwise an error in the action
    // would be repeated here.
    std::function<float(float)> expected;
};

// Shared by the callback cases, so it has to be read straight after the update that wrote it,
// before another tween runs.
float lastValue = 0.0f;  // where the callback tweens put their value

// Builds the table without creating any node or action; that happens when a test calls the
// factories. A new tween added here is covered by all the table tests, including the one that
// requires a working clone.
std::vector<TweenCase> tweenCases() {
    auto plainNode = [] { return Node::create(); };
    // The uniform tweens write into the program state, so their target needs a program that
    // declares the uniforms before the action starts.
    auto shadedSprite = [] {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setProgram(engine::ProgramCache::getInstance()->getProgram("shader_test"));
        return sprite;
    };
    // Ignores the node: the callback tweens change nothing on their target, only lastValue.
    auto lastOf = [](Node*) { return lastValue; };
    // The radius cases take their lengths in units that the node reports multiplied by this ratio.
    // With radii 1 to 3 at t = 0.5 the node must report 2 × ptm. The lambdas capture the ratio by
    // value.
    const float ptm = getPTMRatio();
    return {
        {"LambdaTweenAction 2 to 4", plainNode,
         [] { return LambdaTweenAction::create(1.0f, 2.0f, 4.0f, [](float v) { lastValue = v; }); }, lastOf,
         [](float t) { return 4.0f - (1.0f - t) * 2.0f; }},
        {"LambdaTweenAction reversed", plainNode,
         [] { return LambdaTweenAction::create(1.0f, 2.0f, 4.0f, [](float v) { lastValue = v; })->reverse(); }, lastOf,
         [](float t) { return 2.0f - (1.0f - t) * -2.0f; }},
        {"MultiCallFunc", plainNode, [] { return MultiCallFunc::create(1.0f, [](float v) { lastValue = v; }); }, lastOf,
         [](float t) { return t; }},
        {"RadiusAction", [] { return CollisionNode::create(); }, [] { return RadiusAction::create(1.0f, 1.0f, 3.0f); },
         [](Node* n) { return static_cast<CollisionNode*>(n)->getCollisionRadius(); },
         [ptm](float t) { return (1.0f + 2.0f * t) * ptm; }},
        {"RadiusAction reversed", [] { return CollisionNode::create(); },
         [] { return RadiusAction::create(1.0f, 1.0f, 3.0f)->reverse(); },
         [](Node* n) { return static_cast<CollisionNode*>(n)->getCollisionRadius(); },
         [ptm](float t) { return (3.0f - 2.0f * t) * ptm; }},
        {"MotionStreakScale",
         [] {
             // The cast gives the null texture a definite pointer type for overload resolution.
             // Only the stroke width is read, so no picture is needed.
             return engine::MotionStreak::create(1, 1, 4, engine::Color3B::WHITE,
                                                 static_cast<engine::Texture2D*>(nullptr));
         },
         [] { return MotionStreakScale::create(1.0f, 10.0f, 30.0f); },
         [](Node* n) { return static_cast<engine::MotionStreak*>(n)->getStroke(); },
         [](float t) { return 10.0f + 20.0f * t; }},
        {"ClippingNodeThresholdAction", [] { return engine::ClippingNode::create(); },
         [] { return ClippingNodeThresholdAction::create(1.0f, 0.0f, 0.8f); },
         [](Node* n) { return static_cast<engine::ClippingNode*>(n)->getAlphaThreshold(); },
         [](float t) { return 0.8f * t; }},
        {"UniformFloatAction", shadedSprite, [] { return UniformFloatAction::create(1.0f, "u_intensity", 0.2f, 1.0f); },
         [](Node* n) { return *n->getProgramState()->getUniformFloat("u_intensity"); },
         [](float t) { return 0.2f + 0.8f * t; }},
        {"UniformFloatAction reversed", shadedSprite,
         [] { return UniformFloatAction::create(1.0f, "u_intensity", 0.2f, 1.0f)->reverse(); },
         [](Node* n) { return *n->getProgramState()->getUniformFloat("u_intensity"); },
         [](float t) { return 1.0f - 0.8f * t; }},
        {"ColorAction", shadedSprite, [] { return ColorAction::create(1.0f, 0.5f, 1.5f, 1.0f, 2.0f); },
         [](Node* n) { return n->getProgramState()->getUniformVec3("u_rt")->y; },
         [](float t) { return Utilities::Color::getShiftMatrix(0.5f + t, 1.0f + t).red.y; }},
        {"ScoreAction on a game label", [] { return GameLabel::create("", GameLabel::Config(1.0f)); },
         [] { return ScoreAction::create(1.0f, "x", " pts", 0, 100); },
         [](Node* n) {
             // At t = 0.25 the label reads "x25 pts". The prefix is one character and the suffix
             // four, which is where the two substr positions come from.
             std::string text = static_cast<GameLabel*>(n)->getString();
             EXPECT_EQ(text.substr(0, 1), "x");
             EXPECT_EQ(text.substr(text.size() - 4), " pts");
             // Skips the prefix; stoi stops at the space that begins the suffix, so "25 pts" gives
             // 25.
             return static_cast<float>(std::stoi(text.substr(1)));
         },
         [](float t) { return std::trunc(100.0f * t); }},
        {"ScoreAction on a score label",
         [] {
             // Counts down, which checks that a falling score works as well: 50, 40, 30, 20 and 10
             // at the five samples.
             return ScoreLabel::create(4, 1.0f, engine::Color3B::GRAY, engine::Color3B::WHITE, engine::Color3B::BLACK,
                                       1.0f);
         },
         [] { return ScoreAction::create(1.0f, "", "", 50, 10); },
         [](Node* n) { return static_cast<float>(static_cast<ScoreLabel*>(n)->getScore()); },
         [](float t) { return std::trunc(50.0f - 40.0f * t); }},
        {"FadeAllTo",
         [] {
             // One child is enough to show that the fade reaches below its target. Both nodes
             // start at the same opacity, so they must stay equal throughout.
             Node* root = Node::create();
             root->addChild(Node::create());
             return root;
         },
         [] { return FadeAllTo::create(1.0f, 51.0f, false, 0.0f); },
         [](Node* n) {
             // Checked inside the reader, so the child is compared with the root at each sample
             // and not only at the end.
             EXPECT_EQ(n->getChildren()[0]->getOpacity(), n->getOpacity());
             // Opacity is a whole number, hence the trunc in the expected formula: 255, 204, 153,
             // 102 and 51.
             return static_cast<float>(n->getOpacity());
         },
         [](float t) { return std::trunc(255.0f - 204.0f * t); }},
    };
}

// Calls update directly with the progress, so neither frame timing nor the action manager can
// influence the result.
TEST_F(CustomActionsTest, TweensFollowTheirFormulaAtEverySample) {
    for (const TweenCase& c : tweenCases()) {
        // Nothing else holds the target or the action here, as neither is handed to the scene, so
        // the test keeps its own references until the case is done.
        engine::RefPtr<Node> target(c.target());
        engine::RefPtr<ActionInterval> action(c.action());
        ASSERT_NE(action.get(), nullptr) << c.name;
        // Must precede the first update, since this is where the action learns its target and
        // start state.
        action->startWithTarget(target.get());
        for (float t : kSamples) {
            action->update(t);
            EXPECT_NEAR(c.read(target.get()), c.expected(t), 1e-4) << c.name << " at t = " << t;
        }
        action->stop();
    }
}

// A 10 s frame overshoots the 1 s tweens by far. Progress has to be held at 1, so the target lands
// exactly on the end value instead of running past it, and the action must be gone afterwards.
TEST_F(CustomActionsTest, ALongFrameFinishesEveryTween) {
    for (const TweenCase& c : tweenCases()) {
        Node* target = c.target();
        runningScene()->addChild(target);
        target->runAction(c.action());
        testsupport::stepFrames(1, 10.0f);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << c.name;
        EXPECT_NEAR(c.read(target), c.expected(1.0f), 1e-4) << c.name;
    }
}

// The original is never started, so the copy can only get its parameters from clone. Sampling at
// 0.25 instead of 0.5 also tells directions apart: the 2 to 4 tween gives 2.5 there, its reverse
// 3.5.
TEST_F(CustomActionsTest, CopiesRepeatTheirActionAndOnlyTweensReverse) {
    for (const TweenCase& c : tweenCases()) {
        engine::RefPtr<Node> target(c.target());
        engine::RefPtr<ActionInterval> copy(c.action()->clone());
        ASSERT_NE(copy.get(), nullptr) << c.name;
        copy->startWithTarget(target.get());
        copy->update(0.25f);
        EXPECT_NEAR(c.read(target.get()), c.expected(0.25f), 1e-4) << c.name << " copy";
    }
    // These actions have no reverse and answer null, so a caller must check the result before
    // running it.
    EXPECT_EQ(Shake::create(1, {1, 1}, 0)->reverse(), nullptr);
    EXPECT_EQ(AngleShake::create(1, 5, 0)->reverse(), nullptr);
    EXPECT_EQ(FadeAllTo::create(1, 0, false, 0)->reverse(), nullptr);
    EXPECT_EQ(MultiCallFunc::create(1, [](float) {})->reverse(), nullptr);
    // Following has no copy, but reverse must return a new object with the same leader, not the
    // action itself.
    FollowAction* follow = FollowAction::create(Node::create());
    EXPECT_EQ(follow->clone(), nullptr);
    FollowAction* reversed = follow->reverse();
    // Stops the test here on null, because the checks below dereference the result.
    ASSERT_NE(reversed, nullptr);
    EXPECT_NE(reversed, follow);
    EXPECT_EQ(reversed->getLeader(), follow->getLeader());
}

// ---- shakes ----

// The offsets a shake draws, replayed from the same seed: amplitude × (1 − t) × (2r − 1), x first.
struct ShakeReplay {
    explicit ShakeReplay(uint32_t seed) : stream(seed) {}
    // Takes one number from the stream per call, so calls must come in the same order as the
    // shake's own draws. With r = 0.75, amplitude 10 and t = 0.5 the offset is 10 × 0.5 × 0.5 =
    // 2.5.
    float next(float amplitude, float t) {
        return amplitude * (1.0f - t) * (2.0f * static_cast<float>(stream.nextUnit()) - 1.0f);
    }
    // A separate generator, so that replaying does not advance the shared one the shake draws
    // from.
    engine::random::Rand48 stream;
};

TEST_F(CustomActionsTest, ShakeOffsetsComeFromTheSharedStreamAndShrinkToNothing) {
    // Both generators get the same seed. Between here and the last update nothing but the shake
    // may draw from the shared one, or the two sequences drift apart.
    engine::random::rand48().seed(77);
    ShakeReplay replay(77);
    engine::RefPtr<Node> node(Node::create());
    node->setPosition(100, 200);
    // Zero steps means new offsets at each update, which the replay relies on.
    engine::RefPtr<Shake> shake(Shake::create(1.0f, {10, 20}, 0));
    shake->startWithTarget(node.get());
    for (float t : kSamples) {
        shake->update(t);
        // Drawn in two separate statements because the order matters: x takes the first number and
        // y the second.
        const float x = replay.next(10, t);
        const float y = replay.next(20, t);
        EXPECT_NEAR(node->getPositionX(), 100 + x, 1e-3) << t;
        EXPECT_NEAR(node->getPositionY(), 200 + y, 1e-3) << t;
        // The amplitude falls linearly: for 10 it is 7.5 at t = 0.25 and 0 at t = 1.
        EXPECT_NEAR(shake->getCurrentAmplitude().x, 10 * (1 - t), 1e-5) << t;
    }
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3) << "no offset left at the end";
    shake->stop();
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
}

// A rotation takes a single draw per update where a position takes two. The 2 s duration plays no
// part, as update is given progress and not seconds.
TEST_F(CustomActionsTest, AngleShakeTurnsTheRotationTheSameWay) {
    engine::random::rand48().seed(5);
    ShakeReplay replay(5);
    engine::RefPtr<Node> node(Node::create());
    node->setRotation(30);
    engine::RefPtr<AngleShake> shake(AngleShake::create(2.0f, 8.0f, 0));
    shake->startWithTarget(node.get());
    for (float t : kSamples) {
        shake->update(t);
        EXPECT_NEAR(node->getRotation(), 30 + replay.next(8, t), 1e-3) << t;
    }
    shake->stop();
    EXPECT_NEAR(node->getRotation(), 30, 1e-3);
}

// Counts renewals without looking at offsets: a frame that drew random numbers leaves the shared
// generator in a different state. Nothing else in the scene may draw while this runs.
TEST_F(CustomActionsTest, ShakeStepsSetHowOftenTheOffsetIsRenewed) {
    struct Case {
        int steps;
        // Limits on the renewals over 60 frames. Zero steps must renew on each frame; a stepped
        // shake may renew once more than its step count, so 10 steps allow 10 or 11.
        int minRenewals, maxRenewals;
    };
    const Case cases[] = {{0, 60, 60}, {10, 10, 11}, {1, 1, 2}};
    for (const Case& c : cases) {
        Node* node = Node::create();
        runningScene()->addChild(node);
        node->runAction(Shake::create(1.0f, {5, 5}, c.steps));
        int renewals = 0;
        uint64_t state = engine::random::rand48().state();
        for (int frame = 0; frame < 60; ++frame) {
            testsupport::stepFrames(1);
            // Adds 0 or 1 per frame, so the two draws for x and y count as one renewal.
            renewals += engine::random::rand48().state() != state;
            state = engine::random::rand48().state();
        }
        EXPECT_GE(renewals, c.minRenewals) << c.steps;
        EXPECT_LE(renewals, c.maxRenewals) << c.steps;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Takes the node out before the next case.
        node->removeFromParent();
    }
}

// Both nodes get the same MoveBy, so any distance between them is the shake's offset alone.
// Stopping the shake must take back exactly that offset and keep the movement made so far, rather
// than return the node to where it started.
TEST_F(CustomActionsTest, AShakeStoppedHalfWayLeavesOnlyTheOtherMovement) {
    Node* shaken = Node::create();
    Node* plain = Node::create();
    for (Node* node : {shaken, plain}) {
        runningScene()->addChild(node);
        node->runAction(engine::MoveBy::create(1.0f, {60, 30}));
    }
    Shake* shake = Shake::create(1.0f, {25, 25}, 0);
    shaken->runAction(shake);
    testsupport::stepFrames(30);
    // Guards the checks below: without a visible offset here they would pass even if stopping did
    // nothing.
    EXPECT_GT(shaken->getPosition().distance(plain->getPosition()), 0.0f);
    shaken->stopAction(shake);
    EXPECT_NEAR(shaken->getPositionX(), plain->getPositionX(), 1e-3);
    EXPECT_NEAR(shaken->getPositionY(), plain->getPositionY(), 1e-3);
}

// ---- fading a subtree ----

struct FadeTree {
    // Three levels with different opacities (255, 200 and 100), so that a fade which gave all
    // nodes one value would be noticed.
    FadeTree() {
        root = Node::create();
        child = Node::create();
        child->setOpacity(200);
        grandchild = Node::create();
        grandchild->setOpacity(100);
        root->addChild(child);
        child->addChild(grandchild);
    }
    // Plain pointers that hold no reference: the root keeps the others as its descendants, and the
    // tests add the root to the running scene.
    Node* root;
    Node* child;
    Node* grandchild;
};

TEST_F(CustomActionsTest, FadingFromZeroBringsEveryNodeBackToItsOwnOpacity) {
    FadeTree tree;
    runningScene()->addChild(tree.root);
    tree.root->runAction(FadeAllTo::create(1.0f, 255.0f, true, 0.0f));
    // A frame of zero length applies the start of the fade without using up any of its second, so
    // the next 30 frames end exactly half way.
    testsupport::stepFrames(1, 0.0f);
    EXPECT_EQ(tree.child->getOpacity(), 0);
    EXPECT_EQ(tree.grandchild->getOpacity(), 0);
    testsupport::stepFrames(30);
    // Half of the node's own 200, not half of 255. The tolerance of 1 allows for cutting to a
    // whole number.
    EXPECT_NEAR(tree.child->getOpacity(), 100, 1);
    testsupport::stepFrames(30);
    EXPECT_EQ(tree.root->getOpacity(), 255);
    EXPECT_EQ(tree.child->getOpacity(), 200);
    EXPECT_EQ(tree.grandchild->getOpacity(), 100);
}

// The fade works on the nodes it found when it started. An excluded node protects its whole
// subtree, so keptChild stays at 255 although only its parent is listed, and a node added later is
// left alone.
TEST_F(CustomActionsTest, FadingToZeroFadesEverythingOutButTheExcludedAndLateNodes) {
    FadeTree tree;
    Node* kept = Node::create();
    kept->setOpacity(150);
    Node* keptChild = Node::create();
    kept->addChild(keptChild);
    tree.root->addChild(kept);
    runningScene()->addChild(tree.root);
    tree.root->runAction(FadeAllTo::create(1.0f, 0.0f, false, 0.0f, {kept}));
    // Gets the fade under way before the late node is attached.
    testsupport::stepFrames(1);
    Node* late = Node::create();
    tree.child->addChild(late);
    // With the frame above this makes 61, just past the 1 s duration.
    testsupport::stepFrames(60);
    for (Node* node : {tree.root, tree.child, tree.grandchild}) EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(kept->getOpacity(), 150);
    EXPECT_EQ(keptChild->getOpacity(), 255);
    EXPECT_EQ(late->getOpacity(), 255);
}

TEST_F(CustomActionsTest, AGameButtonIsFadedAsOneWhole) {
    Node* root = Node::create();
    Node* content = Node::create();
    Node* insideContent = Node::create();
    content->addChild(insideContent);
    auto* button = ScalableItem::create(content, nullptr);
    ASSERT_NE(button, nullptr);
    root->addChild(button);
    engine::RefPtr<FadeAllTo> fade(FadeAllTo::create(1.0f, 0.0f, false, 0.0f));
    fade->startWithTarget(root);
    // Counts the root and the button; the button's content is not collected separately.
    EXPECT_EQ(fade->getFadedNodeCount(), 2u);
    fade->update(1.0f);
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_EQ(content->getOpacity(), 0) << "through the button's own setter";
    EXPECT_EQ(insideContent->getOpacity(), 255) << "the fade does not descend into the button";
}

// The delay is 0.5 s, or 30 frames, and the test stops one frame short of its end to check what
// the crossing frame does.
TEST_F(CustomActionsTest, ADelayHoldsTheFadeAndTheLastDelayStepAdvancesByWhatWasLeft) {
    FadeTree tree;
    runningScene()->addChild(tree.root);
    tree.root->runAction(FadeAllTo::create(1.0f, 0.0f, false, 0.5f));
    testsupport::stepFrames(29);
    EXPECT_EQ(tree.child->getOpacity(), 200) << "unchanged for 0.5 s";
    EXPECT_EQ(tree.root->getNumberOfRunningActions(), 1u);
    // A long frame ends the delay: the fade moves by the 1/60 s of delay that was left, not by 2 s.
    testsupport::stepFrames(1, 2.0f);
    // 255 − 255/60 is 250.75, cut to 250. Counting the whole 2 s frame would have finished the
    // fade at once.
    EXPECT_EQ(tree.root->getOpacity(), static_cast<uint8_t>(255.0f - 255.0f * (1.0f / 60.0f)));
    EXPECT_EQ(tree.root->getNumberOfRunningActions(), 1u);
    // With the delay over, a long frame counts in full and ends the action.
    testsupport::stepFrames(1, 2.0f);
    EXPECT_EQ(tree.root->getOpacity(), 0);
    EXPECT_EQ(tree.root->getNumberOfRunningActions(), 0u);
}

// ---- colour, score, follow, free transform ----

TEST_F(CustomActionsTest, HuesTurnTheShortWayRoundTheWheel) {
    // One degree in radians, so that the wrapping cases can be read in degrees.
    const double degree = kPi / 180;
    struct Case {
        double from, to;
        double expectedFrom, expectedTo;
    };
    // Hues are first brought into one turn, then the smaller gets a full turn added if the way
    // between them is longer than half a turn. From 350 to 10 degrees the target becomes 370, a
    // turn of 20 forward instead of 340 back. For −π/2 to 0.5 the start becomes 3π/2 and the
    // target 0.5 + 2π. From 0.2 to 0.4 nothing changes.
    const Case cases[] = {
        {350 * degree, 10 * degree, 350 * degree, 370 * degree},
        {10 * degree, 350 * degree, 370 * degree, 350 * degree},
        {-kPi / 2, 0.5, 3 * kPi / 2, 0.5 + 2 * kPi},
        {5 * kPi, kPi, kPi, kPi},
        {0.2, 0.4, 0.2, 0.4},
    };
    for (const Case& c : cases) {
        ColorAction* action = ColorAction::create(1, static_cast<float>(c.from), static_cast<float>(c.to), 1, 1);
        EXPECT_NEAR(action->getHueFrom(), c.expectedFrom, 1e-6) << c.from << " to " << c.to;
        EXPECT_NEAR(action->getHueTo(), c.expectedTo, 1e-6) << c.from << " to " << c.to;
        ColorAction* reversed = action->reverse();
        // Compared exactly: reversing swaps the two ends and must not add rounding.
        EXPECT_EQ(reversed->getHueFrom(), action->getHueTo());
        EXPECT_EQ(reversed->getHueTo(), action->getHueFrom());
        EXPECT_EQ(action->clone()->getHueTo(), action->getHueTo());
    }
    // NaN has no place on the wheel and counts as hue 0.
    EXPECT_EQ(ColorAction::normalisedHue(std::nan("")), 0.0);
    // The tolerance is wider because neighbouring doubles near 1e12 are already about 0.0001
    // apart.
    EXPECT_NEAR(ColorAction::normalisedHue(1e12), std::fmod(1e12, 2 * kPi), 1e-3);
}

// A label is drawn by separate fill and stroke nodes, so the tint has to reach both, with the same
// matrix row.
TEST_F(CustomActionsTest, ColourTweenTintsAGameLabelsTextNodes) {
    GameLabel* label =
        GameLabel::create("Hi", GameLabel::Config(engine::Color3B::WHITE, engine::Color3B::BLACK, false, 1));
    engine::RefPtr<ColorAction> tint(ColorAction::create(1, 0, 1, 1, 1));
    tint->startWithTarget(label);
    tint->update(0.5f);
    // Hue runs from 0 to 1 and the other value stays at 1, so half way the matrix is the one for
    // 0.5 and 1.
    const auto row = Utilities::Color::getShiftMatrix(0.5f, 1.0f).green;
    for (engine::Label* node : {label->getFillLabel(), label->getStrokeLabel()}) {
        EXPECT_EQ(node->getProgram()->getName(), "shader_hueshift");
        EXPECT_NEAR(node->getProgramState()->getUniformVec3("u_gt")->z, row.z, 1e-6);
    }
}

// The start value must appear from startWithTarget alone, before any update. Cutting toward zero
// shows in the signs: 7 × 0.99 = 6.93 gives 6, and −6.93 gives −6, where rounding down would give
// −7.
TEST_F(CustomActionsTest, ScoreShowsTheStartAtOnceAndCutsTowardZero) {
    GameLabel* label = GameLabel::create("", GameLabel::Config(1.0f));
    engine::RefPtr<ScoreAction> count(ScoreAction::create(1, "", "", 0, 7));
    count->startWithTarget(label);
    EXPECT_EQ(label->getString(), "0");
    count->update(0.99f);
    EXPECT_EQ(label->getString(), "6");
    EXPECT_EQ(ScoreAction::create(1, "", "", 0, -7)->valueAt(0.99f), -6);
    // The value is computed in float. The largest int would round up to 2^31, which no int can
    // hold, so the result stops at 2147483520, the largest float below that.
    EXPECT_EQ(ScoreAction::create(1, "", "", -2147483647, 2147483647)->valueAt(1.0f), 2147483520);
    engine::RefPtr<ScoreAction> back(count->reverse());
    back->startWithTarget(label);
    EXPECT_EQ(label->getString(), "7");
}

TEST_F(CustomActionsTest, ScoreTextsShowPercentSignsAsGiven) {
    GameLabel* label = GameLabel::create("", GameLabel::Config(1.0f));
    // Prefix and suffix are joined to the number as plain text. Passed through a printf-style
    // format, these would swallow the number or read arguments that do not exist.
    engine::RefPtr<ScoreAction> count(ScoreAction::create(1, "%d%s ", " %", 0, 40));
    count->startWithTarget(label);
    count->update(0.5f);
    EXPECT_EQ(label->getString(), "%d%s 20 %");
}

// The leader sits in a holder of scale 2, so its step of (1, 0.5) is (2, 1) in the world. After
// 120 frames the follower must have moved by (240, 120) from its own start at (5, 5), keeping its
// distance instead of jumping to the leader.
TEST_F(CustomActionsTest, FollowerMovesWithItsLeaderInWorldSpaceForEver) {
    Node* holder = Node::create();
    holder->setScale(2.0f);
    Node* leader = Node::create();
    holder->addChild(leader);
    Node* follower = Node::create();
    follower->setPosition(5, 5);
    runningScene()->addChild(holder);
    runningScene()->addChild(follower);
    follower->runAction(FollowAction::create(leader));
    for (int frame = 1; frame <= 120; ++frame) {
        // Moved before the step, so that the same frame picks it up and the last move is included
        // in the total.
        leader->setPosition(leader->getPosition() + Vec2(1, 0.5f));
        testsupport::stepFrames(1);
    }
    EXPECT_NEAR(follower->getPositionX(), 5 + 240, 1e-3) << "the leader's world movement: twice its own";
    EXPECT_NEAR(follower->getPositionY(), 5 + 120, 1e-3);
    // Following has no end: the action is still running after 120 frames.
    EXPECT_EQ(follower->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(FollowAction::create(nullptr), nullptr);
}

// The corners are listed top left, bottom left, top right, bottom right, in the order getVertex
// counts them. Each moves in a straight line on its own: the top right one goes from (32, 32) to
// (100, 32) and is at (66, 32) half way, while the bottom left one stays at the origin.
TEST_F(CustomActionsTest, FreeTransformMovesEachCornerAndKeepsTheRest) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        testsupport::fixturePath("textures/fixture_sheet.plist"));
    FreeTransformSprite* sprite = FreeTransformSprite::createWithSpriteFrameName("coin.png");
    ASSERT_NE(sprite, nullptr);
    // Taken by value before the stretch, to compare with afterwards.
    const engine::Quad own = sprite->getQuad();
    FreeTransformAction::Vertices from{{Vec2(0, 32), Vec2(0, 0), Vec2(32, 32), Vec2(32, 0)}};
    FreeTransformAction::Vertices to{{Vec2(-8, 40), Vec2(0, 0), Vec2(100, 32), Vec2(32, -16)}};
    engine::RefPtr<FreeTransformAction> stretch(FreeTransformAction::create(1, from, to));
    stretch->startWithTarget(sprite);
    for (float t : kSamples) {
        stretch->update(t);
        for (int i = 0; i < 4; ++i) {
            const engine::QuadVertex& corner = sprite->getVertex(i);
            const Vec2 expected = from.corners[i] + (to.corners[i] - from.corners[i]) * t;
            EXPECT_NEAR(corner.position.x, expected.x, 1e-4) << i << " at " << t;
            EXPECT_NEAR(corner.position.y, expected.y, 1e-4) << i << " at " << t;
        }
    }
    EXPECT_EQ(sprite->getVertex(FreeTransformSprite::TOP_RIGHT).texCoords, own.tr.texCoords);
    EXPECT_EQ(sprite->getVertex(FreeTransformSprite::TOP_RIGHT).color, own.tr.color);
    EXPECT_EQ(sprite->getQuad(), own) << "the sprite's own quad stays";
}

TEST_F(CustomActionsTest, FreeTransformSpriteDrawsItsFreeQuad) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        testsupport::fixturePath("textures/fixture_sheet.plist"));
    FreeTransformSprite* sprite = FreeTransformSprite::createWithSpriteFrameName("coin.png");
    // A copy: changing it has no effect on the sprite until setVertex puts it back.
    engine::QuadVertex moved = sprite->getVertex(FreeTransformSprite::BOTTOM_LEFT);
    moved.position.x = -50;
    sprite->setVertex(moved, FreeTransformSprite::BOTTOM_LEFT);
    sprite->setVertex(moved, 4);  // not a corner: ignored
    EXPECT_EQ(sprite->getFreeQuad().br, sprite->getQuad().br);
    runningScene()->addChild(sprite);
    testsupport::stepFrames(1);
    // The free quad is drawn as a polygon, which the sprite has once a frame has been drawn.
    ASSERT_TRUE(sprite->hasPolygon());
    // White at opacity 128 becomes 128 in all four channels, since the colour is multiplied by
    // alpha. Recolouring the corners must not put back the one moved to −50.
    sprite->setOpacity(128);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite->getVertex(i).color, engine::Color4B(128, 128, 128, 128)) << i;
    EXPECT_FLOAT_EQ(sprite->getVertex(FreeTransformSprite::BOTTOM_LEFT).position.x, -50);
}

}  // namespace
}  // namespace morvane
