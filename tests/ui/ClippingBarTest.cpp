/*
 * Checks a progress bar whose fill sprite slides behind a stencil of the same shape, along with
 * its periodic shine, its white flash and the action that tweens it. Setting a percentage moves
 * the fill and, at 100, schedules the shine; the tween works through that same percentage and
 * reports thresholds on its way. The fixture keeps one bar on an empty scene, and tests step
 * frames at 60 a second to let actions and schedules run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Utilities.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"
#include "ui/ClippingBar.h"
#include "ui/ClippingBarAction.h"

namespace morvane {
namespace {

constexpr const char* kBarFrame = "modal_reflex.png";
// Width of the bar's frame. An empty bar has its fill at x = -64 and a full one at 0, so the
// expected x is -64 * (1 - percentage / 100).
constexpr float kBarWidth = 64;

class ClippingBarTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_modal.plist");
        engine::ProgramCache::getInstance()->loadProgram(ClippingBar::FLASH_PROGRAM);
        scene = testsupport::runEmptyScene();
        bar = ClippingBar::create(kBarFrame);
        ASSERT_NE(bar, nullptr);
        scene->addChild(bar);
    }
    void TearDown() override {
        // Any logged line fails the test that caused it. The first line is read only when the
        // check fails, so front() is not called on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        UiTest::TearDown();
    }
    size_t sweeps() const {
        size_t count = 0;
        // The comparison adds 1 for a child with the reflex name and 0 for another.
        for (engine::Node* child : bar->getChildren()) count += child->getName() == Utilities::REFLEX_NAME;
        return count;
    }
    // Runs a tween of `seconds` over the bar to the end, recording the thresholds it reports.
    std::vector<float> tween(float from, float to, const std::vector<float>& thresholds, bool reversed = false) {
        // The callbacks refer to this local vector, so the action has to be over before the
        // function returns. The 61 frames below see to that: the tween takes 60.
        std::vector<float> fired;
        std::vector<ClippingBarAction::Notification> notifications;
        for (float threshold : thresholds)
            notifications.push_back({threshold, [&fired](float value) { fired.push_back(value); }});
        ClippingBarAction* action = ClippingBarAction::create(1.0f, from, to, notifications);
        // The cast gives both branches of the conditional the same pointer type.
        bar->runAction(reversed ? static_cast<engine::Action*>(action->reverse()) : action);
        testsupport::stepFrames(61);
        return fired;
    }

    engine::Scene* scene = nullptr;
    ClippingBar* bar = nullptr;
};

TEST_F(ClippingBarTest, FillSlidesInsideAClipOfItsOwnShape) {
    ASSERT_EQ(bar->getChildrenCount(), 1u);
    engine::ClippingNode* clip = bar->getClippingNode();
    EXPECT_EQ(bar->getChildren().at(0), clip);
    EXPECT_EQ(bar->getAlphaThresold(), 0.0f);
    ASSERT_NE(dynamic_cast<engine::Sprite*>(clip->getStencil()), nullptr);
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    EXPECT_EQ(clip->getChildren().at(0), bar->getFillSprite());
    EXPECT_TRUE(bar->isShining());
    bar->setAlphaThreshold(0.5f);
    EXPECT_EQ(clip->getAlphaThreshold(), 0.5f);
}

TEST_F(ClippingBarTest, PercentagesAreClampedAndSlideTheFill) {
    const struct {
        float set, stored, fillX;
        bool shineScheduled;
    } rows[] = {
        {50, 50, -32, false}, {150, 100, 0, true},        {99.9f, 99.9f, -kBarWidth * (1 - 0.999f), false},
        {100, 100, 0, true},  {-5, 0, -kBarWidth, false}, {25, 25, -48, false},
    };
    // The rows run on one bar in sequence, so a drop from 100 also shows that the shine is
    // unscheduled again. Examples: 150 is stored as 100 with x = 0, 25 puts the fill at -64 * 0.75
    // = -48, and 99.9 does not count as full.
    for (const auto& row : rows) {
        bar->setPercentage(row.set);
        EXPECT_FLOAT_EQ(bar->getPercentage(), row.stored) << row.set;
        EXPECT_NEAR(bar->getFillSprite()->getPositionX(), row.fillX, 1e-4) << row.set;
        EXPECT_EQ(bar->getFillSprite()->getPositionY(), 0.0f);
        EXPECT_EQ(bar->isScheduled(ClippingBar::COMPLETED_KEY), row.shineScheduled) << row.set;
    }
}

TEST_F(ClippingBarTest, FullOpaqueBarShinesEveryTwoSeconds) {
    bar->setPercentage(100);
    // 119 frames fall just short of 2 s and 121 just past it. The sweep then lasts 36 frames, and
    // the second one is due at frame 240, before the 241 stepped in all.
    testsupport::stepFrames(119);
    EXPECT_EQ(sweeps(), 0u);
    testsupport::stepFrames(2);
    EXPECT_EQ(sweeps(), 1u);
    testsupport::stepFrames(60);  // the 0.6 s sweep is over
    EXPECT_EQ(sweeps(), 0u);
    testsupport::stepFrames(60);
    EXPECT_EQ(sweeps(), 1u);
}

TEST_F(ClippingBarTest, BarBelowFullOpacityNeverShines) {
    bar->setOpacity(254);
    EXPECT_FALSE(bar->isShining());
    EXPECT_EQ(bar->getFillSprite()->getOpacity(), 254);
    bar->setPercentage(100);
    // Five seconds cover two shine periods, and the check runs on each frame so that a short sweep
    // cannot slip by between two looks.
    for (int i = 0; i < 5 * 60; ++i) {
        testsupport::stepFrames(1);
        ASSERT_EQ(sweeps(), 0u) << i;
    }
    bar->setOpacity(255);
    EXPECT_TRUE(bar->isShining());
}

TEST_F(ClippingBarTest, FlashIsAWhiteCopyBesideTheBarThatFadesAway) {
    bar->setPosition(30, 40);
    bar->setScaleX(1.5f);
    bar->setPercentage(75);
    // The copy is added to the bar's parent, as a sibling, and has to take over position, scale
    // and percentage to cover the bar exactly.
    bar->flash();
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    auto* copy = dynamic_cast<ClippingBar*>(scene->getChildren().at(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPosition(), engine::Vec2(30, 40));
    EXPECT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_EQ(copy->getPercentage(), 75.0f);
    engine::Sprite* fill = copy->getFillSprite();
    ASSERT_NE(fill->getProgram(), nullptr);
    EXPECT_EQ(fill->getProgram()->getName(), ClippingBar::FLASH_PROGRAM);
    EXPECT_EQ(fill->getProgramState()->getUniformVec4("u_blinkColor"), engine::Vec4(1, 1, 1, 1));
    EXPECT_EQ(fill->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    testsupport::stepFrames(12);
    EXPECT_GT(fill->getOpacity(), 0);
    EXPECT_LT(fill->getOpacity(), 255);
    // 26 frames after the flash the copy has removed itself and the bar is the scene's one child
    // again.
    testsupport::stepFrames(14);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().at(0), bar);
}

TEST_F(ClippingBarTest, FlashOfABarOutsideAnyTreeDoesNothing) {
    // With no parent there is nowhere to put the copy, so the call must leave both the bar and the
    // scene as they were.
    engine::RefPtr<ClippingBar> loose(ClippingBar::create(kBarFrame));
    loose->flash();
    EXPECT_EQ(loose->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ClippingBarTest, TweenMovesThePercentageLinearly) {
    ClippingBarAction* action = ClippingBarAction::create(1.0f, 10, 50, {});
    // The clone is started and updated by hand to look at time 0 exactly, which stepping frames
    // would skip. It is not run by the bar, so it does not count among the running actions at the
    // end.
    ClippingBarAction* first = action->clone();
    first->startWithTarget(bar);
    first->update(0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 10);
    bar->runAction(action);
    const float expected[] = {20, 30, 40, 50};
    for (float percentage : expected) {
        // 15 frames are a quarter of the second and so a quarter of the 40 points: 10 becomes 20,
        // with the fill at -64 * 0.8 = -51.2.
        testsupport::stepFrames(15);
        EXPECT_NEAR(bar->getPercentage(), percentage, 1e-3);
        EXPECT_NEAR(bar->getFillSprite()->getPositionX(), -kBarWidth * (1 - percentage / 100), 1e-3);
    }
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

TEST_F(ClippingBarTest, ThresholdsFireOnceWhenCrossed) {
    const struct {
        float start, from, to;
        std::vector<float> fired;
        bool reversed;
    } rows[] = {
        {0, 10, 50, {20, 40}, false}, {0, 10, 50, {}, true},  // the reverse carries no notifications
        {40, 40, 60, {60}, false},                            // not 40: the start is not below it
        {60, 60, 40, {40}, false},    {50, 50, 10, {40, 20}, false},
    };
    for (const auto& row : rows) {
        // The bar is put at the row's start first, because it still holds the end value of the
        // previous row.
        bar->setPercentage(row.start);
        // A threshold equal to the end value fires, one equal to the start does not, and the order
        // is that of crossing: going from 50 to 10 reports 40 before 20, although 20 is listed
        // first.
        EXPECT_EQ(tween(row.from, row.to, {20, 40, 60}, row.reversed), row.fired) << row.from << " to " << row.to;
        EXPECT_FLOAT_EQ(bar->getPercentage(), row.reversed ? row.from : row.to);
    }
}

}  // namespace
}  // namespace morvane
