/*
 * Tests the action system at two levels. Some cases drive an action by hand with
 * startWithTarget(), step() and update(), which gives exact progress without a scene; others hand
 * it to a node in a running scene and let the director's frames advance it. A table of samples
 * covers the formulas of the interval actions, while the remaining cases cover order, timing,
 * pausing, stopping and lifetime. CountingAction writes its calls to a log, so both their order
 * and their number can be compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionTween.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;

namespace {

// Gives a test a running scene with one empty node in it. Actions of a node outside a running
// scene wait, so tests that rely on frames need this fixture.
class ActionInScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // One frame lets the scene become the running one before the node joins it.
        testsupport::stepFrames(1);
        node = Node::create();
        scene->addChild(node);
    }
    // Plain pointers that own nothing: the director keeps the scene and the scene keeps the node.
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Counts what it is told; a subclass as game code writes them.
class CountingAction : public ActionInterval {
public:
    // The action comes back autoreleased, so it has to be run or retained before the pool is next
    // drained. The log is only borrowed.
    static CountingAction* create(float duration, std::vector<std::string>* log, std::string name) {
        auto* action = new CountingAction();
        action->initWithDuration(duration);
        action->_log = log;
        action->_name = std::move(name);
        action->autorelease();
        return action;
    }
    // Writes to the same log under the same name, so entries of a copy cannot be told from those
    // of the original.
    CountingAction* clone() const override { return create(_duration, _log, _name); }
    // The base class runs first, so the target is set by the time the start is logged.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        _log->push_back(_name + ":start");
    }
    // Stays silent for partial progress. The log then holds one entry for each delivery of the end
    // value, and a doubled or lost delivery changes the count.
    void update(float t) override {
        if (t >= 1) _log->push_back(_name + ":1");
    }
    void stop() override {
        _log->push_back(_name + ":stop");
        ActionInterval::stop();
    }

private:
    // Belongs to the test and must outlive the action, because stop() still writes to it.
    std::vector<std::string>* _log = nullptr;
    std::string _name;
};

// One row of the sample table. prepare() sets the target's starting state before make() builds the
// action, and read() reduces the result to the one number that is compared.
struct SampleCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> make;  // duration 2 s
    std::function<float(Node*)> read;
    // Expected values at 0, 0.5, 1, 1.5 and 2 s. Opacity and colour are whole numbers with the
    // fraction cut off: a fade-out at a quarter is 255 · 0.75 = 191.25 and reads 191.
    float at[5];
};

class ActionSamples : public ::testing::TestWithParam<SampleCase> {};

// The target used for all rows, a plain node that can also receive tweened values. bloom starts at
// -1, outside the 0 to 1 of the tween row, so an update that never arrives is noticed.
struct Tweened : Node, ActionTweenDelegate {
    static Tweened* create() { return createAutoreleased<Tweened>(); }
    void updateTweenAction(float value, const std::string& key) override {
        if (key == "_bloomIntensity") bloom = value;
    }
    float bloom = -1;
};

// For rows whose new target needs no change. An empty std::function would throw when called, so
// these rows need a real function.
void noPrep(Node*) {}

}  // namespace

// Runs a row without the action manager. The first step() must count in full: after
// startWithTarget(), a step of 0.5 s out of 2 s already has to give the value at a quarter.
TEST_P(ActionSamples, ProgressMatchesItsFormulaAtQuarterPoints) {
    const SampleCase& c = GetParam();
    Node* target = Tweened::create();
    c.prepare(target);
    FiniteTimeAction* action = c.make();
    // The action has no other owner here, so the test holds it until the last check and releases
    // it itself.
    action->retain();
    action->startWithTarget(target);
    // Progress 0 is delivered explicitly, because the row's first value is read before any time
    // has passed.
    action->update(0);
    EXPECT_NEAR(c.read(target), c.at[0], 1e-3f) << "t=0";
    for (int i = 1; i < 5; ++i) {
        action->step(0.5f);
        EXPECT_NEAR(c.read(target), c.at[i], 1e-3f) << "step " << i;
    }
    EXPECT_TRUE(action->isDone());
    action->release();
}

// The lambda at the end names each test after its row, so row names must be unique and made of
// letters and digits. Some rows pin down edge cases. RotateTo from 350 to 30 takes the short way
// of +40 and ends at 390, without wrapping. Spawn lets its shorter move finish and stand still: at
// 1 s the sum is 10 + 50 = 60, at 1.5 s it is 10 + 75 = 85. The quadratic ease gives 100 · 0.25² =
// 6.25 at a quarter.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionSamples,
    ::testing::Values(
        SampleCase{"MoveBy",
                   noPrep,
                   [] { return MoveBy::create(2, Vec2(40, 0)); },
                   [](Node* n) { return n->getPositionX(); },
                   {0, 10, 20, 30, 40}},
        SampleCase{"MoveTo",
                   [](Node* n) { n->setPosition(10, 5); },
                   [] { return MoveTo::create(2, Vec2(50, 5)); },
                   [](Node* n) { return n->getPositionX(); },
                   {10, 20, 30, 40, 50}},
        SampleCase{"MoveTo3D",
                   noPrep,
                   [] { return MoveTo::create(2, Vec3(0, 0, 400)); },
                   [](Node* n) { return n->getPositionZ(); },
                   {0, 100, 200, 300, 400}},
        SampleCase{"ScaleTo",
                   noPrep,
                   [] { return ScaleTo::create(2, 3.0f); },
                   [](Node* n) { return n->getScaleY(); },
                   {1, 1.5f, 2, 2.5f, 3}},
        SampleCase{"ScaleToXY",
                   noPrep,
                   [] { return ScaleTo::create(2, 5.0f, 1.0f); },
                   [](Node* n) { return n->getScaleX(); },
                   {1, 2, 3, 4, 5}},
        SampleCase{"ScaleToXYZ",
                   noPrep,
                   [] { return ScaleTo::create(2, 1.0f, 1.0f, 0.5f); },
                   [](Node* n) { return n->getScaleZ(); },
                   {1, 0.875f, 0.75f, 0.625f, 0.5f}},
        SampleCase{"ScaleBy",
                   [](Node* n) { n->setScale(2); },
                   [] { return ScaleBy::create(2, 3.0f); },
                   [](Node* n) { return n->getScaleX(); },
                   {2, 3, 4, 5, 6}},
        SampleCase{"RotateBy",
                   [](Node* n) { n->setRotation(10); },
                   [] { return RotateBy::create(2, 1080); },
                   [](Node* n) { return n->getRotation(); },
                   {10, 280, 550, 820, 1090}},
        SampleCase{"RotateToShortWay",
                   [](Node* n) { n->setRotation(350); },
                   [] { return RotateTo::create(2, 30); },
                   [](Node* n) { return n->getRotation(); },
                   {350, 360, 370, 380, 390}},
        SampleCase{"SkewBy",
                   noPrep,
                   [] { return SkewBy::create(2, 20, 10); },
                   [](Node* n) { return n->getSkewX(); },
                   {0, 5, 10, 15, 20}},
        SampleCase{"SkewTo",
                   [](Node* n) { n->setSkewY(8); },
                   [] { return SkewTo::create(2, 0, 0); },
                   [](Node* n) { return n->getSkewY(); },
                   {8, 6, 4, 2, 0}},
        SampleCase{"FadeTo",
                   noPrep,
                   [] { return FadeTo::create(2, 55); },
                   [](Node* n) { return float(n->getOpacity()); },
                   {255, 205, 155, 105, 55}},
        SampleCase{"FadeOut",
                   noPrep,
                   [] { return FadeOut::create(2); },
                   [](Node* n) { return float(n->getOpacity()); },
                   {255, 191, 127, 63, 0}},
        SampleCase{"FadeIn",
                   [](Node* n) { n->setOpacity(0); },
                   [] { return FadeIn::create(2); },
                   [](Node* n) { return float(n->getOpacity()); },
                   {0, 63, 127, 191, 255}},
        SampleCase{"TintTo",
                   noPrep,
                   [] { return TintTo::create(2, 55, 255, 0); },
                   [](Node* n) { return float(n->getColor().r); },
                   {255, 205, 155, 105, 55}},
        SampleCase{"TintBy",
                   [](Node* n) { n->setColor(Color3B(0, 0, 0)); },
                   [] { return TintBy::create(2, 0, 100, 0); },
                   [](Node* n) { return float(n->getColor().g); },
                   {0, 25, 50, 75, 100}},
        // B(t) = 3(1−t)²t·c1 + 3(1−t)t²·c2 + t³·end with c1 = (0, 64), c2 = (64, 64), end = (64, 0).
        SampleCase{"BezierByY",
                   noPrep,
                   [] {
                       // The braces list c1, c2 and end, relative to the start. For y at t = 0.25
                       // this gives 3 · 0.5625 · 0.25 · 64 + 3 · 0.75 · 0.0625 · 64 = 27 + 9 = 36.
                       return BezierBy::create(2, BezierConfig{{0, 64}, {64, 64}, {64, 0}});
                   },
                   [](Node* n) { return n->getPositionY(); },
                   {0, 36, 48, 36, 0}},
        SampleCase{"BezierToX",
                   [](Node* n) { n->setPosition(100, 0); },
                   [] {
                       // The points are absolute here. Seen from the start at x = 100 they are 0,
                       // 64 and 64, so t = 0.25 gives 100 + 9 + 1 = 110.
                       return BezierTo::create(2, BezierConfig{{100, 64}, {164, 64}, {164, 0}});
                   },
                   [](Node* n) { return n->getPositionX(); },
                   {100, 110, 132, 154, 164}},
        SampleCase{"Tween",
                   noPrep,
                   [] { return ActionTween::create(2, "_bloomIntensity", 1, 0); },
                   [](Node* n) { return static_cast<Tweened*>(n)->bloom; },
                   {1, 0.75f, 0.5f, 0.25f, 0}},
        SampleCase{"EasedMove",
                   noPrep,
                   [] { return EaseAction::create(MoveBy::create(2, Vec2(100, 0)), EaseType::QuadraticIn); },
                   [](Node* n) { return n->getPositionX(); },
                   {0, 6.25f, 25, 56.25f, 100}},
        SampleCase{"SequenceOfMoves",
                   noPrep,
                   [] { return Sequence::create(MoveBy::create(1, Vec2(10, 0)), MoveBy::create(1, Vec2(0, 10))); },
                   [](Node* n) { return n->getPositionX() + n->getPositionY(); },
                   {0, 5, 10, 15, 20}},
        SampleCase{"SpawnOfDifferentLengths",
                   noPrep,
                   [] { return Spawn::create(MoveBy::create(1, Vec2(10, 0)), MoveBy::create(2, Vec2(0, 100))); },
                   [](Node* n) { return n->getPositionX() + n->getPositionY(); },
                   {0, 30, 60, 85, 110}},
        SampleCase{"Repeat",
                   noPrep,
                   [] { return Repeat::create(MoveBy::create(1, Vec2(10, 0)), 2); },
                   [](Node* n) { return n->getPositionX(); },
                   {0, 5, 10, 15, 20}},
        SampleCase{"Delay",
                   noPrep,
                   [] { return DelayTime::create(2); },
                   [](Node* n) { return n->getPositionX(); },
                   {0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Actions, InstantActionsActOnTheirOneStep) {
    Node* parent = Node::create();
    Node* n = Node::create();
    // The parent is there so that RemoveSelf has something to detach the node from.
    parent->addChild(n);
    int calls = 0;
    Node* seen = nullptr;
    // All of them act on the same node, so their order matters: the toggle finds the node shown
    // and hides it, and RemoveSelf comes last because it takes the node out of its parent.
    std::vector<FiniteTimeAction*> actions = {Hide::create(),
                                              Show::create(),
                                              ToggleVisibility::create(),
                                              Place::create(Vec2(3, 4)),
                                              CallFunc::create([&] { ++calls; }),
                                              CallFuncN::create([&](Node* t) { seen = t; }),
                                              RemoveSelf::create()};
    // Visibility after each action. Once the toggle has hidden the node, the other actions must
    // not touch it, so the rest stays false.
    std::vector<bool> visibleAfter = {false, true, false, false, false, false, false};
    for (size_t i = 0; i < actions.size(); ++i) {
        actions[i]->startWithTarget(n);
        // A step of zero seconds is enough, since an instant action has no duration to wait for.
        // The second step must do nothing, which is why the callback is counted once.
        actions[i]->step(0);
        actions[i]->step(0);  // done: nothing more
        EXPECT_TRUE(actions[i]->isDone());
        EXPECT_EQ(n->isVisible(), visibleAfter[i]) << i;
    }
    EXPECT_EQ(n->getPosition(), Vec2(3, 4));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, n);
    EXPECT_EQ(n->getParent(), nullptr);
}

TEST_F(ActionInScene, SequenceCrossedByOneLongFrameRunsEveryChildInOrder) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(
        CountingAction::create(1, &log, "a"), CallFunc::create([&] { log.push_back("call"); }), DelayTime::create(2),
        CountingAction::create(3, &log, "b"), CountingAction::create(1, &log, "c"), nullptr));
    // The children last 1 + 0 + 2 + 3 + 1 = 7 s, so one frame of 10 s crosses them all. Each child
    // still has to be started, brought to 1 and stopped before the next one starts, and the
    // finished sequence must leave the node.
    testsupport::stepFrames(1, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:1", "a:stop", "call", "b:start", "b:1", "b:stop", "c:start",
                                             "c:1", "c:stop"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionInScene, UpdateOneIsDeliveredExactlyOnce) {
    std::vector<std::string> log;
    node->runAction(CountingAction::create(0.1f, &log, "x"));
    node->runAction(Repeat::create(CountingAction::create(0.05f, &log, "r"), 2));
    // 30 frames are 0.5 s, far beyond the 0.1 s both actions need, so an end value delivered again
    // in a later frame would show. The repeated action reaches its end once per round, hence two
    // entries.
    testsupport::stepFrames(30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "x:1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "x:stop"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:1"), 2);
}

// The step equals the whole duration, 0.0004 + 3 · 0.1 + 0.0004 = 0.3008 s. Such a sum of floats
// is rounded, and a child that ended a rounding error short would lose its last callbacks.
TEST_F(ActionInScene, AdvancingByTheWholeDurationFinishesEveryNestedStep) {
    int calls = 0;
    auto* inner = Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0.1f),
                                   CallFunc::create([&] { ++calls; }));
    Action* power = node->runAction(Sequence::create(
        EaseAction::create(ScaleTo::create(0.0004f, 2.0f), EaseType::BounceOut), Repeat::create(inner, 3),
        EaseAction::create(ScaleTo::create(0.0004f, 3.0f), EaseType::BounceOut), CallFunc::create([&] { ++calls; })));
    power->setTag(10001);
    // The cast is valid because the action found under this tag is the sequence started above. It
    // is stepped directly and no frame runs in between.
    auto* running = static_cast<ActionInterval*>(node->getActionByTag(10001));
    running->step(running->getDuration());
    // The inner sequence calls twice in each of three rounds and the outer one once at its end: 2
    // · 3 + 1 = 7.
    EXPECT_EQ(calls, 7);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    EXPECT_TRUE(running->isDone());
}

// RepeatForever(Sequence(call, delay d)): the call runs when the action starts and then every d
// seconds of the action's own time; a long frame runs each call it covers.
TEST_F(ActionInScene, RepeatForeverOfCallAndDelayCallsOncePerRoundCoveredByTheFrame) {
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0.5f))));
    // The call stands before the delay, so the first round counts in the very first frame. At 0.4
    // s that round is still waiting.
    testsupport::stepFrames(1, 0.1f);
    EXPECT_EQ(calls, 1);
    testsupport::stepFrames(1, 0.3f);
    EXPECT_EQ(calls, 1);
    testsupport::stepFrames(1, 0.1f);  // 0.5 s: the second round starts
    EXPECT_EQ(calls, 2);
    testsupport::stepFrames(1, 10.0f);  // 10.5 s: rounds at 1.0 … 10.5
    // Starts at 1.0, 1.5 and so on up to 10.5 s make 20 rounds, and with the 2 before them 22. The
    // round that begins exactly at the end of the frame is included.
    EXPECT_EQ(calls, 22);
}

// A round of zero length would fit into a frame without limit, so the repeat has to stop after one
// round per frame. The 5 s frames show that the length of the frame does not matter.
TEST_F(ActionInScene, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    testsupport::stepFrames(3, 5.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionInScene, ActionsOfAPausedNodeDoNotAdvance) {
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->pause();
    testsupport::stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resume();
    // Paused time is not made up later: the 0.5 s after resume() moves the node by 30 of its 60
    // units, as if the pause had not happened.
    testsupport::stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST(Actions, NodeOutsideARunningSceneWaitsButTheDirectPathRuns) {
    Node* waiting = Node::create();
    Node* direct = Node::create();
    waiting->runAction(MoveBy::create(1, Vec2(60, 0)));
    // The last argument is the paused flag. With false the manager advances the action at once,
    // although the node is in no scene, whereas runAction() on such a node leaves the action
    // waiting.
    Director::getInstance()->getActionManager()->addAction(MoveBy::create(1, Vec2(60, 0)), direct, false);
    testsupport::stepFrames(30);
    EXPECT_EQ(waiting->getPositionX(), 0);
    EXPECT_NEAR(direct->getPositionX(), 30, 1e-3);
}

TEST_F(ActionInScene, CallbackThatRemovesItsTargetsParentRunsClean) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Node* child = Node::create();
    holder->addChild(child);
    // Weak references do not keep the nodes alive, so they turn false once the last owner has let
    // go.
    WeakRef<Node> watchHolder(holder), watchChild(child);
    testsupport::stepFrames(1);  // the pool lets go: the parents own them now
    int after = 0;
    // The callback destroys the tree its own action runs on. The lambda holds a plain pointer, so
    // it adds no owner that would hide a leak. The two later children must not run, because their
    // target has been cleaned up.
    child->runAction(Sequence::create(CallFunc::create([holder] { holder->removeFromParent(); }),
                                      CallFunc::create([&] { ++after; }), MoveBy::create(1, Vec2(1, 0))));
    testsupport::stepFrames(2);
    EXPECT_FALSE(watchHolder);
    EXPECT_FALSE(watchChild);
    EXPECT_EQ(after, 0);  // the cleanup stopped the rest of the sequence
}

TEST_F(ActionInScene, StopByTagCountAndLookup) {
    Action* a = node->runAction(DelayTime::create(1));
    a->setTag(5);
    Action* b = node->runAction(DelayTime::create(1));
    b->setTag(5);
    node->runAction(DelayTime::create(1));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    // Two actions share tag 5, and lookup and stopActionByTag() both take the one added first.
    // After that, b is the only one left with the tag.
    EXPECT_EQ(node->getActionByTag(5), a);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), b);
    node->stopAllActionsByTag(5);
    // The untagged delay is not matched by tag 5 and survives until stopAllActions().
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionInScene, StoppingCallsStopOnce) {
    std::vector<std::string> log;
    Action* a = node->runAction(CountingAction::create(5, &log, "a"));
    testsupport::stepFrames(2);
    node->stopAction(a);
    testsupport::stepFrames(2);
    // The action is stopped long before its 5 s are over, so no ":1" entry may appear. The frames
    // after stopAction() show that stop() is not called again later.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:stop"}));
}

TEST_F(ActionInScene, ActionAddedDuringAFrameStartsOnTheNext) {
    Node* other = Node::create();
    scene->addChild(other);
    // The move is added while the manager is stepping. It must wait for the next frame wherever
    // the other node stands in the order, and then covers 60 / 60 = 1 unit.
    node->runAction(CallFunc::create([&] { other->runAction(MoveBy::create(1, Vec2(60, 0))); }));
    testsupport::stepFrames(1);
    EXPECT_EQ(other->getPositionX(), 0);
    testsupport::stepFrames(1);
    EXPECT_NEAR(other->getPositionX(), 1, 1e-3);
}

// A MoveBy has to add its own share to the current position. If each wrote start plus progress,
// the later one would overwrite the earlier one, and only one axis would move.
TEST_F(ActionInScene, MovesRunningTogetherAddUp) {
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    node->runAction(MoveBy::create(1, Vec2(0, 30)));
    testsupport::stepFrames(60);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-2);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-2);
}

TEST_F(ActionInScene, SpeedScalesTheStepsOfItsInnerAction) {
    Speed* speed = Speed::create(RepeatForever::create(MoveBy::create(1, Vec2(10, 0))), 2);
    node->runAction(speed);
    // 0.5 s at speed 2 is 1 s of inner time, one full round of 10 units.
    testsupport::stepFrames(30);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-2);
    // A step of no time must not move the node, even here at the end of a round.
    speed->step(0);
    speed->setSpeed(0.1f);
    // 1.2 s at speed 0.1 is 0.12 s of inner time, which adds 1.2 units to the 10. The new speed
    // applies only to later steps and does not rescale the distance already covered.
    speed->step(12 * 0.1f);  // advanced directly, as a beat does
    EXPECT_NEAR(node->getPositionX(), 11.2f, 1e-2);
}

TEST(Actions, CloneAndReverse) {
    Node* n = Node::create();
    auto* move = MoveBy::create(1, Vec2(10, 5));
    auto* seq = Sequence::create(move, DelayTime::create(1), RotateBy::create(1, 90));
    // Reversing a sequence turns the order round and reverses each child, so this one rotates by
    // -90, waits, then moves by (-10, -5).
    auto* back = seq->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 3);
    back->startWithTarget(n);
    // Jumps straight to the end. The sequence must still bring every child it skips to its end
    // value.
    back->update(1);
    EXPECT_EQ(n->getPosition(), Vec2(-10, -5));
    EXPECT_FLOAT_EQ(n->getRotation(), -90);
    // MoveTo knows only its destination, not where it will start, so it has no reverse and returns
    // null.
    EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
    auto* copy = seq->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 3);
    // The copy is deep: it holds its own children, so running it cannot disturb the state of the
    // original's move.
    EXPECT_NE(copy->getActions()[0], move);
}
