/*
 * Exercises daily missions through their whole life: making a set, counting progress, claiming,
 * renewing and reading back from the store. The fixture prepares texts, balance, levels and
 * profile first and loads the missions last. Tests that need known missions write a set into the
 * DataManager store and restart, so they pass through the real loading code too. Time stands still
 * unless a test moves the clock, and a running set is renewed by a tick, so moving the clock alone
 * changes nothing until a step follows. Renewal stamps and clock moves are in milliseconds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/DailyMissionData.h"
#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/base/Clock.h"
#include "engine/io/FileUtils.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/WallClock.h"

using morvane::DailyMission;
using morvane::DailyMissionData;
using morvane::DailyMissionDataObserver;
using morvane::DataManager;
using morvane::Rank;
using namespace testsupport;

namespace {

// Keeps a copy of each mission as it was when announced, so tests can check both the order of the
// announcements and the state each one carried.
struct RecordingMissionObserver : DailyMissionDataObserver {
    void dailyMissionDidChangeState(DailyMission mission) override { changed.push_back(mission); }
    void dailyMissionDidNewMissions() override { ++newSets; }
    std::vector<DailyMission> changed;
    int newSets = 0;
};

// State, rank and description stay at the struct's defaults; the rank test relies on the default
// rank being S. World 2, level 3 and hero 6 are the values its near misses are built around, so
// change them together.
DailyMission mission(DailyMission::Type type, int ident, int target, int current = 0) {
    DailyMission made;
    made.type = type;
    made.ident = ident;
    made.target = target;
    made.current = current;
    made.world = type == DailyMission::GET_RANK ? "2" : "";
    made.level = type == DailyMission::GET_RANK ? "3" : "";
    made.character_id = type == DailyMission::GET_RANK ? 6 : 0;
    return made;
}

class DailyMissionDataTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    static void start() {
        engine::FileUtils::getInstance()->setSearchPaths({"localization"});
        loadSampleBalance();
        // Level 1-1 carries figures of 5 and the others 900. That gives the rank test one story
        // level that is too easy and one, 2-3, that is hard enough.
        testsupport::loadLevelCatalogue({{"PRIMARY_MODE", "1", "1", 5, 5, 5},
                                         {"PRIMARY_MODE", "1", "2", 900, 900, 900},
                                         {"PRIMARY_MODE", "2", "3", 900, 900, 900},
                                         {"SECONDARY_MODE", "1", "1", 900, 900, 900}});
        morvane::Inventory::getInstance()->load();
        morvane::PlayerData::getInstance()->load();
        missions()->load();
    }
    static void restart() {
        testsupport::restartProcess();
        start();
    }
    static DailyMissionData* missions() { return DailyMissionData::getInstance(); }
    // Makes `set` the stored missions, renewed in a day, and loads them as a new process would.
    static void useMissions(const std::vector<DailyMission>& set) {
        engine::ValueVector stored;
        for (const DailyMission& m : set) stored.emplace_back(m.getValueMap());
        // Must be written before restart(), because the missions are read from the store while
        // they load.
        DataManager::getInstance()->setValueMapForKey("DAILYMISSIONDATA_MISSIONS_KEY", {{"missions_vector", stored}});
        // One HOUR ahead of the clock, so the load finds the set still current. A test that wants
        // it expired overwrites this key and restarts again.
        DataManager::getInstance()->setDoubleForKey("DAILYMISSIONDATA_TIMESTAMP_KEY", wallClockNow() + HOUR);
        restart();
    }
    // The idents equal the positions 1 to 4, and the fourth mission counts the other three. Tests
    // send these exact targets (300, 60, 3) to finish a mission in one event.
    static std::vector<DailyMission> fourKinds() {
        return {mission(DailyMission::GET_COINS, 1, 300), mission(DailyMission::KILL_ENEMIES, 2, 60),
                mission(DailyMission::OPEN_CHESTS, 3, 3), mission(DailyMission::COMPLETE_MISSIONS, 4, 3)};
    }
    // The ids come back in the order the events were logged, which the completion tests compare.
    static std::vector<std::string> questIds() {
        std::vector<std::string> ids;
        for (const auto& event : testsupport::analyticsEvents("quest_completed")) {
            ids.push_back(testsupport::textParameter(event, "questID"));
        }
        return ids;
    }
};

}  // namespace

TEST_F(DailyMissionDataTest, FreshSetHasThreeDifferentKindsAndTheCompleteThree) {
    const std::vector<DailyMission>& set = missions()->getMissions();
    ASSERT_EQ(set.size(), 4u);
    // The first three kinds are drawn, so the test checks that they differ and not which ones they
    // are. Three entries in the set mean no kind was repeated.
    std::set<int> kinds;
    const int prizeTypes[4] = {0, 0, 1, 2};
    const int prizeCounts[4] = {500, 1000, 10, 1};
    for (int slot = 0; slot < 4; ++slot) {
        const DailyMission& m = set[size_t(slot)];
        EXPECT_EQ(m.ident, slot + 1);
        EXPECT_EQ(m.state, DailyMission::OPEN);
        EXPECT_EQ(m.current, 0);
        EXPECT_EQ(m.prize_type, prizeTypes[slot]);
        EXPECT_EQ(m.prize_count, prizeCounts[slot]);
        EXPECT_FALSE(m.description.empty());
        if (slot < 3) kinds.insert(m.type);
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds.count(DailyMission::COMPLETE_MISSIONS), 0u);
    EXPECT_EQ(set[3].type, DailyMission::COMPLETE_MISSIONS);
    EXPECT_EQ(set[3].target, 3);
    EXPECT_EQ(set[3].description, "Complete 3 daily missions");
    // Tuesday 22:13:20 UTC: renewed on Wednesday at 01:59:59.
    EXPECT_DOUBLE_EQ(missions()->getNextRenewalTime(), localSeconds(2023, 11, 15, 1, 59, 59) * 1000.0);
    EXPECT_DOUBLE_EQ(DataManager::getInstance()->getDoubleForKey("DAILYMISSIONDATA_TIMESTAMP_KEY"),
                     missions()->getNextRenewalTime());
    EXPECT_EQ(missions()->getNumMissionsWithState(DailyMission::OPEN), 4);
}

TEST_F(DailyMissionDataTest, TargetsByKindAndSlot) {
    // Two patterns of growth appear. Most kinds add three times the first target per slot: 300
    // coins become 300 + 900 = 1200, then 2100. Chests, cards and upgrades add the first target
    // once per slot: 3, 6, 9. A rank mission stays at 1.
    const struct {
        DailyMission::Type type;
        int targets[3];
        const char* firstText;
    } kinds[] = {
        {DailyMission::GET_COINS, {300, 1200, 2100}, "Collect 300 coins"},
        {DailyMission::DO_CRITICALS, {10, 40, 70}, "Land 10 critical hits"},
        {DailyMission::KILL_ENEMIES, {15, 60, 105}, "Defeat 15 enemies"},
        {DailyMission::KILL_ENEMIES_JUMPING, {10, 40, 70}, "Defeat 10 enemies in the air"},
        {DailyMission::GET_RANK, {1, 1, 1}, nullptr},
        {DailyMission::OPEN_CHESTS, {1, 2, 3}, "Open 1 chests"},
        {DailyMission::BUY_CARDS, {3, 6, 9}, "Buy 3 cards in the shop"},
        {DailyMission::SELL_CARDS, {3, 6, 9}, "Sell 3 cards"},
        {DailyMission::UPGRADE, {1, 2, 3}, "Upgrade 1 times"},
        {DailyMission::GET_SUSHIES, {15, 60, 105}, "Collect 15 sushi"},
        {DailyMission::GET_BIRDS, {10, 40, 70}, "Catch 10 birds"},
        {DailyMission::DESTROY_VESSELS, {10, 40, 70}, "Destroy 10 vessels"},
        {DailyMission::METERS, {5000, 20000, 35000}, "Run 5000 metres"},
    };
    for (const auto& kind : kinds) {
        for (int slot = 0; slot < 3; ++slot) {
            const DailyMission made = missions()->createMission(kind.type, slot);
            EXPECT_EQ(made.target, kind.targets[slot]) << kind.type << "/" << slot;
            EXPECT_EQ(made.ident, slot + 1);
        }
        // The text of a rank mission names the level that was picked, so there is no fixed wording
        // to compare.
        if (kind.firstText) {
            EXPECT_EQ(missions()->createMission(kind.type, 0).description, kind.firstText);
        }
    }
}

TEST_F(DailyMissionDataTest, RenewalIsTheNextOneFiftyNineFiftyNineLocalTime) {
    // The boundary lies after 01:59:59. At 01:59:59 the renewal is still that same second, while
    // at 02:00:00 it is already the next day's.
    const struct {
        const char* zone;
        int day, hour, minute, second;
        int renewalDay;
    } cases[] = {
        {"Europe/Madrid", 14, 1, 0, 0, 14},   {"Europe/Madrid", 14, 2, 0, 0, 15},
        {"Europe/Madrid", 14, 0, 0, 0, 14},   {"Europe/Madrid", 14, 23, 59, 59, 15},
        {"Europe/Madrid", 14, 1, 59, 59, 14}, {"America/New_York", 30, 12, 0, 0, 1},
    };
    for (const auto& c : cases) {
        engine::Clock::setTimeZone(c.zone);
        // The 250 ms show that the part of a second in the input is carried over into the result.
        const double made = localSeconds(2023, 11, c.day, c.hour, c.minute, c.second) * 1000.0 + 250.0;
        // A renewal day smaller than the starting day means the month has turned: noon on 30
        // November leads to 1 December.
        const int month = c.renewalDay < c.day ? 12 : 11;
        const double expected = localSeconds(2023, month, c.renewalDay, 1, 59, 59) * 1000.0 + 250.0;
        EXPECT_DOUBLE_EQ(DailyMissionData::nextRenewalTime(made), expected) << c.zone << " " << c.day << " " << c.hour;
    }
    // The zone is static state of Clock, so it is put back for whatever runs next.
    engine::Clock::setTimeZone("UTC");
}

TEST_F(DailyMissionDataTest, RenewalAcrossAMidnightChangeOfDaylightSaving) {
    // Clocks go from 00:00 to 01:00 on Sunday 10 March 2024 in this zone.
    engine::Clock::setTimeZone("XST3XDT,M3.2.0/0,M11.1.0/0");
    // Noon at UTC−3 is 15:00 UTC, and the renewal is 03:59:59 UTC. The real wait is therefore
    // 12:59:59, one hour less than the local clock suggests. Adding 1:59:59 to the moment of
    // midnight would land on 02:59:59 local time, which the hour check below catches.
    const double made = localSeconds(2024, 3, 9, 12, 0) * 1000.0;
    const double renewal = DailyMissionData::nextRenewalTime(made);
    EXPECT_DOUBLE_EQ(renewal, 1710043199000.0);  // 2024-03-10 01:59:59 at UTC−2
    const std::tm local = engine::Clock::localTime(std::time_t(renewal / 1000));
    EXPECT_EQ(local.tm_hour, 1);
    EXPECT_EQ(local.tm_min, 59);
    engine::Clock::setTimeZone("UTC");
}

TEST_F(DailyMissionDataTest, MissionsAreRenewedOnTheTickAfterTheRenewalTime) {
    RecordingMissionObserver observer;
    missions()->addObserver(&observer);
    const double renewal = missions()->getNextRenewalTime();
    // Brings the clock exactly to the renewal time. A tick at that instant keeps the old set; the
    // tick one SECOND later replaces it.
    moveClock(renewal - wallClockNow());
    stepOneSecond();
    EXPECT_EQ(observer.newSets, 0);
    moveClockAndStep(SECOND);
    EXPECT_EQ(observer.newSets, 1);
    EXPECT_DOUBLE_EQ(missions()->getNextRenewalTime(), renewal + DAY);
    // The observer lives on this test's stack and the missions object outlives it, so it has to be
    // removed before the test returns.
    missions()->removeObserver(&observer);
}

TEST_F(DailyMissionDataTest, ExpiredStoredMissionsAreNotShown) {
    useMissions(fourKinds());
    EXPECT_EQ(missions()->getMissionByIdent(1).type, DailyMission::GET_COINS);
    DataManager::getInstance()->setDoubleForKey("DAILYMISSIONDATA_TIMESTAMP_KEY", wallClockNow() - SECOND);
    restart();
    EXPECT_GT(missions()->getNextRenewalTime(), wallClockNow());
    // The type of mission 1 is not checked, because the new draw may pick GET_COINS again.
    EXPECT_EQ(missions()->getMissionByIdent(4).type, DailyMission::COMPLETE_MISSIONS);
    EXPECT_EQ(missions()->getNumMissionsWithState(DailyMission::OPEN), 4);
}

TEST_F(DailyMissionDataTest, ClockSetBackKeepsTheMissionsUntilTheClockReachesTheirRenewal) {
    useMissions(fourKinds());
    // Sent with saving on. The 120 coins then serve as the marker that tells the old set from a
    // renewed one, which starts at 0.
    missions()->sendDailyMissionEvent(true, DailyMission::GET_COINS, 120);
    const double renewal = missions()->getNextRenewalTime();
    moveClock(-3 * DAY);
    stepOneSecond();
    EXPECT_EQ(missions()->getMissionByIdent(1).current, 120);
    EXPECT_DOUBLE_EQ(missions()->getNextRenewalTime(), renewal);
    // The stored stamp must not follow the clock backwards, or setting the clock back would change
    // when the set is renewed.
    EXPECT_DOUBLE_EQ(DataManager::getInstance()->getDoubleForKey("DAILYMISSIONDATA_TIMESTAMP_KEY"), renewal);
    // Ends two SECONDs before the moment the test began, still almost an HOUR short of the
    // renewal.
    moveClockAndStep(3 * DAY - 2 * SECOND);
    EXPECT_EQ(missions()->getMissionByIdent(1).current, 120) << "renewal not reached yet";
    moveClockAndStep(renewal - wallClockNow() + SECOND);
    EXPECT_EQ(missions()->getMissionByIdent(1).current, 0) << "renewed once the clock passed it";
}

TEST_F(DailyMissionDataTest, ProgressStopsAtTheTargetAndCountsOnlyOpenMissions) {
    useMissions(fourKinds());
    RecordingMissionObserver observer;
    missions()->addObserver(&observer);
    missions()->sendDailyMissionEvent(false, DailyMission::GET_COINS, 250);
    EXPECT_EQ(missions()->getMissionByIdent(1).current, 250);
    // 250 + 900 would be 1150, but progress is cut off at the target of 300, which also turns the
    // mission DONE.
    missions()->sendDailyMissionEvent(false, DailyMission::GET_COINS, 900);
    EXPECT_EQ(missions()->getMissionByIdent(1).current, 300);
    EXPECT_EQ(missions()->getMissionByIdent(1).state, DailyMission::DONE);
    missions()->sendDailyMissionEvent(false, DailyMission::GET_COINS, 10);
    // A negative amount is ignored, so the count neither falls below 0 nor gets announced.
    missions()->sendDailyMissionEvent(false, DailyMission::KILL_ENEMIES, -40);
    EXPECT_EQ(missions()->getMissionByIdent(2).current, 0);
    // Observers hear of changes of state, not of progress. The step from 0 to 250 and the fourth
    // mission's step from 0 to 1 both pass without a call.
    EXPECT_EQ(observer.changed.size(), 1u);
    EXPECT_EQ(missions()->getMissionByIdent(4).current, 1);
    EXPECT_EQ(questIds(), std::vector<std::string>{"GetCoins_1"});

    // Progress sent without saving lives in memory only.
    restart();
    EXPECT_EQ(missions()->getMissionByIdent(1).current, 0);
    missions()->removeObserver(&observer);
}

TEST_F(DailyMissionDataTest, ThreeDoneMissionsCompleteTheFourth) {
    useMissions(fourKinds());
    RecordingMissionObserver observer;
    missions()->addObserver(&observer);
    missions()->sendDailyMissionEvent(true, DailyMission::GET_COINS, 300);
    missions()->sendDailyMissionEvent(true, DailyMission::KILL_ENEMIES, 60);
    EXPECT_EQ(missions()->getMissionByIdent(4).state, DailyMission::OPEN);
    missions()->sendDailyMissionEvent(true, DailyMission::OPEN_CHESTS, 3);
    EXPECT_EQ(missions()->getMissionByIdent(4).state, DailyMission::DONE);
    EXPECT_EQ(missions()->getNumMissionsWithState(DailyMission::DONE), 4);
    // The fourth mission is completed while the third is still being reported, so its event comes
    // out before OpenChests_3. Observers see the same order, which is why changed[2] has ident 4.
    EXPECT_EQ(questIds(),
              (std::vector<std::string>{"GetCoins_1", "KillEnemies_2", "CompleteMissions_4", "OpenChests_3"}));
    ASSERT_EQ(observer.changed.size(), 4u);
    EXPECT_EQ(observer.changed[2].ident, 4);

    missions()->changeMissionStateToClaimed(4);
    EXPECT_EQ(observer.changed.back().state, DailyMission::CLAIMED);
    // No save is requested after claiming, so the state found after the restart was stored by the
    // claim itself.
    restart();
    EXPECT_EQ(missions()->getMissionByIdent(4).state, DailyMission::CLAIMED);
    EXPECT_EQ(missions()->getMissionByIdent(2).state, DailyMission::DONE);
    EXPECT_EQ(missions()->getNumMissionsWithState(DailyMission::CLAIMED), 1);
    missions()->removeObserver(&observer);
}

TEST_F(DailyMissionDataTest, RankMissionMatchesItsLevelHeroAndRankExactly) {
    std::vector<DailyMission> set = fourKinds();
    set[1] = mission(DailyMission::GET_RANK, 2, 1);
    useMissions(set);
    const struct {
        Rank rank;
        int hero;
        const char* world;
        const char* level;
    } misses[] = {{Rank::S, 7, "2", "3"}, {Rank::A, 6, "2", "3"}, {Rank::S, 6, "2", "4"}, {Rank::S, 6, "3", "3"}};
    // Each row differs from the mission in one respect: hero, rank, level, then world. If one of
    // those comparisons were dropped, that row would finish the mission too early.
    for (const auto& miss : misses) {
        missions()->sendDailyMissionEvent(true, DailyMission::GET_RANK, 1, miss.rank, miss.hero, miss.world,
                                          miss.level);
    }
    EXPECT_EQ(missions()->getMissionByIdent(2).state, DailyMission::OPEN);
    missions()->sendDailyMissionEvent(true, DailyMission::GET_RANK, 1, Rank::S, 6, "2", "3");
    EXPECT_EQ(missions()->getMissionByIdent(2).state, DailyMission::DONE);
    // The stored mission was built without a description, so the text naming 2-3 is made by the
    // code under test.
    EXPECT_EQ(missions()->getMissionByIdent(2).description.find("2-3") != std::string::npos, true);
}

TEST_F(DailyMissionDataTest, RankMissionPicksAHardEnoughCompletedLevel) {
    // A fresh profile: the starter hero and world 1, level 1.
    DailyMission first = missions()->createMission(DailyMission::GET_RANK, 1);
    EXPECT_EQ(first.character_id, 3);
    EXPECT_EQ(first.world, "1");
    EXPECT_EQ(first.level, "1");
    EXPECT_EQ(first.rank, Rank::S);
    EXPECT_EQ(first.target, 1);

    using Mode = morvane::LevelLoader::Info::Mode;
    morvane::PlayerData::getInstance()->getCharacterData(9)->upgradeLevel();
    testsupport::setLevelState(Mode::PRIMARY_MODE, "1", "1", 2);    // too easy for the hero
    testsupport::setLevelState(Mode::SECONDARY_MODE, "1", "1", 2);  // not a story level
    // With no story level that is hard enough, the choice falls back to 1-1, now for hero 9.
    DailyMission easy = missions()->createMission(DailyMission::GET_RANK, 2);
    EXPECT_EQ(easy.character_id, 9);
    EXPECT_EQ(easy.world + "-" + easy.level, "1-1");

    testsupport::setLevelState(Mode::PRIMARY_MODE, "2", "3", 2);
    // The draw is repeated because one result could be luck. If the easy level or the secondary
    // mode's 1-1 were admitted, it could turn up here as 1-1.
    for (int i = 0; i < 20; ++i) {
        DailyMission hard = missions()->createMission(DailyMission::GET_RANK, 2);
        EXPECT_EQ(hard.world + "-" + hard.level, "2-3");
    }
}

TEST_F(DailyMissionDataTest, LookupsOfMissingMissionsAndErase) {
    // A lookup that finds nothing returns an empty mission, recognised by ident -1, so callers
    // have to check the ident before using the rest.
    const DailyMission none = missions()->getMissionByIdent(7);
    EXPECT_EQ(none.ident, -1);
    EXPECT_EQ(none.target, 0);
    EXPECT_EQ(none.type, DailyMission::COMPLETE_MISSIONS);
    EXPECT_TRUE(none.world.empty());

    missions()->erase();
    EXPECT_TRUE(missions()->getMissions().empty());
    // The default "absent" tells a deleted key from one that holds empty text.
    EXPECT_EQ(DataManager::getInstance()->getStringForKey("DAILYMISSIONDATA_MISSIONS_KEY", "absent"), "absent");
    EXPECT_EQ(DataManager::getInstance()->getStringForKey("DAILYMISSIONDATA_TIMESTAMP_KEY", "absent"), "absent");
}

TEST_F(DailyMissionDataTest, UnreadableStoredMissionsAreRefusedWithOneLine) {
    std::vector<DailyMission> set = fourKinds();
    engine::ValueMap bad = set[0].getValueMap();
    // One bad entry refuses the whole set, including the valid second mission. Progress of 0 at
    // the end shows that 900 was not simply cut down to 300.
    bad["current"] = 900;  // above its target
    engine::ValueVector stored{bad, set[1].getValueMap()};
    DataManager::getInstance()->setValueMapForKey("DAILYMISSIONDATA_MISSIONS_KEY", {{"missions_vector", stored}});
    DataManager::getInstance()->setDoubleForKey("DAILYMISSIONDATA_TIMESTAMP_KEY", wallClockNow() + HOUR);
    testsupport::LogCapture log;
    restart();
    EXPECT_EQ(log.count("DailyMissionData"), 1u);
    EXPECT_EQ(missions()->getMissions().size(), 4u);
    EXPECT_EQ(missions()->getMissionByIdent(1).current, 0);
}
