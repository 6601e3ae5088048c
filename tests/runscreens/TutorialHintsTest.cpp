/*
 * Checks the animated tutorial gestures and the dashed dividing line by placing them on an empty
 * layer and stepping frames. An action number selects the gesture, and two flags choose
 * whole-screen mode and a double tap. The returned sprite is examined directly, while the line is
 * found by searching the layer for its frame. Frames are added with fixed sizes and the screen is
 * 1024 by 768, so expected positions can be worked out exactly. Timings are counted in frames of a
 * sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "runscreens/TutorialHints.h"
#include "tests/support/StageFixtures.h"
#include "tests/support/UiScene.h"

namespace morvane {
namespace {

constexpr float W = 1024;
constexpr float H = 768;

class TutorialHintsTest : public ::testing::Test {
protected:
    // The dash frame is 6 by 50, which the spacing test relies on; the other frames only need to
    // exist. Frames are registered again for each test, so one test may remove a frame without
    // affecting the next.
    void SetUp() override {
        engine::Scene* scene = testsupport::runUiScene({}, W, H);
        for (const char* frame : {TutorialHints::HAND_FRAME, TutorialHints::TOUCH_FRAME, TutorialHints::SWIPE_UP_FRAME,
                                  TutorialHints::SWIPE_DOWN_FRAME, TutorialHints::HALO_FRAME}) {
            testsupport::addFrame(frame, 40, 40);
        }
        testsupport::addFrame(TutorialHints::LINE_FRAME, 6, 50);
        stepLayer = engine::Layer::create();
        scene->addChild(stepLayer);
    }

    // The sprites of the step layer drawn from `frame`.
    std::vector<engine::Sprite*> sprites(const char* frame) const {
        // Only direct children are looked at, in the layer's child order, so rings attached to a
        // hand are not counted. The null check keeps a sprite without a frame from matching a name
        // that is not in the cache.
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : stepLayer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrame() &&
                sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
                found.push_back(sprite);
            }
        }
        return found;
    }

    engine::Layer* stepLayer = nullptr;
};

TEST_F(TutorialHintsTest, AHalfScreenTapIsMirroredOnTheLeftWithALineDownTheMiddle) {
    struct Case {
        int action;
        float x;
        float sign;
    };
    for (const Case& c : {Case{0, 0.25f * W, -1.0f}, Case{5, 0.75f * W, 1.0f}}) {
        // Clears the previous hand and line, so that the dashes found belong to this case alone.
        stepLayer->removeAllChildren();
        engine::Sprite* hand = TutorialHints::gestureAnimation(stepLayer, c.action, false, false);
        ASSERT_NE(hand, nullptr);
        EXPECT_FLOAT_EQ(hand->getPositionX(), c.x) << c.action;
        EXPECT_FLOAT_EQ(hand->getPositionY(), 0.5f * H);
        // The negative X scale mirrors the hand on the left half. It starts at 4 and shrinks to 2
        // while fading in, keeping its sign; the Y scale stays positive.
        EXPECT_FLOAT_EQ(hand->getScaleX(), c.sign * 4.0f) << c.action;
        EXPECT_EQ(hand->getOpacity(), 0);
        std::vector<engine::Sprite*> dashes = sprites(TutorialHints::LINE_FRAME);
        ASSERT_FALSE(dashes.empty());
        for (engine::Sprite* dash : dashes) EXPECT_FLOAT_EQ(dash->getPositionX(), 0.5f * W);

        testsupport::stepFrames(24);  // the 0.4 s fade-in
        EXPECT_EQ(hand->getOpacity(), 255);
        EXPECT_FLOAT_EQ(hand->getScaleX(), c.sign * 2.0f);
        EXPECT_FLOAT_EQ(hand->getScaleY(), 2.0f);
        // The swap to the touch frame comes one frame after the fade-in, when the next step of the
        // sequence begins.
        testsupport::stepFrames(1);
        EXPECT_EQ(hand->getSpriteFrame()->getName(), TutorialHints::TOUCH_FRAME);
        EXPECT_EQ(hand->getChildrenCount(), 1u) << "a ring bursts out";
    }
}

TEST_F(TutorialHintsTest, AHoldOverTheWholeScreenPulsesARingOnceFullyShown) {
    engine::Sprite* finger = TutorialHints::gestureAnimation(stepLayer, 11, true, false);
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(sprites(TutorialHints::LINE_FRAME).empty()) << "no middle line";
    EXPECT_FLOAT_EQ(finger->getPositionX(), 0.5f * W);
    EXPECT_FLOAT_EQ(finger->getScaleX(), 4.0f) << "not mirrored";
    testsupport::stepFrames(30);
    EXPECT_EQ(finger->getChildrenCount(), 1u) << "fully shown at 0.4 s: a ring at 0.5 s";
    // Frame 46 is about 0.77 s, just after the first ring ends at 0.75 s. Fifteen more frames give
    // about 1.02 s, just after the second ring starts at 1.0 s.
    testsupport::stepFrames(16);
    EXPECT_EQ(finger->getChildrenCount(), 0u) << "the ring lasts 0.25 s";
    testsupport::stepFrames(15);
    EXPECT_EQ(finger->getChildrenCount(), 1u) << "and comes again every 0.5 s";
}

TEST_F(TutorialHintsTest, SwipesGoBetweenThirtyFiveAndSixtyFivePercent) {
    struct Case {
        int action;
        float from;
        float to;
        const char* frame;
    };
    for (const Case& c : {Case{7, 0.65f, 0.35f, TutorialHints::SWIPE_DOWN_FRAME},
                          Case{1, 0.35f, 0.65f, TutorialHints::SWIPE_UP_FRAME}}) {
        stepLayer->removeAllChildren();
        engine::Sprite* hand = TutorialHints::gestureAnimation(stepLayer, c.action, false, false);
        ASSERT_NE(hand, nullptr);
        // The start position is read only after one frame has been stepped. Action 7 then runs
        // from 0.65 * 768 = 499.2 down to 268.8, and action 1 runs the other way.
        testsupport::stepFrames(1);
        EXPECT_FLOAT_EQ(hand->getPositionY(), c.from * H) << c.action;
        testsupport::stepFrames(24);
        EXPECT_EQ(hand->getSpriteFrame()->getName(), c.frame);
        testsupport::stepFrames(51);  // the 0.85 s move
        EXPECT_NEAR(hand->getPositionY(), c.to * H, 0.01f) << c.action;
    }
}

TEST_F(TutorialHintsTest, SidewaysSwipesAndLiftsShowWhatTheyShould) {
    // A null result does not mean that nothing was drawn: in half-screen mode the middle line is
    // added even when the action has no hand to show.
    EXPECT_EQ(TutorialHints::gestureAnimation(stepLayer, 3, false, false), nullptr);
    EXPECT_FALSE(sprites(TutorialHints::LINE_FRAME).empty()) << "only the middle line";
    stepLayer->removeAllChildren();
    engine::Sprite* lift = TutorialHints::gestureAnimation(stepLayer, 13, true, false);
    ASSERT_NE(lift, nullptr);
    // The lift is a still picture: partly transparent, at final size from the start, and with no
    // action running on it. Action 14 gives no sprite at all.
    EXPECT_EQ(lift->getOpacity(), 100);
    EXPECT_FLOAT_EQ(lift->getScaleX(), 2.0f);
    EXPECT_EQ(lift->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(TutorialHints::gestureAnimation(stepLayer, 14, true, false), nullptr);
}

TEST_F(TutorialHintsTest, ADoubleTapTouchesTwice) {
    engine::Sprite* hand = TutorialHints::gestureAnimation(stepLayer, 0, false, true);
    ASSERT_NE(hand, nullptr);
    testsupport::stepFrames(25 + 15);  // fade-in, first touch
    // At frame 40 the first touch is over and the hand frame is back. The hand then changes size
    // on its way to the second touch, passing 2.5 at frame 51, with the minus sign of the left
    // half kept throughout.
    EXPECT_EQ(hand->getSpriteFrame()->getName(), TutorialHints::HAND_FRAME);
    testsupport::stepFrames(11);
    EXPECT_NEAR(hand->getScaleX(), -2.5f, 0.01f);
    testsupport::stepFrames(13);
    EXPECT_EQ(hand->getSpriteFrame()->getName(), TutorialHints::TOUCH_FRAME) << "the second touch";
}

TEST_F(TutorialHintsTest, DashesFillTheHeightWithEqualGaps) {
    const int count = TutorialHints::addLine(stepLayer, 300.0f, true);
    const float dash = 25.0f;  // half the frame's 50
    ASSERT_EQ(count, 30);      // 768 / 25, truncated
    // The 30 dashes cover 750 of 768, and the remaining 18 is split into 31 gaps, one below each
    // dash and one above the last. Each gap is about 0.58, so the first dash is centred near
    // 13.08.
    const float gap = (H - 30 * dash) / 31;
    std::vector<engine::Sprite*> dashes = sprites(TutorialHints::LINE_FRAME);
    ASSERT_EQ(dashes.size(), 60u) << "each dash and its glow";
    for (int i = 0; i < count; ++i) {
        // Dash and glow are added in turn, so even entries are dashes and odd ones their glows.
        // Changing the order in which they are added would break this indexing.
        engine::Sprite* piece = dashes[2 * i];
        EXPECT_FLOAT_EQ(piece->getPositionX(), 300.0f);
        EXPECT_NEAR(piece->getPositionY(), 0.5f * dash + (i + 1) * gap + i * dash, 1e-3f) << i;
        EXPECT_EQ(dashes[2 * i + 1]->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    }
    engine::Sprite* glow = dashes[1];
    // After 0.75 s the glow has grown from 0.5 to 0.6 and faded out. By frame 61, about 1.02 s, a
    // new cycle has just begun.
    testsupport::stepFrames(45);
    EXPECT_FLOAT_EQ(glow->getScaleX(), 0.6f);
    EXPECT_EQ(glow->getOpacity(), 0);
    testsupport::stepFrames(16);
    EXPECT_NEAR(glow->getScaleX(), 0.5f, 0.01f) << "back at once, then growing again";
    EXPECT_GT(glow->getOpacity(), 200);
}

TEST_F(TutorialHintsTest, AMissingDashDrawsNoLine) {
    // Without the frame there is no dash height to divide by, so the call must return zero, add no
    // children and log once.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(TutorialHints::LINE_FRAME);
    testsupport::LogCapture log;
    EXPECT_EQ(TutorialHints::addLine(stepLayer, 300.0f, true), 0);
    EXPECT_EQ(stepLayer->getChildrenCount(), 0u);
    EXPECT_EQ(log.count("TutorialHints"), 1u);
}

}  // namespace
}  // namespace morvane
