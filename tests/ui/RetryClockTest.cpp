/*
 * Checks that a RetryClock draws the retries held by the RetryData singleton as three bars, and
 * flashes a bar when its retry comes back. The fixture loads the sprite frames and one level, then
 * creates the clock for that level. Tests spend or add retries, or move the wall clock, and then
 * step a frame, because the bars change only when the clock is updated. The bars are read as
 * percentages, and the flashes are found among the clock's children by their blending.
 */
#include <gtest/gtest.h>

#include <array>

#include "data/RetryData.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/UiTest.h"
#include "tests/support/WallClock.h"
#include "ui/RetryClock.h"

namespace morvane {
namespace {

using namespace testsupport;
using Percentages = std::array<float, 3>;

// Distance between neighbouring bars. The first stands at 0.7 x 240 = 168, the next ones at 112
// and 56.
constexpr int kFrameWidth = 56;
constexpr int kFlashFrames = 90;  // 1.5 s of blinks and burst

class RetryClockTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_select_character.plist");
        testsupport::loadLevelCatalogue({{"PRIMARY_MODE", "1", "6"}});
        scene = testsupport::runEmptyScene();
        clock = RetryClock::create("1", "6");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // clock without checking it for null.
        ASSERT_NE(clock, nullptr);
        scene->addChild(clock);
    }
    void TearDown() override {
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    static RetryData* retries() { return RetryData::getInstance(); }
    // Index 0 is the rightmost bar, the last one to empty. The array type lets a test compare all
    // three values at once.
    Percentages shown() const {
        Percentages p{};
        for (size_t i = 0; i < p.size(); ++i) p[i] = clock->getTimers().at(i)->getPercentage();
        return p;
    }
    // Children of the clock drawn additively: the running flashes.
    std::vector<engine::Node*> flashes() const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : clock->getChildren()) {
            if (child->getBlendFunc() == engine::BlendFunc::ADDITIVE) found.push_back(child);
        }
        return found;
    }

    engine::Scene* scene = nullptr;
    RetryClock* clock = nullptr;
};

TEST_F(RetryClockTest, BuildsThreeBarsRightToLeftOnTheDial) {
    EXPECT_EQ(clock->getContentSize(), engine::Size(240, 96));
    ASSERT_EQ(clock->getTimers().size(), 3u);
    const float firstX = 0.7f * 240;
    for (size_t i = 0; i < 3; ++i) {
        engine::ProgressTimer* timer = clock->getTimers().at(i);
        EXPECT_EQ(timer->getType(), engine::ProgressTimer::Type::BAR);
        // The midpoint's y of 0 pins the lower edge, and the change rate lets only the height
        // vary, so a bar fills upwards at full width.
        EXPECT_EQ(timer->getMidpoint(), engine::Vec2(0.5f, 0.0f));
        EXPECT_EQ(timer->getBarChangeRate(), engine::Vec2(0.0f, 1.0f));
        EXPECT_FLOAT_EQ(timer->getPosition().x, firstX - static_cast<float>(i * kFrameWidth)) << i;
        EXPECT_FLOAT_EQ(timer->getPosition().y, 48) << i;
    }
    EXPECT_EQ(shown(), (Percentages{100, 100, 100}));
}

TEST_F(RetryClockTest, FullBarsForTheRetriesLeftAndAnEmptyOneJustStarted) {
    // Indexed by the number of retries spent: each one empties the highest bar still full, so bar
    // 2 goes first and bar 0 last.
    const Percentages expected[] = {{100, 100, 100}, {100, 100, 0}, {100, 0, 0}, {0, 0, 0}};
    for (int spent = 0; spent <= 3; ++spent) {
        if (spent > 0) retries()->consumeRetry("1", "6");
        testsupport::stepFrames(1);
        EXPECT_EQ(shown(), expected[spent]) << spent << " spent";
    }
    // Spending a retry must not flash; only a retry coming back does.
    EXPECT_TRUE(flashes().empty());
}

