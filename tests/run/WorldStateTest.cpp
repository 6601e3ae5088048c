#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "tests/run/LevelCatalogueTestData.h"
#include "tests/support/TestEnvironment.h"

using morvane::LevelData;
using morvane::LevelLoader;
using morvane::LevelState;
using morvane::Rank;
using morvane::WorldState;
using Mode = morvane::LevelLoader::Info::Mode;

namespace {

class WorldStateTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    static void start() {
        LevelLoader::getInstance()->loadLevels(runtest::catalogueRoot({{"TUTORIAL_MODE", "1", "1"},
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

class HeavyChangeCounter : public morvane::WorldStateObserver {
public:
    void worldStateDidHeavyChange(WorldState*) override { ++told; }
    int told = 0;
};

TEST_F(WorldStateTest, FirstLaunchUnlocksOnlyTheFirstLevels) {
    const LevelData first = primary("1", "1");
    EXPECT_EQ(first.state, LevelState::UNLOCKED);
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
    EXPECT_EQ(progress()->previousLevelId(Mode::PRIMARY_MODE, "2", "1"),
              (LevelData::Id{Mode::PRIMARY_MODE, "1", "2"}));
    EXPECT_EQ(primary("2", "1").state, LevelState::UNLOCKED);

    progress()->completedFlagUsed(Mode::PRIMARY_MODE, "1", "1");
    testsupport::restartProcess();
    start();
    EXPECT_FALSE(primary("1", "1").completed);
    EXPECT_EQ(primary("1", "1").state, LevelState::COMPLETED);
}

TEST_F(WorldStateTest, UnreadableStoredRecordReadsAsTheDefault) {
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
    section[second] = engine::ValueMap{
        {"state", 2}, {"unlocked", false}, {"completed", true}, {"rank", 0}, {"rank_updated", true}};
    progress()->loadCloudDictionary(section);
    EXPECT_EQ(progress()->getCloudDictionary(), section);
    testsupport::restartProcess();
    start();
    EXPECT_EQ(progress()->getCloudDictionary(), section);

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
    const std::pair<int, const char*> table[] = {{3, "1"},  {7, "2"},  {4, "3"},  {6, "4"},
                                                 {9, "5"},  {12, "6"}, {10, "7"}, {13, "8"},
                                                 {11, "9"}, {8, "10"}, {5, "11"}, {14, "12"}};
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
    const engine::ValueMap completed{{"state", 2}, {"unlocked", false}, {"completed", false}, {"rank", 1},
                                     {"rank_updated", false}};
    store(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "1", "1"), completed);
    store(WorldState::levelStoredKey(Mode::PRIMARY_MODE, "2", "1"), completed);
    store(WorldState::levelStoredKey(Mode::TUTORIAL_MODE, "1", "1"), completed);
    store(WorldState::levelStoredKey(Mode::SECONDARY_MODE, "3", "2"), completed);
    progress()->load();
    EXPECT_EQ(progress()->getNumPrimaryLevelsCompleted(), 2);
    EXPECT_EQ(progress()->getNumPrimaryWorldsCompleted(), 1) << "world 1 still has a level to clear";
    // World "3" of the challenge mode belongs to hero 4.
    EXPECT_EQ(progress()->getNumSecondaryLevelsCompleted(4), 1);
    EXPECT_EQ(progress()->getNumSecondaryLevelsCompleted(3), 0);
    EXPECT_EQ(progress()->getNumSecondaryLevelsCompleted(99), 0);
}
