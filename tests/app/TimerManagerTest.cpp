/*
 * Steps the engine frame by frame and checks when TimerManager runs its callbacks, how ids are
 * given out, and what removal does, even from inside a callback. Sixty stepped frames make one
 * second at normal time scale, so frame counts are read against the intervals. The tests share one
 * TimerManager and one Director, and most callbacks write to locals by reference, so such a timer
 * must not fire once its test has returned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CallbackRef.h"
#include "app/TimerManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

TEST(TimerManager, TimersFireEveryIntervalOverSteppedFrames) {
    std::vector<float> calls;
    TimerManager::getInstance()->newTimer(1.0f, [&](float elapsed) { calls.push_back(elapsed); });
    stepFrames(59);
    EXPECT_TRUE(calls.empty());
    stepFrames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0], 1.0f);
    // 60 + 150 frames make 3.5 s, so the calls due at 2 s and 3 s join the first one.
    stepFrames(150);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(TimerManager, IdsCountFromOneAndStartAgainAfterRemovingAll) {
    TimerManager* timers = TimerManager::getInstance();
    int fired = 0;
    EXPECT_EQ(timers->newTimer(1.0f, [&](float) { ++fired; }), 1);
    EXPECT_EQ(timers->newTimer(1.0f, [&](float) { ++fired; }), 2);
    timers->removeAllTimers();
    EXPECT_EQ(timers->getTimerCount(), 0u);
    stepFrames(120);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timers->newTimer(1.0f, [](float) {}), 1);
}

TEST(TimerManager, ExecuteAndRemoveActOnlyOnKnownIds) {
    TimerManager* timers = TimerManager::getInstance();
    std::vector<float> calls;
    int id = timers->newTimer(1.0f, [&](float elapsed) { calls.push_back(elapsed); });
    stepFrames(30);
    // A call made by hand passes 0 as the elapsed time, and the unknown id + 1 is ignored by both
    // methods.
    timers->executeCallback(id);
    timers->executeCallback(id + 1);
    timers->removeTimer(id + 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0], 0.0f);
    stepFrames(30);  // the timer's own schedule is unchanged by the extra call
    EXPECT_EQ(calls.size(), 2u);
    timers->removeTimer(id);
    stepFrames(120);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(TimerManager, ATimerMayRemoveItselfFromItsCallback) {
    TimerManager* timers = TimerManager::getInstance();
    int fired = 0;
    // The id is declared before the timer is made because the callback reads it by reference,
    // after newTimer has returned and filled it in.
    int id = 0;
    id = timers->newTimer(0.5f, [&](float) {
        ++fired;
        timers->removeTimer(id);
    });
    // Two seconds would hold four calls at 0.5 s; a count of 1 shows that the removal took effect
    // at once.
    stepFrames(120);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timers->getTimerCount(), 0u);
}

// What the callback holds (here a text) must outlive the removal it makes, whether the scheduler or
// executeCallback runs it; the sanitizer build catches a read of freed memory.
TEST(TimerManager, ACallbackThatRemovesItsOwnTimerKeepsWhatItHoldsUntilItReturns) {
    TimerManager* timers = TimerManager::getInstance();
    const std::function<void(int)> runs[] = {
        [](int) { stepFrames(60); },
        [timers](int id) { timers->executeCallback(id); },
    };
    for (const auto& run : runs) {
        std::string seen;
        int id = 0;
        // The label lives inside the callback object itself. At 100 characters it outgrows the
        // inline buffer of common std::string implementations, so freeing the callback early would
        // free heap memory that is still to be read.
        id = timers->newTimer(0.5f, [timers, &id, &seen, label = std::string(100, 'x')](float) {
            timers->removeTimer(id);
            seen = label;
        });
        run(id);
        EXPECT_EQ(seen, std::string(100, 'x'));
        EXPECT_EQ(timers->getTimerCount(), 0u);
    }
}

TEST(TimerManager, AnAlarmRingsOnceAndRemovesItself) {
    TimerManager* timers = TimerManager::getInstance();
    int rung = 0;
    timers->newAlarm(0.5f, [&](float) { ++rung; });
    EXPECT_EQ(timers->getPendingAlarmCount(), 1u);
    // 29 frames are just short of 0.5 s; the 30th reaches it.
    stepFrames(29);
    EXPECT_EQ(rung, 0);
    stepFrames(1);
    EXPECT_EQ(rung, 1);
    EXPECT_EQ(timers->getPendingAlarmCount(), 0u);
    stepFrames(120);
    EXPECT_EQ(rung, 1);
}

TEST(TimerManager, TimersFollowTheTimeScaleAndStopWithTheAnimation) {
    int fired = 0;
    TimerManager::getInstance()->newTimer(1.0f, [&](float) { ++fired; });
    engine::Director* director = engine::Director::getInstance();
    director->setTimeScale(2.0f);
    // At time scale 2 these 60 frames count as 2 s, hence two calls.
    stepFrames(60);
    EXPECT_EQ(fired, 2);
    director->stopAnimation();
    stepFrames(120);
    EXPECT_EQ(fired, 2);
}

TEST(TimerManager, TimersKeepFiringAcrossSceneSwitches) {
    int fired = 0;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    TimerManager::getInstance()->newTimer(1.0f, [&](float) { ++fired; });
    stepFrames(60);
    // The timer was made while the first scene ran, so the second call shows it is not tied to
    // that scene.
    director->replaceScene(engine::Scene::create());
    stepFrames(60);
    EXPECT_EQ(fired, 2);
}

TEST(CallbackRef, CarriesItsCallback) {
    engine::Ref* sender = nullptr;
    CallbackRef* holder = CallbackRef::create([&](engine::Ref* from) { sender = from; });
    holder->callback(holder);
    EXPECT_EQ(sender, holder);
}

}  // namespace
}  // namespace morvane
