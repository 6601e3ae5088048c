/*
 * Drives the scheduler by hand with chosen frame times and counts which callbacks run in each
 * update. Most tests use the address of a local integer as the target, since a target serves as an
 * identity together with a key string. The tests cover catching up after long frames, delays and
 * repeats, replacing and removing timers from inside callbacks, running order, and pausing. The
 * last two go through the director and a node to check time scaling and the wait for onEnter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/TestEnvironment.h"

using engine::Scheduler;

namespace {

Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// One row of the catch-up table. The entries of frames and firesPerFrame belong together by index,
// so both lists need the same length.
struct CatchUpCase {
    // Becomes part of the test's name, so GoogleTest wants it unique and made of letters, digits
    // and underscores.
    const char* name;
    float interval;
    std::vector<float> frames;
    std::vector<int> firesPerFrame;
};

class TimerCatchUp : public ::testing::TestWithParam<CatchUpCase> {};

}  // namespace

TEST_P(TimerCatchUp, FiresAtMostElapsedOverIntervalAndKeepsTheRemainder) {
    const CatchUpCase& c = GetParam();
    int target = 0;
    int fires = 0;
    scheduler()->schedule([&](float) { ++fires; }, &target, c.interval, false, "TIMER_SCHEDULE");
    for (size_t i = 0; i < c.frames.size(); ++i) {
        // Reset for each frame, so the comparison is per update and not a running total.
        fires = 0;
        scheduler()->update(c.frames[i]);
        EXPECT_EQ(fires, c.firesPerFrame[i]) << "frame " << i;
    }
}

// With an interval of 0.5, a frame of 1.25 fires twice and leaves 0.25; the next 0.25 completes
// another interval, and 0.4 is then too short. An interval of 0 fires once per update however long
// the frame is, even for a frame of length 0.
INSTANTIATE_TEST_SUITE_P(Cases, TimerCatchUp,
                         ::testing::Values(CatchUpCase{"shortFrames", 0.5f, {0.25f, 0.25f, 0.25f, 0.25f}, {0, 1, 0, 1}},
                                           CatchUpCase{
                                               "longFrameKeepsRemainder", 0.5f, {1.25f, 0.25f, 0.4f}, {2, 1, 0}},
                                           CatchUpCase{"tenSecondFrame", 1.0f, {10.0f, 0.5f}, {10, 0}},
                                           CatchUpCase{"everyFrame", 0.0f, {0.01f, 5.0f, 0.0f}, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, DelayThenRepeatCountsTheCallsAfterTheFirst) {
    int target = 0;
    std::vector<float> calls;
    scheduler()->schedule([&](float dt) { calls.push_back(dt); }, &target, 0.5f, 2, 1.0f, false, "R");
    scheduler()->update(0.9f);
    EXPECT_TRUE(calls.empty());
    scheduler()->update(0.2f);  // delay over: first call
    scheduler()->update(1.0f);  // two more intervals
    scheduler()->update(1.0f);  // nothing left
    // A repeat of 2 gives three calls: one at the end of the delay and two more 0.5 apart. The
    // timer then removes itself, as the next check shows.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(scheduler()->isScheduled("R", &target));
}

TEST(Scheduler, AlarmRunsOnceAfterItsDelayAndDelayZeroMeansNextFrame) {
    int target = 0;
    int alarms = 0, soon = 0;
    scheduler()->schedule([&](float) { ++alarms; }, &target, 0, 0, 2.0f, false, "ALARM_SCHEDULE");
    scheduler()->schedule([&](float) { ++soon; }, &target, 0, 0, 0.0f, false, "SOON");
    scheduler()->update(1.0f / 60);
    EXPECT_EQ(soon, 1);
    // Another 300 frames make five seconds, well past the 2 second delay, so a repeated alarm
    // would show up in the count.
    for (int i = 0; i < 300; ++i) scheduler()->update(1.0f / 60);
    EXPECT_EQ(alarms, 1);
    EXPECT_EQ(soon, 1);
}

TEST(Scheduler, ReschedulingAKeyReplacesThePendingOne) {
    int target = 0;
    std::vector<int> hits;
    int round = 0;
    auto hit = [&](float) { hits.push_back(round); };
    scheduler()->schedule(hit, &target, 0, 0, 0.4f, false, "HIT");
    scheduler()->update(0.3f);
    round = 1;
    scheduler()->schedule(hit, &target, 0, 0, 0.4f, false, "HIT");
    scheduler()->update(0.3f);
    // The first alarm would be due by now, 0.6 after it was set. Scheduling the same key again
    // restarted the wait, so the hit comes only at 0.3 + 0.1.
    EXPECT_TRUE(hits.empty());
    scheduler()->update(0.1f);
    EXPECT_EQ(hits, (std::vector<int>{1}));
}

TEST(Scheduler, CallbackUnschedulesItselfAndSchedulesAnotherKeyForTheNextFrame) {
    int target = 0;
    std::vector<std::string> calls;
    // The callback changes the timers of its own target while they are being run. The key it adds
    // must wait for the next update, and the key it removes must not run again.
    scheduler()->schedule(
        [&](float) {
            calls.push_back("joiner");
            scheduler()->unschedule("JOINER", &target);
            scheduler()->schedule([&](float) { calls.push_back("next"); }, &target, 0, false, "NEXT");
        },
        &target, 0, false, "JOINER");
    scheduler()->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"joiner"}));
    scheduler()->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"joiner", "next"}));
    EXPECT_FALSE(scheduler()->isScheduled("JOINER", &target));
}

TEST(Scheduler, TimerThatReleasesItsOwnTargetRunsClean) {
    engine::Node* node = new engine::Node();  // one reference, held by the alarm
    engine::WeakRef<engine::Node> watch(node);
    int calls = 0;
    scheduler()->schedule(
        [node, &calls](float) {
            ++calls;
            // Drops the last reference, so the node is destroyed while its own timer is still
            // running. The second update then must not call the timer again.
            node->release();
        },
        node, 0, 0, 0.5f, false, "ALARM_SCHEDULE");
    scheduler()->update(0.6f);
    scheduler()->update(0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(watch);
}

// Registration is shuffled on purpose: the system update comes last yet runs first. Updates run
// from the lowest priority up, and the two with priority 5 keep the order in which they were
// added.
TEST(Scheduler, RunsSystemThenUpdatesByPriorityThenTimersByRegistration) {
    int a = 0, b = 0, c = 0;
    std::vector<std::string> order;
    scheduler()->schedule([&](float) { order.push_back("timer1"); }, &a, 0, false, "T");
    scheduler()->scheduleUpdate(&a, 5, false, [&](float) { order.push_back("update5"); });
    scheduler()->scheduleUpdate(&b, -1, false, [&](float) { order.push_back("update-1"); });
    scheduler()->scheduleUpdate(&c, 5, false, [&](float) { order.push_back("update5b"); });
    scheduler()->schedule([&](float) { order.push_back("timer2"); }, &b, 0, false, "T");
    scheduler()->scheduleSystemUpdate(&order, [&](float) { order.push_back("system"); });
    scheduler()->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "update-1", "update5", "update5b", "timer1", "timer2"}));
}

TEST(Scheduler, PausedTargetWaitsAndKeepsItsTime) {
    int target = 0;
    int fires = 0;
    scheduler()->schedule([&](float) { ++fires; }, &target, 1.0f, false, "T");
    scheduler()->update(0.5f);
    scheduler()->pauseTarget(&target);
    // These 5 seconds must not count. The timer keeps the 0.5 from before the pause and needs only
    // another 0.5 afterwards.
    scheduler()->update(5.0f);
    EXPECT_EQ(fires, 0);
    scheduler()->resumeTarget(&target);
    scheduler()->update(0.5f);
    EXPECT_EQ(fires, 1);
}

TEST(Scheduler, DirectorHandsScaledTimeToTimersAndKeepsTheUnscaledDelta) {
    auto* director = engine::Director::getInstance();
    int target = 0;
    float received = 0;
    scheduler()->scheduleUpdate(&target, 0, false, [&](float dt) { received = dt; });
    director->setTimeScale(0.1f);
    // Goes through the main loop because the scale is applied there: 0.5 * 0.1 reaches the
    // callback as 0.05.
    director->mainLoop(0.5f);
    EXPECT_FLOAT_EQ(received, 0.05f);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.5f);
}

TEST(Scheduler, NodeScheduleWaitsUntilTheNodeRuns) {
    engine::Node* node = engine::Node::create();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "EVERY");
    scheduler()->update(0.1f);
    EXPECT_EQ(ticks, 0);
    // Called by hand because the node is in no scene; the onExit at the end pairs with it.
    node->onEnter();
    scheduler()->update(0.1f);
    EXPECT_EQ(ticks, 1);
    node->onExit();
}
