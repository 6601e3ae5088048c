/*
 * Checks how WorldState turns a level catalogue and stored per-level records into progress: which
 * levels are locked, unlocked or completed, with what rank, and how wins, erasing, hard unlocks
 * and cloud sections change that. Levels are named by mode, world and level texts. The catalogue
 * has to be loaded first, then WorldState reads the records; a test that writes records directly
 * calls load() again to make them show. To prove that a change was saved, a test calls
 * restartProcess(), repeats the loading and reads the level again.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/TestEnvironment.h"

using morvane::LevelData;
using morvane::LevelLoader;
using morvane::LevelState;
using morvane::Rank;
using morvane::WorldState;
using Mode = morvane::LevelLoader::Info::Mode;

namespace {

// Runs against six levels: one tutorial level, story world 1 with two levels and world 2 with one,
// and challenge world 3 with two. The neighbours and counts expected in the tests follow from
// exactly this layout, so adding a level here changes them.
class WorldStateTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // Separate from SetUp() so that a test can repeat it after restartProcess(). The catalogue
    // goes first, because the defaults that load() fills in depend on a level's neighbours in it.
    static void start() {
        LevelLoader::getInstance()->loadLevels(testsupport::catalogueRoot({{"TUTORIAL_MODE", "1", "1"},
                                                                           {"PRIMARY_MODE", "1", "1"},
                                                                           {"PRIMARY_MODE", "1", "2"},
                                                                           {"PRIMARY_MODE", "2", "1"},
                                                                           {"SECONDARY_MODE", "3", "1"},
                                                                           {"SECONDARY_MODE", "3", "2"}}));
        WorldState::getInstance()->load();
    }
    static WorldState* progress() { return WorldState::getInstance(); }
    static LevelData primary(const char* world, const char* level) {
        return progress()->getLevelData(Mode::PRIMARY_MODE, world, level);
    }
    static void store(const std::string& key, const engine::ValueMap& record) {
        morvane::DataManager::getInstance()->setValueMapForKey(key, record);
    }
};

// Lives on the stack of a test and is registered by address, so it has to be taken out with
// removeObserver() before the test returns.
class HeavyChangeCounter : public morvane::WorldStateObserver {
public:
    void worldStateDidHeavyChange(WorldState*) override { ++told; }
    int told = 0;
};

TEST_F(WorldStateTest, FirstLaunchUnlocksOnlyTheFirstLevels) {
    const LevelData first = primary("1", "1");
    EXPECT_EQ(first.state, LevelState::UNLOCKED);
    // state and unlocked are two things: state is the lasting progress, while unlocked is a
    // one-shot flag that unlockedFlagUsed() clears. The first story level starts with both; the
    // first challenge level is UNLOCKED with the flag off.
    EXPECT_TRUE(first.unlocked);
    EXPECT_EQ(first.rank, Rank::NONE);
    EXPECT_EQ(primary("1", "2").state, LevelState::LOCKED);
    EXPECT_EQ(primary("2", "1").state, LevelState::LOCKED);
    const LevelData challenge = progress()->getLevelData(Mode::SECONDARY_MODE, "3", "1");
    EXPECT_EQ(challenge.state, LevelState::UNLOCKED);
    EXPECT_FALSE(challenge.unlocked);
    EXPECT_EQ(progress()->getLevelData(Mode::SECONDARY_MODE, "3", "2").state, LevelState::LOCKED);
    EXPECT_EQ(primary("9", "9"), LevelData::invalidLevel());
    EXPECT_TRUE(LevelData::invalidLevel().id.notExists());
}

TEST_F(WorldStateTest, StoredRecordsAreReadAndTheNextLevelFollows) {
    // State 2 reads back as COMPLETED and rank 1 as A. These numbers are the stored format, so
    // renumbering the enums would change the meaning of records already saved.
    store(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", "1"),
          {{"state", 2}, {"unlocked", false}, {"completed", true}, {"rank", 1}, {"rank_updated", true}});
    store(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", "2"),
          {{"state", 2}, {"unlocked", false}, {"completed", false}, {"rank", 3}, {"rank_updated", false}});
    HeavyChangeCounter counter;
    progress()->addObserver(&counter);
    progress()->load();
    EXPECT_EQ(counter.told, 1);
    progress()->removeObserver(&counter);

    EXPECT_EQ(primary("1", "1").rank, Rank::A);
    EXPECT_TRUE(primary("1", "1").completed);
    // The last level of world 1 is completed, so world 2 starts unlocked.
    EXPECT_EQ(progress()->previousLevelId(Mode::PRIMARY_MODE, "2", "1"), (LevelData::Id{Mode::PRIMARY_MODE, "1", "2"}));
    EXPECT_EQ(primary("2", "1").state, LevelState::UNLOCKED);

    // Clears the flag in the saved record as well but leaves the state alone, so after the restart
    // the level is still COMPLETED with its flag off.
    progress()->completedFlagUsed(Mode::PRIMARY_MODE, "1", "1");
    testsupport::restartProcess();
    start();
    EXPECT_FALSE(primary("1", "1").completed);
    EXPECT_EQ(primary("1", "1").state, LevelState::COMPLETED);
}

TEST_F(WorldStateTest, UnreadableStoredRecordReadsAsTheDefault) {
    // 7 is not a valid state. The record is replaced by the level's default, which for the first
    // story level is UNLOCKED, and is reported once.
    store(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", "1"), {{"state", 7}});
    testsupport::LogCapture log;
    progress()->load();
    EXPECT_EQ(primary("1", "1").state, LevelState::UNLOCKED);
    EXPECT_EQ(log.count("unreadable record"), 1u);
}

TEST_F(WorldStateTest, CloudSectionReadsBackEqualAndBadOnesAreRefused) {
    engine::ValueMap section = progress()->getCloudDictionary();
    EXPECT_EQ(section.size(), 6u);
    const std::string second = WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", "2");
    section[second] =
        engine::ValueMap{{"state", 2}, {"unlocked", false}, {"completed", true}, {"rank", 0}, {"rank_updated", true}};
    progress()->loadCloudDictionary(section);
    // Level 2-1 is LOCKED in this section although 1-2 is now completed, and it has to come back
    // LOCKED: a record present in a section is taken as it stands, without applying the unlock
    // rule for defaults on top.
    EXPECT_EQ(progress()->getCloudDictionary(), section);
    testsupport::restartProcess();
    start();
    EXPECT_EQ(progress()->getCloudDictionary(), section);

    // Three kinds of bad entry: a text where a record map belongs, a rank of 9, and a state given
    // as text instead of a number. After each one, progress must still equal the good section.
    for (const engine::Value& bad : {engine::Value("completed"), engine::Value(engine::ValueMap{{"rank", 9}}),
                                     engine::Value(engine::ValueMap{{"state", "2"}})}) {
        engine::ValueMap spoilt = section;
        spoilt[WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", "1")] = bad;
        testsupport::LogCapture log;
        progress()->loadCloudDictionary(spoilt);
        EXPECT_EQ(log.count("cloud progress refused"), 1u);
        EXPECT_EQ(progress()->getCloudDictionary(), section);
    }
}

TEST_F(WorldStateTest, ChallengeWorldsBelongToHeroes) {
    // Heroes 3 to 14 own one challenge world each, in no numeric order, so neither id can be
    // worked out from the other by an offset: world "3" belongs to hero 4 and world "4" to hero 6.
    const std::pair<int, const char*> table[] = {{3, "1"},  {7, "2"},  {4, "3"},  {6, "4"},  {9, "5"},  {12, "6"},
                                                 {10, "7"}, {13, "8"}, {11, "9"}, {8, "10"}, {5, "11"}, {14, "12"}};
    for (const auto& [hero, world] : table) {
        EXPECT_EQ(WorldState::getCharacterForSecondaryWorldId(world), hero) << world;
        EXPECT_EQ(WorldState::getSecondaryWorldIdForCharacter(hero), world) << hero;
    }
    EXPECT_EQ(WorldState::getCharacterForSecondaryWorldId("13"), 0);
    EXPECT_EQ(WorldState::getSecondaryWorldIdForCharacter(15), "");
}

}  // namespace

TEST_F(WorldStateTest, CountsCompletedStoryAndChallengeLevels) {
    EXPECT_EQ(progress()->getNumPrimaryLevelsCompleted(), 0);
    EXPECT_EQ(progress()->getNumPrimaryWorldsCompleted(), 0);
    // The state says completed while the completed flag is off: the counts go by state, since the
    // flag is cleared once it has been used.
    const engine::ValueMap completed{
        {"state", 2}, {"unlocked", false}, {"completed", false}, {"rank", 1}, {"rank_updated", false}};
    store(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", "1"), completed);
    store(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "2", "1"), completed);
    store(WorldState::levelStoredKey(Mode::TUTORIAL_MODE, "1", "1"), completed);
    store(WorldState::levelStoredKey(Mode::SECONDARY_MODE, "3", "2"), completed);
    progress()->load();
    // 1-1 and 2-1 count; the tutorial level does not. World 2 has a single level and is finished
    // with it.
    EXPECT_EQ(progress()->getNumPrimaryLevelsCompleted(), 2);
    EXPECT_EQ(progress()->getNumPrimaryWorldsCompleted(), 1) << "world 1 still has a level to clear";
    // World "3" of the challenge mode belongs to hero 4.
    EXPECT_EQ(progress()->getNumSecondaryLevelsCompleted(4), 1);
    EXPECT_EQ(progress()->getNumSecondaryLevelsCompleted(3), 0);
    EXPECT_EQ(progress()->getNumSecondaryLevelsCompleted(99), 0);
}
namespace {

LevelData::Id id(Mode mode, const char* world, const char* level) { return {mode, world, level}; }

TEST_F(WorldStateTest, WinningUnlocksTheNextLevelAndKeepsTheBestRank) {
    // The result is true when the level is completed for the first time and false for a replay,
    // even one that improves the rank.
    EXPECT_TRUE(progress()->update(Mode::PRIMARY_MODE, "1", "1", LevelState::COMPLETED, Rank::B));
    LevelData first = primary("1", "1");
    EXPECT_EQ(first.state, LevelState::COMPLETED);
    EXPECT_TRUE(first.completed);
    EXPECT_FALSE(first.unlocked);
    EXPECT_EQ(first.rank, Rank::B);
    EXPECT_TRUE(first.rankUpdated);
    const LevelData second = primary("1", "2");
    EXPECT_EQ(second.state, LevelState::UNLOCKED);
    EXPECT_TRUE(second.unlocked);
    EXPECT_EQ(second.rank, Rank::NONE);
    EXPECT_FALSE(second.rankUpdated);

    const struct {
        Rank rank;
        Rank best;
    } replays[] = {{Rank::S, Rank::S}, {Rank::C, Rank::S}, {Rank::A, Rank::S}};
    for (const auto& replay : replays) {
        // Clears the mark left by the previous update, so the check below sees only what this
        // replay did. Starting from B, the S improves the rank; C and A then leave S in place and
        // the flag off.
        progress()->rankUpdatedFlagUsed(Mode::PRIMARY_MODE, "1", "1");
        EXPECT_FALSE(progress()->update(Mode::PRIMARY_MODE, "1", "1", LevelState::COMPLETED, replay.rank));
        first = primary("1", "1");
        EXPECT_EQ(first.rank, replay.best);
        // Holds for these rows because S comes once: there, rank equal to best means a new best. A
        // second S row would expect the flag although nothing improved.
        EXPECT_EQ(first.rankUpdated, replay.rank == replay.best);
        EXPECT_FALSE(first.completed);
    }

    testsupport::restartProcess();
    start();
    EXPECT_EQ(primary("1", "1").rank, Rank::S);
    EXPECT_EQ(primary("1", "2").state, LevelState::UNLOCKED);
    EXPECT_EQ(primary("2", "1").state, LevelState::LOCKED);
}

TEST_F(WorldStateTest, TheUnlockChainCrossesStoryWorldsAndEndsWithAChallengeWorld) {
    progress()->update(Mode::PRIMARY_MODE, "1", "1", LevelState::COMPLETED, Rank::A);
    EXPECT_EQ(progress()->getPrimaryCurrentLevelData().id, id(Mode::PRIMARY_MODE, "1", "2"));
    progress()->update(Mode::PRIMARY_MODE, "1", "2", LevelState::COMPLETED, Rank::A);
    EXPECT_EQ(primary("2", "1").state, LevelState::UNLOCKED);
    EXPECT_EQ(progress()->getPrimaryCurrentLevelData().id, id(Mode::PRIMARY_MODE, "2", "1"));
    // Started before the last story win, so it shows that running out of levels, in the story or
    // in a challenge world, is a normal end and logs nothing.
    testsupport::LogCapture log;
    // The story's next world does not exist: nothing more to unlock.
    EXPECT_TRUE(progress()->update(Mode::PRIMARY_MODE, "2", "1", LevelState::COMPLETED, Rank::A));
    EXPECT_EQ(progress()->getPrimaryCurrentLevelData(), LevelData::invalidLevel());
    EXPECT_TRUE(progress()->update(Mode::SECONDARY_MODE, "3", "1", LevelState::COMPLETED, Rank::C));
    EXPECT_EQ(progress()->getLevelData(Mode::SECONDARY_MODE, "3", "2").state, LevelState::UNLOCKED);
    EXPECT_TRUE(progress()->update(Mode::SECONDARY_MODE, "3", "2", LevelState::COMPLETED, Rank::C));
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(progress()->getNumPrimaryLevelsCompleted(), 3);
    EXPECT_EQ(progress()->getNumPrimaryWorldsCompleted(), 2);
    EXPECT_EQ(progress()->getNumSecondaryLevelsCompleted(4), 2);  // hero 4 owns challenge world "3"
    EXPECT_EQ(progress()->getNumSecondaryLevelsCompleted(3), 0);
    EXPECT_EQ(progress()->getNumSecondaryLevelsCompleted(99), 0);
}

// Neighbours are worked out from the ids and the size of a world, and the result need not exist:
// after 2-1 comes 3-1, though the catalogue has no story world 3. Story levels cross from one
// world to the next; a challenge world has nothing before its first level or after its last.
TEST_F(WorldStateTest, NeighboursOfALevel) {
    const struct {
        LevelData::Id level;
        LevelData::Id previous;
        LevelData::Id next;
    } table[] = {
        {id(Mode::PRIMARY_MODE, "1", "1"), LevelData::Id::NOT_EXISTS, id(Mode::PRIMARY_MODE, "1", "2")},
        {id(Mode::PRIMARY_MODE, "1", "2"), id(Mode::PRIMARY_MODE, "1", "1"), id(Mode::PRIMARY_MODE, "2", "1")},
        {id(Mode::PRIMARY_MODE, "2", "1"), id(Mode::PRIMARY_MODE, "1", "2"), id(Mode::PRIMARY_MODE, "3", "1")},
        {id(Mode::SECONDARY_MODE, "3", "1"), LevelData::Id::NOT_EXISTS, id(Mode::SECONDARY_MODE, "3", "2")},
        {id(Mode::SECONDARY_MODE, "3", "2"), id(Mode::SECONDARY_MODE, "3", "1"), LevelData::Id::NOT_EXISTS},
        {id(Mode::TUTORIAL_MODE, "1", "1"), LevelData::Id::NOT_EXISTS, LevelData::Id::NOT_EXISTS},
        // Ids are decimal texts: only the leading digits count, and the largest id has a next one.
        {id(Mode::PRIMARY_MODE, "1", "1e1"), LevelData::Id::NOT_EXISTS, id(Mode::PRIMARY_MODE, "1", "2")},
        {id(Mode::PRIMARY_MODE, "2147483647", "2147483647"), id(Mode::PRIMARY_MODE, "2147483647", "2147483646"),
         id(Mode::PRIMARY_MODE, "2147483648", "1")},
    };
    // "1e1" reads as 1, so it has no previous level and 1-2 comes next. World 2147483647 has no
    // further level, so the next is level 1 of world 2147483648, a number that no longer fits a
    // signed 32-bit int.
    for (const auto& row : table) {
        const LevelData::Id& level = row.level;
        EXPECT_EQ(progress()->previousLevelId(level.mode, level.world, level.level), row.previous) << level.level;
        EXPECT_EQ(progress()->nextLevelId(level.mode, level.world, level.level), row.next) << level.level;
    }
}

TEST_F(WorldStateTest, AResultForALevelOutsideTheCatalogueWritesNothing) {
    testsupport::LogCapture log;
    EXPECT_FALSE(progress()->update(Mode::PRIMARY_MODE, "9", "9", LevelState::COMPLETED, Rank::S));
    EXPECT_EQ(log.count("no result recorded"), 1u);
    // The store is checked directly, because getLevelData() gives invalidLevel() for 9-9 whether
    // or not a record was written.
    EXPECT_TRUE(morvane::DataManager::getInstance()
                    ->getValueMapForKey(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "9", "9"))
                    .empty());
    EXPECT_EQ(primary("9", "9"), LevelData::invalidLevel());
}

TEST_F(WorldStateTest, OneShotFlagsAreClearedOneByOneAndSaved) {
    progress()->update(Mode::PRIMARY_MODE, "1", "1", LevelState::COMPLETED, Rank::A);
    // Each call clears one flag of one level. The completed flag stays on until after the restart,
    // which shows that saving the other two did not touch it.
    progress()->unlockedFlagUsed(Mode::PRIMARY_MODE, "1", "2");
    progress()->rankUpdatedFlagUsed(Mode::PRIMARY_MODE, "1", "1");
    testsupport::restartProcess();
    start();
    EXPECT_FALSE(primary("1", "2").unlocked);
    EXPECT_FALSE(primary("1", "1").rankUpdated);
    EXPECT_TRUE(primary("1", "1").completed);
    progress()->completedFlagUsed(Mode::PRIMARY_MODE, "1", "1");
    EXPECT_FALSE(primary("1", "1").completed);
    progress()->unlockedFlagUsed(Mode::PRIMARY_MODE, "9", "9");  // no such level: nothing happens
    EXPECT_EQ(primary("9", "9"), LevelData::invalidLevel());
}

TEST_F(WorldStateTest, EraseForgetsEveryRecordAndTellsTheObservers) {
    progress()->update(Mode::PRIMARY_MODE, "1", "1", LevelState::COMPLETED, Rank::S);
    progress()->update(Mode::SECONDARY_MODE, "3", "1", LevelState::COMPLETED, Rank::S);
    HeavyChangeCounter counter;
    progress()->addObserver(&counter);
    progress()->erase();
    progress()->removeObserver(&counter);
    EXPECT_EQ(counter.told, 1);
    // The level goes back to its default, not to an empty value: 1-1 is open again, while 1-2 and
    // challenge level 3-2, which the two wins had opened, are locked.
    EXPECT_EQ(primary("1", "1"), progress()->defaultLevelData(Mode::PRIMARY_MODE, "1", "1"));
    EXPECT_EQ(primary("1", "2").state, LevelState::LOCKED);
    EXPECT_EQ(progress()->getLevelData(Mode::SECONDARY_MODE, "3", "2").state, LevelState::LOCKED);
    for (const char* level : {"1", "2"}) {
        EXPECT_TRUE(morvane::DataManager::getInstance()
                        ->getValueMapForKey(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", level))
                        .empty());
    }
    testsupport::restartProcess();
    start();
    EXPECT_EQ(primary("1", "1").state, LevelState::UNLOCKED);
    EXPECT_EQ(primary("1", "1").rank, Rank::NONE);
}

TEST_F(WorldStateTest, EraseOfOneLevelLocksItAndDropsItsRecord) {
    progress()->update(Mode::PRIMARY_MODE, "1", "1", LevelState::COMPLETED, Rank::S);
    progress()->eraseLevelData(Mode::PRIMARY_MODE, "1", "1");
    // The expected value has nothing but its id set. This differs from erase(), which brings back
    // defaultLevelData(): a single erased level is not opened again, even when it is the first
    // one.
    LevelData erased;
    erased.id = id(Mode::PRIMARY_MODE, "1", "1");
    EXPECT_EQ(primary("1", "1"), erased);
    EXPECT_TRUE(morvane::DataManager::getInstance()
                    ->getValueMapForKey(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", "1"))
                    .empty());
}

TEST_F(WorldStateTest, HardUnlockCompletesEverythingUpToTheLevel) {
    HeavyChangeCounter counter;
    progress()->addObserver(&counter);
    // 1-1 has not been played, yet it is completed too, and levels finished this way get rank C.
    // The observers are told once, however many levels the call changes.
    EXPECT_TRUE(progress()->hardUnlock(Mode::PRIMARY_MODE, "1", "2"));
    EXPECT_EQ(counter.told, 1);
    for (const char* level : {"1", "2"}) {
        EXPECT_EQ(primary("1", level).state, LevelState::COMPLETED) << level;
        EXPECT_EQ(primary("1", level).rank, Rank::C) << level;
    }
    EXPECT_EQ(primary("2", "1").state, LevelState::UNLOCKED);
    // False means nothing changed: 1-1 is already completed, and 7-7 is not in the catalogue. The
    // observers are not told in either case.
    EXPECT_FALSE(progress()->hardUnlock(Mode::PRIMARY_MODE, "1", "1"));
    EXPECT_FALSE(progress()->hardUnlock(Mode::PRIMARY_MODE, "7", "7"));
    EXPECT_EQ(counter.told, 1);

    EXPECT_TRUE(progress()->hardUnlock(Mode::SECONDARY_MODE, "3", "1"));
    EXPECT_EQ(progress()->getLevelData(Mode::SECONDARY_MODE, "3", "1").state, LevelState::COMPLETED);
    EXPECT_EQ(progress()->getLevelData(Mode::SECONDARY_MODE, "3", "2").state, LevelState::UNLOCKED);
    EXPECT_EQ(primary("2", "1").state, LevelState::UNLOCKED);
    progress()->removeObserver(&counter);
}

TEST_F(WorldStateTest, ObserversAreToldOncePerRegistrationAndNotForACloudSection) {
    HeavyChangeCounter twice;
    HeavyChangeCounter once;
    progress()->addObserver(&twice);
    // Registrations are not merged, so this counter is told twice per load. A single
    // removeObserver() takes out both: the load after it leaves the count at 2.
    progress()->addObserver(&twice);
    progress()->addObserver(&once);
    progress()->load();
    EXPECT_EQ(twice.told, 2);
    EXPECT_EQ(once.told, 1);
    progress()->loadCloudDictionary(progress()->getCloudDictionary());
    EXPECT_EQ(once.told, 1);
    progress()->removeObserver(&twice);
    progress()->load();
    EXPECT_EQ(twice.told, 2);
    EXPECT_EQ(once.told, 2);
    progress()->removeObserver(&once);
}

// A level's default depends only on what is stored, not on where its previous level stands in the
// catalogue.
TEST(WorldStateDefaults, APreviousLevelListedLaterStillUnlocksTheLevel) {
    // World 2 is listed before world 1, so in catalogue order 2-1 comes up before its previous
    // level 1-2. Its default has to follow the stored record of 1-2, not what has been read so
    // far.
    LevelLoader::getInstance()->loadLevels(testsupport::catalogueRoot(
        {{"PRIMARY_MODE", "2", "1"}, {"PRIMARY_MODE", "1", "1"}, {"PRIMARY_MODE", "1", "2"}}));
    const engine::ValueMap completed = {
        {"state", 2}, {"unlocked", false}, {"completed", false}, {"rank", 2}, {"rank_updated", false}};
    for (const char* level : {"1", "2"}) {
        morvane::DataManager::getInstance()->setValueMapForKey(
            WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", level), completed);
    }
    WorldState::getInstance()->load();
    EXPECT_EQ(WorldState::getInstance()->getLevelData(Mode::PRIMARY_MODE, "2", "1").state, LevelState::UNLOCKED);

    // The section holds only the two levels of world 1, so 2-1 gets a default, worked out from the
    // section's own records. erase() comes before it is loaded, so that the completions stored
    // above cannot be what opens 2-1.
    engine::ValueMap section;
    for (const char* level : {"1", "2"})
        section[WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", level)] = completed;
    WorldState::getInstance()->erase();
    WorldState::getInstance()->loadCloudDictionary(section);
    EXPECT_EQ(WorldState::getInstance()->getLevelData(Mode::PRIMARY_MODE, "2", "1").state, LevelState::UNLOCKED);
}

TEST(WorldStateDefaults, TheSameNumbersInTwoModesAreTwoLevels) {
    LevelLoader::getInstance()->loadLevels(
        testsupport::catalogueRoot({{"PRIMARY_MODE", "1", "1"}, {"SECONDARY_MODE", "1", "1"}}));
    WorldState::getInstance()->load();
    WorldState::getInstance()->update(Mode::PRIMARY_MODE, "1", "1", LevelState::COMPLETED, Rank::S);
    EXPECT_EQ(WorldState::getInstance()->getLevelData(Mode::SECONDARY_MODE, "1", "1").state, LevelState::UNLOCKED);
    EXPECT_EQ(WorldState::getInstance()->getLevelData(Mode::SECONDARY_MODE, "1", "1").rank, Rank::NONE);
    // The mode is part of the key, here as 2, ahead of world and level. Records are found by this
    // text, so another format would leave saved ones unread.
    EXPECT_EQ(WorldState::levelStoredKey(Mode::SECONDARY_MODE, "1", "1"), "WORLDSTATE_2 - 1 - 1");
}

}  // namespace
