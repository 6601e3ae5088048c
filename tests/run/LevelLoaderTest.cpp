#include <gtest/gtest.h>

#include <set>

#include "data/Card.h"
#include "data/VersionManager.h"
#include "engine/io/FileUtils.h"
#include "host/JavaSideStandIn.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "stages/StageLoader.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/TestEnvironment.h"

using morvane::LevelLoader;
using Mode = morvane::LevelLoader::Info::Mode;

namespace {

std::vector<std::string> names(const std::vector<LevelLoader::Info>& levels) {
    std::vector<std::string> found;
    for (const auto& info : levels) found.push_back(info.world + "-" + info.name);
    return found;
}

TEST(LevelLoaderTest, FilesLevelsByModeAndWorldInFileOrder) {
    engine::ValueMap root = testsupport::catalogueRoot({{"PRIMARY_MODE", "2", "1"},
                                                        {"PRIMARY_MODE", "1", "1"},
                                                        {"SECONDARY_MODE", "1", "1"},
                                                        {"PRIMARY_MODE", "2", "2"},
                                                        {"SOMETHING", "1", "1"}});
    engine::ValueMap& first = root["levels"].asValueVector()[0].asValueMap();
    first["strength_required"] = 12;
    first["flying"] = true;
    LevelLoader* catalogue = LevelLoader::getInstance();
    catalogue->loadLevels(root);

    EXPECT_EQ(names(catalogue->getLevels()), (std::vector<std::string>{"2-1", "1-1", "1-1", "2-2", "1-1"}));
    EXPECT_EQ(names(catalogue->getLevelsWithModeAndWorld(Mode::PRIMARY_MODE, "2")),
              (std::vector<std::string>{"2-1", "2-2"}));
    EXPECT_TRUE(catalogue->getLevelsWithModeAndWorld(Mode::PRIMARY_MODE, "3").empty());
    EXPECT_EQ(catalogue->getWorldIdsWithMode(Mode::PRIMARY_MODE), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(catalogue->getWorldIdsWithMode(Mode::TUTORIAL_MODE), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(catalogue->getWorldIdsWithMode(Mode::TOURNAMENT_MODE).empty());

    const LevelLoader::Info info = catalogue->getLevelInfoWithLevel(Mode::PRIMARY_MODE, "2", "1");
    EXPECT_EQ(info.strengthRequired, 12);
    EXPECT_TRUE(info.flying);
    const LevelLoader::Info missing = catalogue->getLevelInfoWithLevel(Mode::PRIMARY_MODE, "9", "9");
    EXPECT_EQ(missing.world, "");
    EXPECT_EQ(missing.mode, Mode::TUTORIAL_MODE);
}

TEST(LevelLoaderTest, LaterLevelWithTheSameKeyWinsTheLookup) {
    engine::ValueMap root = testsupport::catalogueRoot({{"PRIMARY_MODE", "1", "1"}, {"PRIMARY_MODE", "1", "1"}});
    root["levels"].asValueVector()[1].asValueMap()["strength"] = 5;
    LevelLoader::getInstance()->loadLevels(root);
    EXPECT_EQ(LevelLoader::getInstance()->getLevelInfoWithLevel(Mode::PRIMARY_MODE, "1", "1").strength, 5);
    EXPECT_EQ(LevelLoader::getInstance()->getLevels().size(), 2u);
}

TEST(LevelLoaderTest, EntriesWithoutWorldOrNameAreSkipped) {
    engine::ValueMap root = testsupport::catalogueRoot({{"PRIMARY_MODE", "1", "1"}});
    root["levels"].asValueVector().emplace_back(engine::ValueMap{{"world", 1}, {"name", "2"}});
    root["levels"].asValueVector().emplace_back("not a level");
    testsupport::LogCapture log;
    LevelLoader::getInstance()->loadLevels(root);
    EXPECT_EQ(LevelLoader::getInstance()->getLevels().size(), 1u);
    EXPECT_EQ(log.count("skipped"), 2u);
}

TEST(LevelLoaderTest, KeysAndModeNames) {
    EXPECT_EQ(LevelLoader::levelKey(Mode::PRIMARY_MODE, "1", "7"), "1 - 1 - 7");
    EXPECT_EQ(LevelLoader::getModeWorldKey(Mode::SECONDARY_MODE, "4"), "2 - 4");
    EXPECT_EQ(LevelLoader::getModeFromName("TOURNAMENT_MODE"), Mode::TOURNAMENT_MODE);
    EXPECT_EQ(LevelLoader::getModeFromName("primary_mode"), Mode::TUTORIAL_MODE);
}

}  // namespace

namespace {

using morvane::AEClassification;
using morvane::GameMission;
using morvane::MiniMission;
using Info = LevelLoader::Info;
using SpawnInfo = LevelLoader::SpawnInfo;

engine::ValueMap fixtureLevels() {
    return engine::FileUtils::getInstance()->getValueMapFromFile(testsupport::fixturePath("levels/levels.plist"));
}

class LevelCatalogueTest : public ::testing::Test {
protected:
    static LevelLoader* catalogue() { return LevelLoader::getInstance(); }
    static Info level(Mode mode, const char* world, const char* name) {
        return catalogue()->getLevelInfoWithLevel(mode, world, name);
    }
    // A first installation of `version`, as the version history records it.
    static void firstInstall(const std::string& version) {
        host::JavaSideSettings settings = testsupport::javaSide().settings();
        settings.buildVersion = version;
        testsupport::javaSide().setSettings(settings);
        morvane::VersionManager::getInstance()->load();
    }
};

TEST_F(LevelCatalogueTest, FixtureLevelsReadIntoTheirDefinitions) {
    testsupport::LogCapture log;
    catalogue()->loadLevels(fixtureLevels());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_EQ(catalogue()->getLevels().size(), 6u);

    const Info story = level(Mode::PRIMARY_MODE, "1", "1");
    EXPECT_EQ(story.stage, "stage01");
    EXPECT_FALSE(story.flying);
    EXPECT_EQ((std::vector<int>{story.strength, story.toughness, story.dexterity, story.strengthRequired,
                                story.toughnessRequired, story.dexterityRequired, story.xp}),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 100}));
    EXPECT_EQ(story.missionType, GameMission::KILL_ENEMIES);
    EXPECT_EQ(story.missionTarget, 3);
    EXPECT_EQ(story.rewards, (std::vector<std::string>{"CHARACTER_C1_01", "MATERIAL_SHARED_01", "CHARACTER_C2_02"}));
    EXPECT_EQ(story.guaranteedReward, "CHARACTER_C1_01");
    EXPECT_EQ(story.miniMissions,
              (std::vector<LevelLoader::MiniMissionInfo>{
                  {MiniMission::DO_JUMPS, 2}, {MiniMission::RECEIVED_HITS, 3}, {MiniMission::COLLECT_COINS, 5}}));
    EXPECT_EQ(story.spawnInfoEnemies.at(AEClassification::NONE),
              (std::vector<SpawnInfo>{{16, 0.75f, 40.0f}, {17, 0.25f, 50.5f}}));
    EXPECT_EQ(story.spawnInfoEnemies.at(16), (std::vector<SpawnInfo>{{16, 1.0f, 40.0f}}));
    EXPECT_EQ(story.spawnInfoCollectibles.at(AEClassification::NONE), (std::vector<SpawnInfo>{{48, 0.1f, 100.0f}}));
    EXPECT_TRUE(story.spawnInfoObstacles.empty());
    EXPECT_EQ(story.maxCollectibles, (LevelLoader::MaxTable{{48, 1}}));
    EXPECT_EQ(story.collectibleTypes, (std::vector<int>{48}));

    const Info tutorial = level(Mode::TUTORIAL_MODE, "1", "1");
    EXPECT_EQ(tutorial.stage, "stage04");
    EXPECT_EQ(tutorial.missionType, GameMission::TUTORIAL);
    EXPECT_EQ(tutorial.otherTypes, (std::vector<int>{65}));
    EXPECT_EQ(tutorial.rewards, (std::vector<std::string>{"NONE", "NONE", "NONE"}));

    const Info boss = level(Mode::PRIMARY_MODE, "1", "7");
    EXPECT_EQ(boss.stage, "stage06");
    EXPECT_EQ(boss.missionType, GameMission::KILL_BOSS_DRAGON_ALTERNATE);
    EXPECT_EQ(boss.enemyTypes, (std::vector<int>{34}));
    EXPECT_EQ(boss.spawnInfoEnemies.at(AEClassification::NONE), (std::vector<SpawnInfo>{{34, 1.0f, 50.0f}}));

    const Info flying = level(Mode::PRIMARY_MODE, "2", "1");
    EXPECT_TRUE(flying.flying);
    EXPECT_EQ(flying.stage, "stage08_clouds");
    EXPECT_EQ(flying.missionType, GameMission::COLLECT);

    EXPECT_EQ(level(Mode::SECONDARY_MODE, "1", "1").obstacleTypes, (std::vector<int>{59}));
    EXPECT_EQ(level(Mode::SECONDARY_MODE, "1", "1").missionType, GameMission::SURVIVE);
    EXPECT_EQ(level(Mode::TOURNAMENT_MODE, "medium", "1").stage, "stage02");
    EXPECT_EQ(catalogue()->getWorldIdsWithMode(Mode::TOURNAMENT_MODE), (std::vector<std::string>{"medium"}));
}

// The spawn picker draws from the type lists and the ground generator walks the links in order, so
// both keep the order of the file.
TEST_F(LevelCatalogueTest, TypeListsAndLinksKeepTheFileOrder) {
    catalogue()->loadLevels(fixtureLevels());
    const Info story = level(Mode::PRIMARY_MODE, "1", "1");
    EXPECT_EQ(story.maxEnemies, (LevelLoader::MaxTable{{16, 2}, {21, 0}, {15, -1}, {17, 1}}));
    EXPECT_EQ(story.enemyTypes, (std::vector<int>{16, 17}));
    EXPECT_EQ(story.linkableInfo.at(1), (std::vector<LevelLoader::LinkableInfo>{{1, 0.75f}, {0, 0.25f}}));
    EXPECT_EQ(story.linkableInfo.at(0), (std::vector<LevelLoader::LinkableInfo>{{1, 1.0f}}));
    const Info boss = level(Mode::PRIMARY_MODE, "1", "7");
    EXPECT_EQ(boss.linkableInfo.at(0), (std::vector<LevelLoader::LinkableInfo>{{1, 0.5f}, {2, 0.5f}}));
    EXPECT_EQ(boss.linkableInfo.at(1000), (std::vector<LevelLoader::LinkableInfo>{{2, 1.0f}}));
}

TEST_F(LevelCatalogueTest, StageAndTypeNames) {
    const char* stages[] = {"MOUNTAINS",       "ROOFS",        "DESERT",       "DOJO_DAY",
                            "MOUNTAINS_NIGHT", "ROOFS_SUNSET", "DESERT_NIGHT", "DOJO"};
    for (int n = 0; n < 8; ++n) {
        const std::string key = "stage0" + std::to_string(n + 1);
        EXPECT_EQ(LevelLoader::getStageFromName(stages[n], false), key);
        EXPECT_EQ(LevelLoader::getStageFromName(stages[n], true), key + "_clouds");
        EXPECT_EQ(LevelLoader::getTypeFromName("BOSS", key), 29 + n) << key;
        EXPECT_EQ(LevelLoader::getTypeFromName("BOSS", key + "_clouds"), 29 + n) << key;
    }
    for (const char* name : {"", "mountains", "DOJO_NIGHT", "stage01"}) {
        EXPECT_EQ(LevelLoader::getStageFromName(name, false), "") << name;
    }
    const std::pair<const char*, int> types[] = {
        {"BIRDO", 15},         {"SWORDMAN", 16},  {"SPEARMAN", 17},   {"BIRDMAN", 18},     {"SPEARJUMPER", 19},
        {"ARMOURED", 20},      {"ARCHER", 21},    {"MUSKETEER", 22},  {"WIZARD", 23},      {"BOMBER", 24},
        {"BIG", 25},           {"KITERIDER", 26}, {"KITEBOMBER", 27}, {"KITESLASHER", 28}, {"LIFE", 48},
        {"BURST_LIFE", 49},    {"BIRD", 50},      {"POWER_BIG", 52},  {"BOX", 59},         {"VESSEL", 63},
        {"POISON_VESSEL", 64}, {"DUMMY", 65},     {"START", 0},       {"COIN", 0},         {"swordman", 0},
    };
    for (const auto& [name, type] : types) EXPECT_EQ(LevelLoader::getTypeFromName(name, "stage01"), type) << name;
    EXPECT_EQ(LevelLoader::getTypeFromName("BOSS", ""), 0);
}

TEST_F(LevelCatalogueTest, SecondStarterVariantTradesTheHeroRewardsOfStoryLevels) {
    catalogue()->loadLevels(fixtureLevels());
    EXPECT_EQ(level(Mode::PRIMARY_MODE, "1", "7").guaranteedReward, "CHARACTER_C2_02");

    firstInstall("1.4.0");
    catalogue()->loadLevels(fixtureLevels());
    const Info first = level(Mode::PRIMARY_MODE, "1", "1");
    EXPECT_EQ(first.rewards, (std::vector<std::string>{"CHARACTER_C2_02", "MATERIAL_SHARED_01", "CHARACTER_C1_01"}));
    EXPECT_EQ(first.guaranteedReward, "CHARACTER_C2_02");
    const Info seventh = level(Mode::PRIMARY_MODE, "1", "7");
    EXPECT_EQ(seventh.rewards, (std::vector<std::string>{"CHARACTER_C1_01", "CHARACTER_C2_02", "NONE"}));
    EXPECT_EQ(seventh.guaranteedReward, morvane::Card::getDictionaryId(70));
    // Only story levels trade.
    EXPECT_EQ(level(Mode::SECONDARY_MODE, "1", "1").rewards,
              (std::vector<std::string>{"CHARACTER_C1_01", "NONE", "NONE"}));
}

TEST_F(LevelCatalogueTest, ALevelTheGameCannotPlayIsLeftOutWithOneLine) {
    const struct {
        const char* key;
        engine::Value value;
        const char* problem;
    } table[] = {
        {"stage", engine::Value("MOUNTAIN"), "unknown stage"},
        {"stage", engine::Value(3), "no text"},
        {"mission_type", engine::Value("KILL_ALL"), "mission"},
        {"mission_target", engine::Value("3"), "no whole number"},
        {"strength", engine::Value(2.5), "no whole number"},
        {"flying", engine::Value(1), "no boolean"},
        {"mode", engine::Value(1), "no text"},
        {"reward2", engine::Value("CHARACTER_C9_09"), "unknown card"},
        {"guaranteed_reward", engine::Value(""), "unknown card"},
        {"mini_missions", engine::Value(engine::ValueVector{engine::ValueMap{{"type", "JUMP"}, {"target", 2}}}),
         "side objective"},
        {"mini_missions", engine::Value(engine::ValueMap{}), "no array"},
        {"max_enemies", engine::Value(engine::ValueMap{{"NINJA", 2}}), "unknown spawn kind"},
        {"max_enemies", engine::Value(engine::ValueMap{{"SWORDMAN", 1.5}}), "no whole number"},
        {"spawn_info_enemies",
         engine::Value(engine::ValueMap{{"START", engine::ValueVector{engine::ValueMap{
                                                      {"type", "NINJA"}, {"probability", 1.0}, {"meters", 5.0}}}}}),
         "unknown kind"},
        {"spawn_info_enemies",
         engine::Value(engine::ValueMap{{"START", engine::ValueVector{engine::ValueMap{
                                                      {"type", "BIRDO"}, {"probability", -0.5}, {"meters", 5.0}}}}}),
         "below 0"},
        {"spawn_info_others",
         engine::Value(
             engine::ValueMap{{"START", engine::ValueVector{engine::ValueMap{{"type", "BOX"}, {"meters", 5.0}}}}}),
         "without probability"},
        {"spawn_info_others", engine::Value(engine::ValueMap{{"START", "BOX"}}), "no array"},
        {"linkable_info", engine::Value(engine::ValueMap{{"a", engine::ValueMap{{"1", 1.0}}}}), "no index"},
        {"linkable_info", engine::Value(engine::ValueMap{{"0", engine::ValueMap{{"1", "sure"}}}}), "no number"},
        {"linkable_info", engine::Value(engine::ValueMap{{"0", 1.0}}), "no dictionary"},
    };
    const engine::ValueMap fixture = fixtureLevels();
    for (const auto& row : table) {
        engine::ValueMap root = fixture;
        root["levels"].asValueVector()[1].asValueMap()[row.key] = row.value;
        testsupport::LogCapture log;
        catalogue()->loadLevels(root);
        ASSERT_EQ(log.lines().size(), 1u) << row.key;
        EXPECT_EQ(log.count("level entry 1 (1 - 1)"), 1u) << log.lines()[0];
        EXPECT_EQ(log.count(row.problem), 1u) << log.lines()[0];
        EXPECT_EQ(catalogue()->getLevels().size(), 5u) << row.key;
        EXPECT_EQ(level(Mode::PRIMARY_MODE, "1", "1").world, "") << row.key;
        EXPECT_EQ(level(Mode::PRIMARY_MODE, "1", "7").world, "1") << row.key;
    }
}

TEST_F(LevelCatalogueTest, ABossNeedsAStageWithABoss) {
    engine::ValueMap root = fixtureLevels();
    root["levels"].asValueVector()[2].asValueMap().erase("stage");
    testsupport::LogCapture log;
    catalogue()->loadLevels(root);
    EXPECT_EQ(log.count("level entry 2 (1 - 7) names the mission \"KILL_BOSS\""), 1u) << log.lines()[0];
    EXPECT_EQ(catalogue()->getLevels().size(), 5u);
}

TEST_F(LevelCatalogueTest, AMissingLevelsArrayLoadsNothingWithOneLine) {
    catalogue()->loadLevels(fixtureLevels());
    testsupport::LogCapture log;
    catalogue()->loadLevels({{"levels", engine::ValueMap{}}});
    EXPECT_EQ(log.count("no \"levels\" array"), 1u);
    EXPECT_TRUE(catalogue()->getLevels().empty());
    EXPECT_TRUE(catalogue()->getWorldIdsWithMode(Mode::PRIMARY_MODE).empty());
}

}  // namespace

