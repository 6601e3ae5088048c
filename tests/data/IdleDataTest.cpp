/*
 * Checks how coins earned while away follow from stored time stamps. A typical run loads a one-row
 * balance table and the player data, plays five seconds so that a stamp is stored, moves the wall
 * clock and restarts the process. IdleData then takes the stamp as lastSession and turns the gap
 * into a prize. Stored values outlive the restart, which is what makes a time away possible in a
 * test.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/IdleData.h"
#include "data/PlayerData.h"
#include "run/GameData.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/WallClock.h"

using morvane::DataManager;
using morvane::IdleData;
using namespace testsupport;

namespace {

class IdleDataTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // A production table of one row: `offline` coins per hour away, `online` per dummy hit.
    static void start(int offline = 500, int online = 3) {
        testsupport::LogCapture quiet;  // the balance has no other tables
        // The table and player data go in before IdleData is asked for, since it is expected to be
        // ready as soon as start() returns.
        engine::ValueVector productions{engine::ValueMap{{"level", 1}, {"offline", offline}, {"online", online}}};
        morvane::GameData::getInstance()->load({{"others", engine::ValueMap{{"productions", productions}}}});
        morvane::PlayerData::getInstance()->load();
        idle();
    }
    static IdleData* idle() { return IdleData::getInstance(); }
    static void firstPlayDone() { morvane::TutorialManager::getInstance()->setTutorialDone(2); }
    // Plays for a while (the 5-second stamps run), then the process ends and comes back `away` later.
    static void playThenComeBackAfter(double away, int offline = 500) {
        // Five seconds of frames end exactly on a stamp, so the gap measured later is `away`
        // itself. `offline` is passed on because start() loads the table afresh.
        testsupport::stepFrames(5 * 60);
        moveClock(away);
        testsupport::restartProcess();
        start(offline);
    }
};

}  // namespace

TEST_F(IdleDataTest, FreshInstallHasNoPrize) {
    EXPECT_TRUE(idle()->ready);
    EXPECT_FALSE(idle()->hasPrize);
    EXPECT_EQ(idle()->prize, 0);
    EXPECT_EQ(idle()->lastSession, 0.0);
    EXPECT_EQ(idle()->getOfflineTime(), 0.0);
    EXPECT_FALSE(idle()->calculateNewPrize());
    EXPECT_EQ(IdleData::getMaxOfflineTimeInHours(), 8);
    EXPECT_EQ(idle()->getMainCurrencyPerDummies(), 3);
    // The default is the opposite of the expected value, so this passes only if false was really
    // stored.
    EXPECT_FALSE(DataManager::getInstance()->getBoolForKey("IDLEDATA_USEDTIMESTAMP", true));
}

TEST_F(IdleDataTest, PrizeByTimeAwayAndRate) {
    const struct {
        double away;
        int offline;
        bool hasPrize;
        int prize;
    } cases[] = {
        {10 * SECOND, 500, false, 0}, {15 * SECOND, 500, false, 0}, {2 * HOUR, 500, true, 1000},
        {8 * HOUR, 500, true, 4000},  {3 * DAY, 500, true, 4000},   {8 * HOUR, 60, true, 480},
        {16 * SECOND, 500, true, 2},  {2 * HOUR, 0, false, 0},      {2 * MINUTE, 1, false, 0},
    };
    // The prize is rate times hours, rounded down, with hours capped at 8: three days at 500 give
    // 4000, and 16 seconds give 500 * 16 / 3600 = 2.2, so 2. A gap of 15 seconds would also be
    // worth 2 but is too short to pay. Two minutes at 1 per hour round down to 0, which counts as
    // no prize.
    for (const auto& c : cases) {
        testsupport::restartProcess();
        start(c.offline);
        firstPlayDone();
        playThenComeBackAfter(c.away, c.offline);
        EXPECT_EQ(idle()->calculateNewPrize(), c.hasPrize) << c.away;
        EXPECT_EQ(idle()->hasPrize, c.hasPrize) << c.away;
        EXPECT_EQ(idle()->prize, c.prize) << c.away;
    }
}

TEST_F(IdleDataTest, NoStampsBeforeTheFirstPlayTutorial) {
    testsupport::stepFrames(20 * 60);
    EXPECT_EQ(DataManager::getInstance()->getDoubleForKey("IDLEDATA_TIMESTAMP", -1.0), -1.0);
    playThenComeBackAfter(3 * HOUR);
    EXPECT_FALSE(idle()->calculateNewPrize());

    firstPlayDone();
    // No frame has run since the restart, so 299 frames are one short of a stamp and the 300th
    // stores the current time.
    testsupport::stepFrames(5 * 60 - 1);
    EXPECT_EQ(DataManager::getInstance()->getDoubleForKey("IDLEDATA_TIMESTAMP", -1.0), -1.0);
    testsupport::stepFrames(1);
    EXPECT_DOUBLE_EQ(DataManager::getInstance()->getDoubleForKey("IDLEDATA_TIMESTAMP", -1.0), wallClockNow());
}

TEST_F(IdleDataTest, ShownPrizeKeepsItsStartUntilCollected) {
    firstPlayDone();
    playThenComeBackAfter(2 * HOUR);
    ASSERT_TRUE(idle()->calculateNewPrize());
    const double firstStart = idle()->lastSession;

    // Back in the menu later without collecting: the time away still starts at the first stamp.
    testsupport::stepFrames(5 * 60);
    moveClock(HOUR);
    idle()->setLastSessionTimestamp(false);
    EXPECT_DOUBLE_EQ(idle()->lastSession, firstStart);
    EXPECT_TRUE(idle()->calculateNewPrize());
    // Three hours at 500 make 1500; five seconds of play are worth less than one coin and vanish
    // in the rounding.
    EXPECT_EQ(idle()->prize, 1500);

    // Collected: the next time away starts at a stamp written since.
    idle()->consumePrize();
    EXPECT_FALSE(idle()->hasPrize);
    EXPECT_EQ(idle()->prize, 0);
    EXPECT_EQ(idle()->lastSession, 0.0);
    EXPECT_TRUE(DataManager::getInstance()->getBoolForKey("IDLEDATA_USEDTIMESTAMP", false));
    testsupport::stepFrames(5 * 60);
    const double stamp = wallClockNow();
    moveClock(HOUR);
    idle()->setLastSessionTimestamp(false);
    EXPECT_DOUBLE_EQ(idle()->lastSession, stamp);
    EXPECT_TRUE(idle()->calculateNewPrize());
    EXPECT_EQ(idle()->prize, 500);
}

TEST_F(IdleDataTest, ClockSetBackGivesNothingAndKeepsThePrize) {
    firstPlayDone();
    playThenComeBackAfter(2 * HOUR);
    ASSERT_TRUE(idle()->calculateNewPrize());
    // The clock now stands three hours before the stamp. The return value speaks only of this
    // calculation, while hasPrize and prize keep the earlier result.
    moveClock(-5 * HOUR);
    EXPECT_FALSE(idle()->calculateNewPrize());
    EXPECT_TRUE(idle()->hasPrize);
    EXPECT_EQ(idle()->prize, 1000);
}

TEST_F(IdleDataTest, StoredStampThatIsNoTimeCountsAsNone) {
    testsupport::LogCapture log;
    // Infinity can be stored as a double but is no time, so lastSession becomes 0, as on a fresh
    // install.
    DataManager::getInstance()->setDoubleForKey("IDLEDATA_TIMESTAMP", std::numeric_limits<double>::infinity());
    idle()->setLastSessionTimestamp(true);
    EXPECT_EQ(idle()->lastSession, 0.0);
    EXPECT_EQ(log.count("IdleData"), 1u);
    EXPECT_FALSE(idle()->calculateNewPrize());
}
