/*
 * Exercises SkeletonNode inside a running scene, with the director stepped frame by frame. The
 * fixture class sets up the resources and an empty scene, and addHero puts a hero node into it.
 * From there the tests check how poses map through node transforms, when animations advance and
 * fire events within a frame, and how skins and colours combine. Timing checks rely on every
 * stepped frame lasting kFrame seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/actions/ActionInstant.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "skeleton/SkeletonNode.h"
#include "tests/support/SkeletonFixtures.h"

namespace {

using skeleton::SkeletonNode;
using skeleton::TrackEntry;

constexpr float kFrame = 1.0f / 60.0f;

class SkeletonInScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The resources are set up first, since addHero loads its skeleton by name.
        testsupport::useSkeletonFixtures();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
    }
    SkeletonNode* addHero() {
        SkeletonNode* node = SkeletonNode::createWithName("fixture_hero");
        // A node that couldn't be made is returned as null and not added, so that the caller's
        // ASSERT reports it.
        if (node) scene->addChild(node);
        return node;
    }
    // A plain pointer that takes no reference of its own on the scene.
    engine::Scene* scene = nullptr;
};

void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(SkeletonInScene, BadFilesMakeNoNodeAndLogOnce) {
    testsupport::LogCapture log;
    EXPECT_EQ(SkeletonNode::createWithName("spine_nowhere"), nullptr);
    EXPECT_EQ(SkeletonNode::createWithName("spine_nowhere"), nullptr);
    // Two attempts, one line: the failure is remembered and the second attempt stays silent.
    EXPECT_EQ(log.count("spine_nowhere.json"), 1u);
    EXPECT_EQ(SkeletonNode::createWithData(nullptr), nullptr);

    SkeletonNode* a = addHero();
    SkeletonNode* b = addHero();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(&a->getSkeletonData(), &b->getSkeletonData()) << "one data per name, shared";
}

TEST_F(SkeletonInScene, BoneWorldPositionAndRotationThroughARotatedScaledNode) {
    auto* holder = engine::Node::create();
    holder->setPosition(10, 20);
    scene->addChild(holder);
    SkeletonNode* node = SkeletonNode::createWithName("fixture_hero");
    ASSERT_TRUE(node);
    holder->addChild(node);
    node->setPosition(100, 50);
    node->setScale(2);
    node->setRotation(90);  // clockwise

    // LEFT HAND sits at (10, 90) in skeleton space, pointing up: scaled (20, 180), turned clockwise
    // (180, -20), moved by the node (280, 30) and the holder (290, 50); it then points right.
    const skeleton::Bone* hand = node->findBone("LEFT HAND");
    ASSERT_TRUE(hand);
    expectNear(node->getBoneWorldPosition(*hand), {290, 50}, "LEFT HAND");
    EXPECT_NEAR(node->getBoneWorldRotation(*hand), 0.0f, 1e-3f);
    // HIPS is at (0, 40) in skeleton space: scaled (0, 80), turned clockwise (80, 0), then moved
    // by the node and the holder to (190, 70).
    expectNear(node->getBoneWorldPosition(*node->findBone("HIPS")), {10 + 100 + 80, 20 + 50}, "HIPS");
    // Node rotation is clockwise but bone rotation is counter-clockwise, so the node's 90 is
    // subtracted from the bone's 0.
    EXPECT_NEAR(node->getBoneWorldRotation(*node->findBone("HIPS")), -90.0f, 1e-3f);
    EXPECT_NEAR(hand->getWorldRotationX(), 90.0f, 1e-3f) << "skeleton space is unchanged";
}

TEST_F(SkeletonInScene, BoundingBoxCoversTheAttachmentsInTheParentsSpace) {
    SkeletonNode* node = addHero();
    ASSERT_TRUE(node);
    // The regions span x -30..30 and y 20..160 in skeleton space.
    engine::Rect own = node->getSkeletonBounds();
    EXPECT_NEAR(own.getMinY(), 20.0f, 1e-3f);
    EXPECT_NEAR(own.getMaxY(), 160.0f, 1e-3f);
    node->setPosition(100, 50);
    node->setScale(2);
    engine::Rect box = node->getBoundingBox();
    // Scale first, then position: x is -30 * 2 + 100 = 40 to 160, y is 20 * 2 + 50 = 90 to 370.
    EXPECT_NEAR(box.getMinX(), 40.0f, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 160.0f, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 90.0f, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 370.0f, 1e-3f);
    node->setRotation(90);
    box = node->getBoundingBox();
    // A clockwise quarter turn takes (x, y) to (y, -x). The scaled y of 40..320 becomes x
    // 140..420, and the scaled x of -60..60 becomes y -10..110.
    EXPECT_NEAR(box.getMinX(), 140.0f, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 420.0f, 1e-3f);
    EXPECT_NEAR(box.getMinY(), -10.0f, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 110.0f, 1e-3f);
}

TEST_F(SkeletonInScene, AnimationAdvancesInTheSystemUpdateAfterActionsBeforeNodeUpdates) {
    SkeletonNode* node = addHero();
    ASSERT_TRUE(node);
    std::vector<std::string> order;
    node->setEventListener([&](TrackEntry&, const skeleton::EventData& event) { order.push_back(event.name); });
    node->setCompletionListener([&](TrackEntry& entry) { order.push_back("end " + entry.getAnimationName()); });
    node->setAnimation(0, "BLINK", false);  // "STEP" at 0.25 of 0.25 s
    int framesToEvent = 0;
    // Counted by adding floats and not written as 15, because rounding can leave the sum just
    // short of 0.25 after 15 steps.
    for (float time = 0; time < 0.25f; time += kFrame) ++framesToEvent;
    // Stops one frame early, so that the event falls into the same frame as the action, the update
    // and the timer added below.
    testsupport::stepFrames(framesToEvent - 1);
    EXPECT_TRUE(order.empty());

    node->runAction(engine::CallFunc::create([&] { order.push_back("action"); }));
    auto* other = engine::Node::create();
    scene->addChild(other);
    // Registered before the update but expected after it, so the order comes from the kind of
    // callback and not from when it was added.
    other->scheduleOnce([&](float) { order.push_back("timer"); }, 0, "once");
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->scheduleUpdate(other, 0, false, [&](float) { order.push_back("update"); });
    testsupport::stepFrames(1);
    // The callback holds a reference to the local order list, so it must not stay scheduled after
    // the test returns.
    scheduler->unscheduleUpdate(other);
    // The event and the end of BLINK fall at the same time, 0.25; the event is reported first.
    EXPECT_EQ(order, (std::vector<std::string>{"action", "STEP", "end BLINK", "update", "timer"}));
}

TEST_F(SkeletonInScene, PausedOrDetachedNodesDoNotAdvance) {
    SkeletonNode* node = addHero();
    ASSERT_TRUE(node);
    auto run = node->setAnimation(0, "RUN", true);
    testsupport::stepFrames(6);
    float time = run->getTrackTime();
    // Six additions and one multiplication may round differently, hence the comparison with a
    // tolerance. The later checks are exact because no time may be added at all.
    EXPECT_FLOAT_EQ(time, 6 * kFrame);
    node->pause();
    testsupport::stepFrames(6);
    EXPECT_EQ(run->getTrackTime(), time);
    node->resume();
    // Removing the node from its parent may drop the last reference, so this one keeps it alive
    // until it is added again.
    engine::RefPtr<SkeletonNode> keep(node);
    node->removeFromParent();
    testsupport::stepFrames(6);
    EXPECT_EQ(run->getTrackTime(), time);
    scene->addChild(node);
    testsupport::stepFrames(1);
    EXPECT_GT(run->getTrackTime(), time);
}

TEST_F(SkeletonInScene, SkinSlotsBonesAndColour) {
    SkeletonNode* node = addHero();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getSkinName(), "");
    // Posed by hand so that the check after setSkin shows that the skin change leaves bones alone.
    node->findBone("ARM")->getLocal().rotation = 10;
    ASSERT_TRUE(node->setSkin("RED"));
    EXPECT_EQ(node->getSkinName(), "RED");
    EXPECT_EQ(node->findBone("ARM")->getLocal().rotation, 10.0f);
    EXPECT_FALSE(node->setSkin("GREEN"));

    EXPECT_TRUE(node->setAttachment("WEAPON", "SWORD 02"));
    // An empty name clears the slot and counts as success.
    EXPECT_TRUE(node->setAttachment("HAND", ""));
    std::vector<std::string> shown;
    for (const auto& slot : node->getSlots()) shown.push_back(slot.getName() + "=" + slot.getAttachmentName());
    EXPECT_EQ(shown, (std::vector<std::string>{"BODY=body", "WEAPON=SWORD 02", "HAND=", "HITBOX=hitbox"}));

    node->setToSetupPose();
    EXPECT_EQ(node->getBones()[2].getLocal().rotation, 90.0f);
    // No frame has run since the reset, so setToSetupPose must refresh the applied pose as well as
    // the local one.
    EXPECT_EQ(node->getBones()[2].getApplied().rotation, 90.0f);
    EXPECT_EQ(node->findSlot("WEAPON")->getAttachmentName(), "katana");

    node->setColor(engine::Color3B(255, 0, 255));
    node->setOpacity(51);
    node->findSlot("BODY")->setColor({0.5f, 1, 1, 1});
    // Node colour, opacity and slot colour multiply: red 1 * 0.5, green 0 * 1, blue 1 * 1, and
    // alpha 51 / 255 = 0.2.
    EXPECT_EQ(node->getSlotDrawColor(*node->findSlot("BODY")), engine::Color4F(0.5f, 0, 1, 0.2f));
}

TEST_F(SkeletonInScene, AListenerMayRemoveItsOwnNode) {
    SkeletonNode* node = addHero();
    ASSERT_TRUE(node);
    bool removed = false;
    node->setAnimation(0, "ATTACK", false)->setCompletionHandler([&](TrackEntry&) {
        // Runs from inside the node's own animation update, so the node must survive until that
        // update has returned.
        node->removeFromParent();
        removed = true;
    });
    // 60 frames are one second, enough for the 0.8 s of ATTACK to complete.
    testsupport::stepFrames(60);
    EXPECT_TRUE(removed);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(SkeletonInScene, TheSameFramesGiveTheSamePosesBitForBit) {
    auto runOnce = [this] {
        SkeletonNode* node = addHero();
        std::vector<float> trace;
        node->setEventListener(
            [&](TrackEntry& entry, const skeleton::EventData&) { trace.push_back(entry.getTrackTime()); });
        node->setMix("RUN", "ATTACK", 0.15f);
        node->setAnimation(0, "RUN", true);
        node->setAnimation(1, "IDLE", true);
        for (int frame = 0; frame < 200; ++frame) {
            // Switches while RUN is playing, so the trace also covers the 0.15 s mix and, later,
            // the frames after ATTACK has ended.
            if (frame == 70) node->setAnimation(0, "ATTACK", false);
            testsupport::stepFrames(1);
            for (const auto& bone : node->getBones()) {
                engine::Vec2 p = node->getBoneWorldPosition(bone);
                trace.insert(trace.end(), {p.x, p.y, bone.getLocal().rotation});
            }
        }
        // Leaves the scene empty again, so the second run starts as the first one did.
        node->removeFromParent();
        return trace;
    };
    std::vector<float> first = runOnce(), second = runOnce();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, which is stricter than ==: 0.0 and -0.0 would differ. The sizes are asserted
    // first because memcmp reads the same length from both.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST_F(SkeletonInScene, EachVisibleSkeletonRecordsADraw) {
    SkeletonNode* node = addHero();
    ASSERT_TRUE(node);
    testsupport::stepFrames(1);
    const auto& commands = engine::Director::getInstance()->getRenderer()->getFrameCommands();
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [&](const auto& c) { return c.node == node; }), 1);
}

}  // namespace
