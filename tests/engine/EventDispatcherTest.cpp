/*
 * Tests how the event dispatcher orders listeners, tracks which of them hold a touch, and copes
 * with changes made while an event is under way. The fixture runs a fresh scene and builds
 * listeners that write "name:phase" into a journal, so most tests inject touches and compare the
 * journal with an exact sequence. That sequence shows both who was called and in what order. A
 * listener that returns true from its began callback claims the touch and is the one to hear its
 * later phases; one that returns false hears no more of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class Dispatch : public ::testing::Test {
protected:
    // A frame is stepped after the scene is handed over because listeners on nodes that are not
    // running are passed over.
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
    }

    // A listener that notes every call under `name`.
    EventListenerTouchOneByOne* listener(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The name is captured by value since the callbacks outlive this call; the journal is
        // reached through the fixture.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            journal.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { journal.push_back(name + ":cancelled"); };
        return l;
    }
    // Returns the node so that callers can nest, move or remove it. A negative z puts it beneath
    // its own parent, not just beneath its siblings.
    Node* nodeWith(Node* parent, const std::string& name, bool claims, bool swallows, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener(name, claims, swallows), node);
        return node;
    }
    // Without a claim, the ended half leaves no trace in the journal.
    void tap(int id = 0) {
        dispatcher()->injectTouchBegan(id, Vec2(10, 10));
        dispatcher()->injectTouchEnded(id, Vec2(10, 10));
    }
    static EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    Scene* scene = nullptr;
    Journal journal;
};

}  // namespace

// No listener claims, so the touch visits them all. Negative priorities come first in ascending
// order, then the scene graph from the top down, then positive ones. "front" was added after
// "back" at the same z and so lies above it with its whole branch; "backChildBelow" at z -1 comes
// after "back" itself.
TEST_F(Dispatch, SceneGraphListenersAreServedTopMostFirstBetweenNegativeAndPositiveFixedOnes) {
    Node* back = nodeWith(scene, "back", false, false);
    nodeWith(back, "backChild", false, false);
    nodeWith(back, "backChildBelow", false, false, -1);
    nodeWith(scene, "front", false, false);
    nodeWith(scene, "lowest", false, false, -5);
    dispatcher()->addEventListenerWithFixedPriority(listener("fixedPositive", false, false), 1);
    // Close to the smallest int: comparing priorities by subtraction would overflow here, as 1 -
    // (-2147483647) does not fit.
    dispatcher()->addEventListenerWithFixedPriority(listener("fixedFirst", false, false), -2147483647);
    dispatcher()->addEventListenerWithFixedPriority(listener("fixedNegative", false, false), -1);
    dispatcher()->injectTouchBegan(0, Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"fixedFirst:began", "fixedNegative:began", "front:began", "backChild:began",
                                "back:began", "backChildBelow:began", "lowest:began", "fixedPositive:began"}));
}

// Listeners deep under nodes that have none, ordered again when a branch moves in its parent's order.
TEST_F(Dispatch, DeepListenersFollowTheirBranchesWhenTheBranchesAreReordered) {
    Node* left = Node::create();
    Node* right = Node::create();
    scene->addChild(left, 1);
    scene->addChild(right, 2);
    Node* leftInner = Node::create();
    left->addChild(leftInner);
    nodeWith(leftInner, "leftDeep", false, false);
    nodeWith(right, "rightBelow", false, false, -1);
    nodeWith(right, "right", false, false);
    dispatcher()->injectTouchBegan(0, Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"right:began", "rightBelow:began", "leftDeep:began"}));
    journal.clear();
    // Lifts the branch from z 1 to 3, above the other's 2. The listener sits two levels further
    // down and is not touched itself, so the cached order has to notice a change in an ancestor.
    left->setLocalZOrder(3);
    dispatcher()->injectTouchBegan(1, Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"leftDeep:began", "right:began", "rightBelow:began"}));
}

// In the first tap "passes" is set to swallow but returns false, so the touch goes on to "under",
// and the ended phase reaches just the two claimants. "modal" then both claims and swallows, so
// the nodes beneath it hear neither the start nor the later phases of that touch.
TEST_F(Dispatch, ClaimedTouchesAloneGetTheRestAndASwallowingClaimStopsTheOthers) {
    nodeWith(scene, "under", true, false);
    nodeWith(scene, "passes", false, true);  // swallows only what it claims
    nodeWith(scene, "top", true, false);
    tap();
    EXPECT_EQ(journal, (Journal{"top:began", "passes:began", "under:began", "top:ended", "under:ended"}));
    journal.clear();
    nodeWith(scene, "modal", true, true);
    dispatcher()->injectTouchBegan(1, Vec2(0, 0));
    dispatcher()->injectTouchMoved(1, Vec2(5, 0));
    dispatcher()->injectTouchCancelled(1, Vec2(5, 0));
    EXPECT_EQ(journal, (Journal{"modal:began", "modal:moved", "modal:cancelled"}));
}

TEST_F(Dispatch, TouchCarriesItsLocations) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* l = EventListenerTouchOneByOne::create();
    std::vector<Vec2> seen;
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // After the second move the previous location is (4, 6), not the start (1, 2), so the
        // delta is (5 - 4, 9 - 6) = (1, 3).
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()};
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    dispatcher()->injectTouchBegan(3, Vec2(1, 2));
    dispatcher()->injectTouchMoved(3, Vec2(4, 6));
    dispatcher()->injectTouchMoved(3, Vec2(5, 9));
    EXPECT_EQ(seen, (std::vector<Vec2>{{5, 9}, {4, 6}, {1, 2}, {1, 3}}));
}

TEST_F(Dispatch, ListenerRemovedDuringItsOwnCallbackHearsNothingMore) {
    Node* node = Node::create();
    scene->addChild(node);
    nodeWith(scene, "below", true, false, -1);
    auto* once = listener("once", true, false);
    once->onTouchBegan = [this, once](Touch*, Event*) {
        journal.push_back("once:began");
        // Removal wins over the claim: although true is returned next, "once" gets no ended call,
        // while "below" still receives the whole of both taps.
        dispatcher()->removeEventListener(once);
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(once, node);
    tap();
    tap();
    EXPECT_EQ(journal, (Journal{"once:began", "below:began", "below:ended", "below:began", "below:ended"}));
}

TEST_F(Dispatch, ListenerAddedDuringDispatchWaitsForTheNextEvent) {
    Node* node = nodeWith(scene, "first", false, false);
    auto* adder = listener("adder", false, false);
    adder->onTouchBegan = [this, node](Touch*, Event*) {
        // The empty journal limits the addition to the first call. The adder runs before the scene
        // graph, so "late" would still have its turn in this event if new listeners joined at
        // once. In the second tap it comes before "first", which was added to the same node
        // earlier.
        if (journal.empty()) dispatcher()->addEventListenerWithSceneGraphPriority(listener("late", false, false), node);
        journal.push_back("adder:began");
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(adder, -1);
    tap();
    tap();
    EXPECT_EQ(journal, (Journal{"adder:began", "first:began", "adder:began", "late:began", "first:began"}));
}

// Disabling drops touches and keys for good rather than storing them. It also lets go of a touch
// already held: the end of touch 1 is lost while disabled, yet no touch is active afterwards. The
// listener hears neither an ended nor a cancelled call for it, so it cannot rely on a closing
// phase.
TEST_F(Dispatch, DisabledDispatcherDropsEventsAndReleasesHeldTouches) {
    nodeWith(scene, "node", true, false);
    dispatcher()->setEnabled(false);
    tap();
    dispatcher()->injectKey(EventKeyboard::KeyCode::Back);
    EXPECT_TRUE(journal.empty());
    dispatcher()->setEnabled(true);
    EXPECT_TRUE(journal.empty());  // nothing was queued

    dispatcher()->injectTouchBegan(1, Vec2(0, 0));
    dispatcher()->setEnabled(false);
    dispatcher()->injectTouchEnded(1, Vec2(0, 0));
    dispatcher()->setEnabled(true);
    EXPECT_EQ(journal, (Journal{"node:began"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

// Finger 2 is ignored in all its phases while finger 1 is down. Once finger 1 lifts, a new touch
// with id 2 is accepted, so the rule is about touches at one time and not about ids.
TEST_F(Dispatch, SingleTouchModeIgnoresASecondFinger) {
    nodeWith(scene, "node", true, false);
    dispatcher()->setMultiTouchEnabled(false);
    dispatcher()->injectTouchBegan(1, Vec2(0, 0));
    dispatcher()->injectTouchBegan(2, Vec2(0, 0));
    dispatcher()->injectTouchMoved(2, Vec2(1, 0));
    dispatcher()->injectTouchEnded(2, Vec2(1, 0));
    dispatcher()->injectTouchEnded(1, Vec2(0, 0));
    dispatcher()->injectTouchBegan(2, Vec2(0, 0));
    EXPECT_EQ(journal, (Journal{"node:began", "node:ended", "node:began"}));
}

TEST_F(Dispatch, ListenersGoWithTheirNodeAndWaitWhileItIsNotRunning) {
    // The RefPtr keeps this node alive outside the scene, where nothing else holds it. Its
    // listener is registered but silent until the node is added below, without being registered
    // again.
    RefPtr<Node> holder = Node::create();
    nodeWith(holder.get(), "detached", true, false);
    Node* gone = nodeWith(scene, "gone", true, false);
    tap();
    EXPECT_EQ(journal, (Journal{"gone:began", "gone:ended"}));
    gone->removeFromParent();
    testsupport::stepFrames(1);
    journal.clear();
    tap();
    EXPECT_TRUE(journal.empty());
    scene->addChild(holder.get());
    tap();
    EXPECT_EQ(journal, (Journal{"detached:began", "detached:ended"}));
    // The node stays in the running scene, so the silence that follows comes from the removal
    // alone.
    dispatcher()->removeEventListenersForTarget(holder.get(), true);
    journal.clear();
    tap();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Dispatch, NestedCancelThenBeganFromAMovedCallbackReoffersTheTouch) {
    nodeWith(scene, "under", true, false);
    Node* top = Node::create();
    scene->addChild(top);
    auto* dragger = listener("top", true, false);
    // Sends the same touch through a cancel and a new start while its move is still being
    // delivered. Both listeners lose their claims and take them again inside this call. The outer
    // move then continues to "under" and does not return to "top", which would otherwise loop.
    // Code that iterates over claimants must therefore survive their changing underneath it.
    dragger->onTouchMoved = [this](Touch* t, Event*) {
        journal.push_back("top:moved");
        dispatcher()->dispatchEvent(EventTouch::create(EventTouch::EventCode::Cancelled, {t}));
        dispatcher()->dispatchEvent(EventTouch::create(EventTouch::EventCode::Began, {t}));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(dragger, top);
    dispatcher()->injectTouchBegan(0, Vec2(0, 0));
    journal.clear();
    dispatcher()->injectTouchMoved(0, Vec2(9, 0));
    // The outer move goes on to the listeners after `top`, which hold the touch again.
    EXPECT_EQ(journal,
              (Journal{"top:moved", "top:cancelled", "under:cancelled", "top:began", "under:began", "under:moved"}));
}

// injectKey() includes the release, so it and injectKeyReleased() add one entry each. Back and
// Escape share the value 6, so a listener cannot tell them apart.
TEST_F(Dispatch, KeyboardListenersGetKeyCodesBackIsSix) {
    auto* keys = EventListenerKeyboard::create();
    std::vector<int> released;
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { released.push_back(static_cast<int>(code)); };
    dispatcher()->addEventListenerWithFixedPriority(keys, -2147483647);
    dispatcher()->injectKey(EventKeyboard::KeyCode::Back);
    dispatcher()->injectKeyReleased(EventKeyboard::KeyCode::Enter);
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[0], 6);
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::Escape), 6);
}

TEST_F(Dispatch, StoppedEventGoesNoFurther) {
    nodeWith(scene, "under", true, false);
    auto* stopper = listener("stopper", false, false);
    stopper->onTouchBegan = [this](Touch*, Event* e) {
        journal.push_back("stopper:began");
        // Stopping works without a claim: false is returned, and "under" still hears nothing.
        // Swallowing, by contrast, takes effect only together with a claim.
        e->stopPropagation();
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(stopper, -1);
    dispatcher()->injectTouchBegan(0, Vec2(0, 0));
    EXPECT_EQ(journal, (Journal{"stopper:began"}));
}

// Each refusal logs one line and changes nothing: priority 0 leaves the listener unregistered, and
// the second registration leaves it at priority 3. The capture has to exist before the calls for
// both lines to be counted.
TEST_F(Dispatch, RefusesPriorityZeroAndDoubleRegistration) {
    testsupport::LogCapture log;
    auto* l = listener("l", true, false);
    dispatcher()->addEventListenerWithFixedPriority(l, 0);
    EXPECT_FALSE(l->isRegistered());
    dispatcher()->addEventListenerWithFixedPriority(l, 3);
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    EXPECT_EQ(l->getFixedPriority(), 3);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Dispatch, TouchesAreHeldBackDuringASceneTransition) {
    Scene* next = Scene::create();
    nodeWith(next, "next", true, false);
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
    testsupport::stepFrames(1);
    tap();
    EXPECT_TRUE(journal.empty());
    // Enough frames to finish the 0.5 s fade. The journal then holds a single began and ended
    // pair, so the tap made during the fade was dropped and not delivered late.
    testsupport::stepFrames(40);
    tap();
    EXPECT_EQ(journal, (Journal{"next:began", "next:ended"}));
}