TEST_F(RetryClockTest, TheNextBarFillsWithTheRefillTime) {
    retries()->consumeRetry("1", "6");
    retries()->consumeRetry("1", "6");
    struct Step {
        double hours;
        float next;
    };
    // The hours are added to those before: 2, 4 and 7 hours of an 8 hour refill give 25, 50 and
    // 87.5 percent. Two retries are missing, but only bar 1 fills; bar 2 stays at 0 until its
    // turn.
    const Step steps[] = {{2, 25}, {2, 50}, {3, 87.5f}};
    for (const Step& step : steps) {
        moveClockAndStep(step.hours * HOUR);
        testsupport::stepFrames(1);  // the clock draws what the last tick left
        const Percentages p = shown();
        EXPECT_EQ(p[0], 100);
        EXPECT_NEAR(p[1], step.next, 0.01f);
        EXPECT_EQ(p[2], 0);
    }
}

TEST_F(RetryClockTest, ARetryComingBackFlashesItsShurikenOnce) {
    retries()->consumeRetry("1", "6");
    retries()->consumeRetry("1", "6");
    // Lets the clock draw one retry left first. The retry added next is then a rise from one to
    // two, which belongs to bar 1.
    testsupport::stepFrames(1);
    retries()->addRetry("1", "6");
    testsupport::stepFrames(1);
    std::vector<engine::Node*> flash = flashes();
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0]->getPosition(), clock->getTimers().at(1)->getPosition());
    EXPECT_FLOAT_EQ(flash[0]->getScale(), 1.05f);
    testsupport::stepFrames(1);
    EXPECT_EQ(flashes().size(), 1u) << "one flash per retry, not per frame";

    // With the single frame before, this makes 15 frames, or 0.25 s, since the flash was first
    // seen.
    testsupport::stepFrames(14);  // 0.25 s in: first blink at its brightest
    EXPECT_EQ(flash[0]->getOpacity(), 255);
    testsupport::stepFrames(kFlashFrames);
    EXPECT_TRUE(flashes().empty());
}

TEST_F(RetryClockTest, RetriesRefilledWhileAwayFlashTogether) {
    for (int i = 0; i < 3; ++i) retries()->consumeRetry("1", "6");
    testsupport::stepFrames(1);
    // Two refills of 8 hours and one second more. That second is 1 / 28800 of the third refill,
    // about 0.0035 percent, hence the tolerance of 0.01 below.
    moveClockAndStep(16 * HOUR + SECOND);
    testsupport::stepFrames(1);
    EXPECT_EQ(flashes().size(), 2u);
    EXPECT_EQ(shown()[1], 100);
    EXPECT_NEAR(shown()[2], 0, 0.01f) << "the third retry is one second into its wait";
}

TEST_F(RetryClockTest, OpacityReachesEveryChild) {
    clock->setOpacity(100);
    EXPECT_EQ(clock->getOpacity(), 100);
    for (engine::Node* child : clock->getChildren()) EXPECT_EQ(child->getOpacity(), 100);
}

TEST_F(RetryClockTest, AFreedClockIsNoLongerUpdated) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Kept only as a key to ask the scheduler about. It is never dereferenced, so it may outlive
    // the clock.
    const void* address = clock;
    ASSERT_TRUE(scheduler->isUpdateScheduled(address));
    engine::WeakRef<RetryClock> watched(clock);
    // Keeps the clock alive through its removal, so the next check shows that the cleanup itself
    // ends the updates, not the destruction that follows when this reference is let go.
    engine::RefPtr<RetryClock> kept(clock);
    clock->removeFromParentAndCleanup(true);
    EXPECT_FALSE(scheduler->isUpdateScheduled(address)) << "removal with cleanup ends the updates";
    kept = nullptr;
    clock = nullptr;
    // Changes the data the clock used to draw, then steps frames, so an update still reaching the
    // freed clock would show up here.
    retries()->consumeRetry("1", "6");
    testsupport::stepFrames(2);
    EXPECT_FALSE(watched) << "the clock is gone";
    EXPECT_FALSE(scheduler->isUpdateScheduled(address));
}

TEST_F(RetryClockTest, MissingFramesRefuseTheClock) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("texture_select_character.plist");
    EXPECT_EQ(RetryClock::create("1", "6"), nullptr);
    EXPECT_EQ(log.count("no sprite frame"), 1u);
    // Teardown expects no message about missing frames, so the one provoked here has to go first.
    log.clear();
}

}  // namespace
}  // namespace morvane
