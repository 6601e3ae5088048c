/*
 * Feeds frames of chosen lengths to the director and then to the graphics watchdog, and reads back
 * the performance level and the two frame counts. Slow frames push the level from HIGH through
 * MEDIUM to LOW, fast frames work against them, and a threshold that moves with the 30-frames
 * option decides which kind a frame is. Every test puts up an empty scene before it steps a frame.
 */
#include <gtest/gtest.h>

#include "app/GraphicsManager.h"
#include "data/OptionsData.h"
#include "engine/scene/Director.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

// Fast and slow whether the 30-frames option is on (as it is by default) or off.
constexpr float kFastFrame = 1.0f / 60.0f;
// Both lengths clear the two thresholds of 0.02 s and 0.05 s: 1/60 s is about 0.0167, under both,
// and 0.1 is over both.
constexpr float kSlowFrame = 0.1f;

GraphicsManager* graphics() { return GraphicsManager::getInstance(); }

// One frame of `dt`, then the watchdog step every scene runs in its update.
void frame(float dt) {
    engine::Director::getInstance()->mainLoop(dt);
    graphics()->update(dt);
}

void frames(int count, float dt) {
    for (int i = 0; i < count; ++i) frame(dt);
}

TEST(GraphicsManagerWatchdog, SixtySlowFramesLowerTheLevelAndEachFurtherOneLowersItAgain) {
    testsupport::runEmptyScene();
    ASSERT_EQ(graphics()->getPerformance(), GraphicsManager::HIGH) << "a new manager shows every effect";
    frames(59, kSlowFrame);
    EXPECT_EQ(graphics()->getPerformance(), GraphicsManager::HIGH);
    // The count reaches 60 here and the drop does not clear it, so the next slow frame, the 61st,
    // is past the limit at once and takes MEDIUM to LOW.
    frame(kSlowFrame);
    EXPECT_EQ(graphics()->getPerformance(), GraphicsManager::MEDIUM) << "on the 60th slow frame";
    EXPECT_EQ(graphics()->getSlowFrames(), 60) << "the count is kept";
    frame(kSlowFrame);
    EXPECT_EQ(graphics()->getPerformance(), GraphicsManager::LOW) << "on the 61st";
    frames(100, kSlowFrame);
    EXPECT_EQ(graphics()->getSlowFrames(), 61) << "idle at LOW";
}

TEST(GraphicsManagerWatchdog, AlternatingSlowAndFastFramesNeverLowerTheLevel) {
    testsupport::runEmptyScene();
    // The slow count runs 0, 1, 0, 1: each fast frame takes back what the slow one added, so 200
    // slow frames in all never approach 60.
    for (int i = 0; i < 200; ++i) {
        frame(kSlowFrame);
        EXPECT_EQ(graphics()->getSlowFrames(), 1);
        frame(kFastFrame);
        EXPECT_EQ(graphics()->getSlowFrames(), 0);
    }
    EXPECT_EQ(graphics()->getPerformance(), GraphicsManager::HIGH);
}

TEST(GraphicsManagerWatchdog, FiveFastFramesInARowClearBothCounts) {
    testsupport::runEmptyScene();
    frames(30, kSlowFrame);
    // 30 slow frames less 4 fast ones leave 26; the fifth fast frame then clears both counts
    // instead of leaving 25 and 5.
    frames(4, kFastFrame);
    EXPECT_EQ(graphics()->getSlowFrames(), 26);
    EXPECT_EQ(graphics()->getFastFrames(), 4);
    frame(kFastFrame);
    EXPECT_EQ(graphics()->getSlowFrames(), 0);
    EXPECT_EQ(graphics()->getFastFrames(), 0);
    // A slow frame takes one back from the fast count, and a fast frame one from the slow count.
    frames(2, kFastFrame);
    frame(kSlowFrame);
    EXPECT_EQ(graphics()->getSlowFrames(), 1);
    EXPECT_EQ(graphics()->getFastFrames(), 1);
    frames(59, kSlowFrame);
    EXPECT_EQ(graphics()->getPerformance(), GraphicsManager::MEDIUM);
}

TEST(GraphicsManagerWatchdog, AtLowNothingChangesHoweverSlowTheFrames) {
    testsupport::runEmptyScene();
    graphics()->setResourcesQuality();
    ASSERT_EQ(graphics()->getPerformance(), GraphicsManager::LOW);
    frames(300, 0.5f);
    EXPECT_EQ(graphics()->getPerformance(), GraphicsManager::LOW);
    EXPECT_EQ(graphics()->getSlowFrames(), 0);
    EXPECT_EQ(graphics()->getFastFrames(), 0);
}

TEST(GraphicsManagerWatchdog, TheThresholdFollowsTheFrameRateOption) {
    const struct {
        bool fps30;
        float frameTime;
        double threshold;
        bool slow;
    } cases[] = {
        {false, kFastFrame, 0.02, false}, {false, 0.021f, 0.02, true},  {false, 1.0f / 30, 0.02, true},
        {true, 1.0f / 30, 0.05, false},   {true, 0.0499f, 0.05, false}, {true, 0.051f, 0.05, true},
    };
    for (const auto& c : cases) {
        testsupport::runEmptyScene();
        OptionsData::setFPS30Mode(c.fps30);
        EXPECT_DOUBLE_EQ(graphics()->getFPSThreshold(), c.threshold);
        frame(c.frameTime);
        EXPECT_EQ(graphics()->getSlowFrames(), c.slow ? 1 : 0) << c.fps30 << " " << c.frameTime;
        EXPECT_EQ(graphics()->getFastFrames(), c.slow ? 0 : 1) << c.fps30 << " " << c.frameTime;
        // Each row gets a new process, so the counts start at zero and its single frame decides
        // the result.
        testsupport::restartProcess();
    }
}

TEST(GraphicsManagerWatchdog, ResetReturnsToLowWithClearedCounts) {
    testsupport::runEmptyScene();
    frames(70, kSlowFrame);
    frames(3, kFastFrame);
    // The slow frames have already brought the level to LOW; raising it by hand makes the LOW
    // expected below the work of the reset.
    graphics()->setPerformance(GraphicsManager::HIGH);
    graphics()->resetAutoInfo();
    EXPECT_EQ(graphics()->getPerformance(), GraphicsManager::LOW);
    EXPECT_EQ(graphics()->getSlowFrames(), 0);
    EXPECT_EQ(graphics()->getFastFrames(), 0);
}

}  // namespace
}  // namespace morvane