namespace {

const char* const LEVEL_KEYS[] = {"world",
                                  "name",
                                  "mode",
                                  "flying",
                                  "stage",
                                  "strength",
                                  "toughness",
                                  "dexterity",
                                  "strength_required",
                                  "toughness_required",
                                  "dexterity_required",
                                  "mission_type",
                                  "mission_target",
                                  "xp",
                                  "reward1",
                                  "reward2",
                                  "reward3",
                                  "guaranteed_reward",
                                  "mini_missions",
                                  "max_enemies",
                                  "max_collectibles",
                                  "max_obstacles",
                                  "max_others",
                                  "spawn_info_enemies",
                                  "spawn_info_collectibles",
                                  "spawn_info_obstacles",
                                  "spawn_info_others",
                                  "linkable_info"};

engine::ValueMap sampleData() { return engine::FileUtils::getInstance()->getValueMapFromFile("data/data.plist"); }

TEST(SampleLevels, LoadWithoutComplaintAndCarryEveryKey) {
    const engine::ValueMap sample = sampleData();
    testsupport::LogCapture log;
    LevelLoader::getInstance()->loadLevels(sample);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const engine::ValueVector& entries = sample.at("levels").asValueVector();
    EXPECT_EQ(LevelLoader::getInstance()->getLevels().size(), entries.size());
    for (const engine::Value& entry : entries) {
        for (const char* key : LEVEL_KEYS) EXPECT_EQ(entry.asValueMap().count(key), 1u) << key;
    }
}

TEST(SampleLevels, EveryModeHasWhatTheMenusAndTheFirstRunLookFor) {
    LevelLoader* catalogue = LevelLoader::getInstance();
    catalogue->loadLevels(sampleData());

    EXPECT_EQ(catalogue->getLevelInfoWithLevel(Mode::TUTORIAL_MODE, "1", "1").stage, "stage04");
    for (const auto& [world, level] : std::vector<std::pair<const char*, const char*>>{
             {"1", "1"}, {"1", "2"}, {"1", "3"}, {"1", "6"}, {"1", "7"}, {"2", "2"}, {"2", "3"}}) {
        EXPECT_EQ(catalogue->getLevelInfoWithLevel(Mode::PRIMARY_MODE, world, level).world, world) << level;
    }
    EXPECT_TRUE(catalogue->getLevelInfoWithLevel(Mode::PRIMARY_MODE, "2", "3").flying);
    EXPECT_EQ(catalogue->getWorldIdsWithMode(Mode::PRIMARY_MODE), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(catalogue->getWorldIdsWithMode(Mode::TOURNAMENT_MODE),
              (std::vector<std::string>{"medium", "hard", "extreme"}));
    for (const std::string& world : catalogue->getWorldIdsWithMode(Mode::SECONDARY_MODE)) {
        EXPECT_NE(morvane::WorldState::getCharacterForSecondaryWorldId(world), 0) << world;
    }
    for (const Mode mode : {Mode::PRIMARY_MODE, Mode::SECONDARY_MODE}) {
        for (const std::string& world : catalogue->getWorldIdsWithMode(mode)) {
            const std::vector<LevelLoader::Info> levels = catalogue->getLevelsWithModeAndWorld(mode, world);
            EXPECT_GE(levels.back().missionType, GameMission::KILL_BOSS_TOWER) << world;
            EXPECT_LE(levels.back().missionType, GameMission::KILL_BOSS_SAMURAI_ALTERNATE) << world;
            for (size_t n = 0; n < levels.size(); ++n) EXPECT_EQ(levels[n].name, std::to_string(n + 1)) << world;
        }
    }
}

// Every level can be played: enemies hit and hurt, what its tables spawn it may spawn, and its ground
// links name pieces of its stage.
TEST(SampleLevels, EveryLevelCanBePlayed) {
    morvane::StageLoader* stages = morvane::StageLoader::getInstance();
    stages->loadStages();
    LevelLoader::getInstance()->loadLevels(sampleData());
    for (const LevelLoader::Info& info : LevelLoader::getInstance()->getLevels()) {
        const std::string where = LevelLoader::levelKey(info.mode, info.world, info.name);
        EXPECT_GE(info.strength, 1) << where;
        EXPECT_GE(info.toughness, 1) << where;
        EXPECT_GT(info.missionTarget, 0) << where;
        std::set<int> pieces;
        for (const morvane::GroundInfo& piece : stages->getGroundInfoWithStage(info.stage)) pieces.insert(piece.id);
        for (const auto& [from, links] : info.linkableInfo) {
            EXPECT_EQ(pieces.count(from), 1u) << where << " piece " << from;
            for (const LevelLoader::LinkableInfo& link : links) EXPECT_EQ(pieces.count(link.index), 1u) << where;
        }
        const std::pair<const LevelLoader::SpawnTable*, const LevelLoader::MaxTable*> categories[] = {
            {&info.spawnInfoEnemies, &info.maxEnemies},
            {&info.spawnInfoCollectibles, &info.maxCollectibles},
            {&info.spawnInfoObstacles, &info.maxObstacles},
            {&info.spawnInfoOthers, &info.maxOthers}};
        for (const auto& [spawns, maxima] : categories) {
            for (const auto& [after, candidates] : *spawns) {
                for (const LevelLoader::SpawnInfo& candidate : candidates) {
                    EXPECT_GT(maxima->count(candidate.type) ? maxima->at(candidate.type) : 0, 0) << where;
                    EXPECT_GT(candidate.meters, 0.0f) << where;
                }
            }
        }
    }
}

}  // namespace
