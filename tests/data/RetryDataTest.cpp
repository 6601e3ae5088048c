/*
 * Exercises the retry counter of a level: three retries at most, one given back per eight hours,
 * with the count and the start of the running period kept in the DataManager under keys made of
 * world and level. The tests move a fake wall clock, let the scheduler tick, and compare the
 * count, the remaining wait and the stored period start. A restart drops the process state and
 * runs the same setup again, so what is seen afterwards comes from the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/RetryData.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/WallClock.h"

using morvane::DataManager;
using morvane::RetryData;
using morvane::RetryDataObserver;
using namespace testsupport;

namespace {

struct FullRetriesObserver : RetryDataObserver {
    void retryDataDidFullRetries(RetryData*, const std::string& world, const std::string& level) override {
        told.push_back(world + "-" + level);
    }
    std::vector<std::string> told;
};

class RetryDataTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // Kept apart from SetUp because the restart tests need the same setup again after the process
    // state is gone. The catalogue holds three story levels and one tournament level, which is
    // what the refill test tells apart.
    static void start() {
        testsupport::loadLevelCatalogue({{"PRIMARY_MODE", "1", "1"},
                                         {"PRIMARY_MODE", "1", "6"},
                                         {"PRIMARY_MODE", "2", "1"},
                                         {"TOURNAMENT_MODE", "medium", "1"}});
        retries();
    }
    static RetryData* retries() { return RetryData::getInstance(); }
    static int count(const char* world = "1", const char* level = "6") {
        return retries()->getAvailableRetries(world, level);
    }
    // Reads the store directly; -1.0 is the fallback, so it means that no period start is stored.
    static double periodStart(const char* world = "1", const char* level = "6") {
        return DataManager::getInstance()->getDoubleForKey(RetryData::timestampKey(world, level), -1.0);
    }
    static void spendAll(const char* world = "1", const char* level = "6") {
        for (int i = 0; i < 3; ++i) retries()->consumeRetry(world, level);
    }
};

}  // namespace

TEST_F(RetryDataTest, KeysAndDefaults) {
    EXPECT_EQ(RetryData::numRetriesKey("1", "6"), "RETRYDATA_NUMRETRIES_KEY_1_6");
    EXPECT_EQ(RetryData::timestampKey("1", "6"), "RETRYDATA_TIMESTAMP_KEY_1_6");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(retries()->getTimeToNextRetry("1", "6"), 0.0);
    // A tick on a full level must not store a period start.
    stepOneSecond();
    EXPECT_EQ(periodStart(), -1.0);
}

TEST_F(RetryDataTest, SpendingStartsOnePeriodAndStopsAtZero) {
    const double start = wallClockNow();
    EXPECT_TRUE(retries()->consumeRetry("1", "6"));
    EXPECT_EQ(count(), 2);
    EXPECT_DOUBLE_EQ(retries()->getTimeToNextRetry("1", "6"), 8 * HOUR);
    // The later spends fall one minute into the running period. The stored start stays at the
    // first spend, so spending more does not push the next refill back.
    moveClock(MINUTE);
    EXPECT_TRUE(retries()->consumeRetry("1", "6"));
    EXPECT_TRUE(retries()->consumeRetry("1", "6"));
    EXPECT_EQ(count(), 0);
    EXPECT_DOUBLE_EQ(periodStart(), start);

    EXPECT_FALSE(retries()->consumeRetry("1", "6"));
    EXPECT_EQ(count(), 0);
    // The fallback of 99 tells a stored zero from a missing entry, which would otherwise count as
    // three.
    EXPECT_EQ(DataManager::getInstance()->getIntegerForKey(RetryData::numRetriesKey("1", "6"), 99), 0);
}

TEST_F(RetryDataTest, RefillCatchesUpWholePeriodsAndTellsNobody) {
    FullRetriesObserver observer;
    retries()->addObserver(&observer);
    const double start = wallClockNow();
    spendAll();

    // One whole period has passed and one second of the next. The start moves by exactly 8 h
    // instead of to the current time, so the extra second counts towards the next retry.
    moveClockAndStep(8 * HOUR + SECOND);
    EXPECT_EQ(count(), 1);
    EXPECT_DOUBLE_EQ(retries()->getTimeToNextRetry("1", "6"), 8 * HOUR - SECOND);  // 7 h 59 min 59 s
    EXPECT_DOUBLE_EQ(periodStart(), start + 8 * HOUR);

    // Now 24 h and 1 s after the spending: the count is full, the period start is removed and the
    // wait is zero. The observer stays silent, because a refill by time is not reported.
    moveClockAndStep(16 * HOUR);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(periodStart(), -1.0);
    EXPECT_EQ(retries()->getTimeToNextRetry("1", "6"), 0.0);
    EXPECT_TRUE(observer.told.empty());
    // The observer was registered by address and lives on this stack frame, so it has to be taken
    // out before the test ends.
    retries()->removeObserver(&observer);
}

TEST_F(RetryDataTest, RestartKeepsTheRefillPhase) {
    const double spent = wallClockNow();
    spendAll();
    // 17 h hold two whole periods and one hour: two retries come back, the start moves to 16 h,
    // and 7 h are left. The exact 7 h also show that stepOneSecond ticks without moving the wall
    // clock.
    moveClock(17 * HOUR);
    testsupport::restartProcess();
    start();
    EXPECT_EQ(retries()->getTimeToNextRetry("1", "6"), 0.0);  // rebuilt by the first tick
    stepOneSecond();
    EXPECT_EQ(count(), 2);
    EXPECT_DOUBLE_EQ(periodStart(), spent + 16 * HOUR);
    EXPECT_DOUBLE_EQ(retries()->getTimeToNextRetry("1", "6"), 7 * HOUR);

    moveClock(3 * DAY);
    testsupport::restartProcess();
    start();
    stepOneSecond();
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(periodStart(), -1.0);
}

TEST_F(RetryDataTest, AddingTheLastRetryTellsEachRegistration) {
    FullRetriesObserver once, twice;
    retries()->addObserver(&once);
    retries()->addObserver(&twice);
    retries()->addObserver(&twice);
    // Going from 2 back to 3 completes the set: the period start is removed and each registration
    // is told, so the observer added twice hears it twice.
    retries()->consumeRetry("1", "6");
    retries()->addRetry("1", "6");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(periodStart(), -1.0);
    EXPECT_EQ(once.told, std::vector<std::string>{"1-6"});
    EXPECT_EQ(twice.told, (std::vector<std::string>{"1-6", "1-6"}));

    // Adding to a full level changes nothing and tells nobody.
    retries()->addRetry("1", "6");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(once.told.size(), 1u);

    // Going from 0 to 1 does not fill the level, so there is no further call.
    spendAll();
    retries()->addRetry("1", "6");
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(once.told.size(), 1u);
    retries()->removeObserver(&once);
    retries()->removeObserver(&twice);
}

TEST_F(RetryDataTest, ClockMovedForwardAndBack) {
    spendAll();
    // Set far ahead: every retry is back.
    moveClockAndStep(30 * DAY);
    EXPECT_EQ(count(), 3);

    // Spent there, then the clock goes back: the period keeps its start, so the wait grows by as much.
    retries()->consumeRetry("1", "6");
    const double spent = wallClockNow();
    moveClock(-30 * DAY);
    stepOneSecond();
    EXPECT_EQ(count(), 2);
    EXPECT_DOUBLE_EQ(retries()->getTimeToNextRetry("1", "6"), 30 * DAY + 8 * HOUR);
    EXPECT_DOUBLE_EQ(periodStart(), spent);
    // This brings the clock to one second before the period ends, 7 h 59 min 59 s after the spend.
    // Two more seconds cross the boundary.
    moveClockAndStep(30 * DAY + 8 * HOUR - SECOND);
    EXPECT_EQ(count(), 2);
    moveClockAndStep(2 * SECOND);
    EXPECT_EQ(count(), 3);
}

TEST_F(RetryDataTest, OnlyStoryLevelsRefill) {
    // The catalogue lists medium-1 under TOURNAMENT_MODE and 2-1 under PRIMARY_MODE. After nine
    // hours only the latter has its retry back.
    retries()->consumeRetry("medium", "1");
    retries()->consumeRetry("2", "1");
    moveClockAndStep(9 * HOUR);
    EXPECT_EQ(count("medium", "1"), 2);
    EXPECT_EQ(count("2", "1"), 3);
}

TEST_F(RetryDataTest, StoredCountsOutsideTheRangeAndAMissingPeriodStart) {
    DataManager* store = DataManager::getInstance();
    // The count follows a direct write to the store at once and is limited to 0 to 3 when read: 9
    // gives 3 and -4 gives 0, which also refuses a spend.
    store->setIntegerForKey(RetryData::numRetriesKey("1", "1"), 9);
    EXPECT_EQ(count("1", "1"), 3);
    store->setIntegerForKey(RetryData::numRetriesKey("1", "1"), -4);
    EXPECT_EQ(count("1", "1"), 0);
    EXPECT_FALSE(retries()->consumeRetry("1", "1"));

    // Below three without a period start: the period starts at the next tick instead of never.
    store->setIntegerForKey(RetryData::numRetriesKey("1", "1"), 1);
    stepOneSecond();
    EXPECT_DOUBLE_EQ(periodStart("1", "1"), wallClockNow());
    moveClockAndStep(8 * HOUR + SECOND);
    EXPECT_EQ(count("1", "1"), 2);
}
