/*
 * Checks how LevelLoader turns the "levels" array of a value map into typed records, files them by
 * mode and world and answers lookups. Small hand-made maps cover the filing rules, a fixture plist
 * covers the fields and the fallbacks of bad values, and the sample data is checked for being
 * complete and playable. The loader is one shared instance and a load replaces what it held, so a
 * test that looks levels up first loads its own map. Log lines are part of the result: a capture
 * is set up ahead of the load and its lines are compared with the fault that was planted.
 */
#include <gtest/gtest.h>

#include <functional>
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

// Flattens levels to "world-name" in the order given, so one comparison checks both content and
// order. The mode is left out, which is why levels of different modes can read alike, as the three
// "1-1" in the first test do.
std::vector<std::string> names(const std::vector<LevelLoader::Info>& levels) {
    std::vector<std::string> found;
    for (const auto& info : levels) found.push_back(info.world + "-" + info.name);
    return found;
}

TEST(LevelLoaderTest, FilesLevelsByModeAndWorldInFileOrder) {
    // World 2 comes before world 1 and the modes are mixed, so a catalogue that sorted its levels
    // would give other lists than the ones expected. "SOMETHING" is no mode name; its level ends
    // up under TUTORIAL_MODE, where the world list below finds it.
    engine::ValueMap root = testsupport::catalogueRoot({{"PRIMARY_MODE", "2", "1"},
                                                        {"PRIMARY_MODE", "1", "1"},
                                                        {"SECONDARY_MODE", "1", "1"},
                                                        {"PRIMARY_MODE", "2", "2"},
                                                        {"SOMETHING", "1", "1"}});
    // The references reach into root itself, so both keys are part of the map by the time it is
    // loaded.
    engine::ValueMap& first = root["levels"].asValueVector()[0].asValueMap();
    first["strength_required"] = 12;
    first["flying"] = true;
    LevelLoader* catalogue = LevelLoader::getInstance();
    catalogue->loadLevels(root);

    EXPECT_EQ(names(catalogue->getLevels()), (std::vector<std::string>{"2-1", "1-1", "1-1", "2-2", "1-1"}));
    EXPECT_EQ(names(catalogue->getLevelsWithModeAndWorld(Mode::PRIMARY_MODE, "2")),
              (std::vector<std::string>{"2-1", "2-2"}));
    EXPECT_TRUE(catalogue->getLevelsWithModeAndWorld(Mode::PRIMARY_MODE, "3").empty());
    // Each world is listed once, at the place of its first level: the primary rows run 2, 1, 2 and
    // give "2", "1".
    EXPECT_EQ(catalogue->getWorldIdsWithMode(Mode::PRIMARY_MODE), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(catalogue->getWorldIdsWithMode(Mode::TUTORIAL_MODE), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(catalogue->getWorldIdsWithMode(Mode::TOURNAMENT_MODE).empty());

    const LevelLoader::Info info = catalogue->getLevelInfoWithLevel(Mode::PRIMARY_MODE, "2", "1");
    EXPECT_EQ(info.strengthRequired, 12);
    EXPECT_TRUE(info.flying);
    // A lookup that finds nothing returns a default record. The empty world is the sign of a miss;
    // the mode is not, because TUTORIAL_MODE is also the mode of real levels.
    const LevelLoader::Info missing = catalogue->getLevelInfoWithLevel(Mode::PRIMARY_MODE, "9", "9");
    EXPECT_EQ(missing.world, "");
    EXPECT_EQ(missing.mode, Mode::TUTORIAL_MODE);
}

TEST(LevelLoaderTest, LaterLevelWithTheSameKeyWinsTheLookup) {
    engine::ValueMap root = testsupport::catalogueRoot({{"PRIMARY_MODE", "1", "1"}, {"PRIMARY_MODE", "1", "1"}});
    // Only the second of the two equal entries gets strength 5, so the value found shows which one
    // the lookup kept. The plain list still holds both, hence the size of 2.
    root["levels"].asValueVector()[1].asValueMap()["strength"] = 5;
    LevelLoader::getInstance()->loadLevels(root);
    EXPECT_EQ(LevelLoader::getInstance()->getLevelInfoWithLevel(Mode::PRIMARY_MODE, "1", "1").strength, 5);
    EXPECT_EQ(LevelLoader::getInstance()->getLevels().size(), 2u);
}

TEST(LevelLoaderTest, EntriesWithoutWorldOrNameAreSkipped) {
    engine::ValueMap root = testsupport::catalogueRoot({{"PRIMARY_MODE", "1", "1"}});
    // The world is the number 1 here, not the text "1", and that counts as having no world. The
    // entry after it is not even a map. Both are left out with a line each, and the good level
    // ahead of them stays.
    root["levels"].asValueVector().emplace_back(engine::ValueMap{{"world", 1}, {"name", "2"}});
    root["levels"].asValueVector().emplace_back("not a level");
    testsupport::LogCapture log;
    LevelLoader::getInstance()->loadLevels(root);
    EXPECT_EQ(LevelLoader::getInstance()->getLevels().size(), 1u);
    EXPECT_EQ(log.count("skipped"), 2u);
}

TEST(LevelLoaderTest, KeysAndModeNames) {
    // A key starts with the number of the mode, 1 for PRIMARY_MODE and 2 for SECONDARY_MODE, so
    // equal world and level names in two modes do not collide.
    EXPECT_EQ(LevelLoader::levelKey(Mode::PRIMARY_MODE, "1", "7"), "1 - 1 - 7");
    EXPECT_EQ(LevelLoader::getModeWorldKey(Mode::SECONDARY_MODE, "4"), "2 - 4");
    EXPECT_EQ(LevelLoader::getModeFromName("TOURNAMENT_MODE"), Mode::TOURNAMENT_MODE);
    // Mode names are case-sensitive. getModeFromName hides a miss behind TUTORIAL_MODE while
    // findMode answers nullopt, so code that must tell a wrong name from a real tutorial level
    // needs findMode.
    EXPECT_EQ(LevelLoader::getModeFromName("primary_mode"), Mode::TUTORIAL_MODE);
    EXPECT_EQ(LevelLoader::findMode("SECONDARY_MODE"), Mode::SECONDARY_MODE);
    EXPECT_EQ(LevelLoader::findMode("primary_mode"), std::nullopt);
}

}  // namespace

namespace {

using morvane::AEClassification;
using morvane::GameMission;
using morvane::MiniMission;
using Info = LevelLoader::Info;
using SpawnInfo = LevelLoader::SpawnInfo;

// Returns a map of its own on each call, so a test may change entries without touching what
// another test reads.
engine::ValueMap fixtureLevels() {
    return engine::FileUtils::getInstance()->getValueMapFromFile(testsupport::fixturePath("levels/levels.plist"));
}

// Short forms for the tests on the fixture levels. Nothing is loaded here: a test calls loadLevels
// itself, because some must first change the map or the installed version.
class LevelCatalogueTest : public ::testing::Test {
protected:
    static LevelLoader* catalogue() { return LevelLoader::getInstance(); }
    static Info level(Mode mode, const char* world, const char* name) {
        return catalogue()->getLevelInfoWithLevel(mode, world, name);
    }
    // A first installation of `version`, as the version history records it.
    static void firstInstall(const std::string& version) {
        // Copies the current settings and changes just the version, so the other host settings
        // stay as they are. They are handed back before load(), which then takes up the new
        // version.
        host::JavaSideSettings settings = testsupport::javaSide().settings();
        settings.buildVersion = version;
        testsupport::javaSide().setSettings(settings);
        morvane::VersionManager::getInstance()->load();
    }
};

TEST_F(LevelCatalogueTest, FixtureLevelsReadIntoTheirDefinitions) {
    testsupport::LogCapture log;
    catalogue()->loadLevels(fixtureLevels());
    // The text after << is evaluated only when the check fails, so front() is not reached while
    // the list is empty.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_EQ(catalogue()->getLevels().size(), 6u);

    const Info story = level(Mode::PRIMARY_MODE, "1", "1");
    EXPECT_EQ(story.stage, "stage01");
    EXPECT_FALSE(story.flying);
    // The seven numbers all differ, so two fields read from each other's keys would show up.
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
    // A spawn table is keyed by a type number, so besides the list at NONE there is one at 16.
    // Each candidate reads type, probability, meters: 16 with 0.75 at 40 and 17 with 0.25 at 50.5.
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
    // The list keeps three places and holds "NONE" where there is no card, so an index always
    // means the same reward key: rewards[1] belongs to "reward2".
    EXPECT_EQ(tutorial.rewards, (std::vector<std::string>{"NONE", "NONE", "NONE"}));

    const Info boss = level(Mode::PRIMARY_MODE, "1", "7");
    // The file names just KILL_BOSS and BOSS, and the stage decides which boss that is. For
    // stage06 the type is 29 + 5 = 34, and the mission becomes the one for the same boss.
    EXPECT_EQ(boss.stage, "stage06");
    EXPECT_EQ(boss.missionType, GameMission::KILL_BOSS_DRAGON_ALTERNATE);
    EXPECT_EQ(boss.enemyTypes, (std::vector<int>{34}));
    EXPECT_EQ(boss.spawnInfoEnemies.at(AEClassification::NONE), (std::vector<SpawnInfo>{{34, 1.0f, 50.0f}}));

    const Info flying = level(Mode::PRIMARY_MODE, "2", "1");
    EXPECT_TRUE(flying.flying);
    // A flying level gets the "_clouds" form of its stage, so the flag has to be known when the
    // stage name is resolved.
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
    // The table keeps entries of 0 and below, but the type list takes only types with a maximum
    // above 0. Of 16 with 2, 21 with 0, 15 with -1 and 17 with 1, just 16 and 17 are left to draw
    // from.
    EXPECT_EQ(story.maxEnemies, (LevelLoader::MaxTable{{16, 2}, {21, 0}, {15, -1}, {17, 1}}));
    EXPECT_EQ(story.enemyTypes, (std::vector<int>{16, 17}));
    // Each link is a piece index and its probability. Piece 1 lists 1 ahead of 0, an order that
    // sorting by index would turn round.
    EXPECT_EQ(story.linkableInfo.at(1), (std::vector<LevelLoader::LinkableInfo>{{1, 0.75f}, {0, 0.25f}}));
    EXPECT_EQ(story.linkableInfo.at(0), (std::vector<LevelLoader::LinkableInfo>{{1, 1.0f}}));
    const Info boss = level(Mode::PRIMARY_MODE, "1", "7");
    EXPECT_EQ(boss.linkableInfo.at(0), (std::vector<LevelLoader::LinkableInfo>{{1, 0.5f}, {2, 0.5f}}));
    EXPECT_EQ(boss.linkableInfo.at(1000), (std::vector<LevelLoader::LinkableInfo>{{2, 1.0f}}));
}

TEST_F(LevelCatalogueTest, StageAndTypeNames) {
    const char* stages[] = {"MOUNTAINS",       "ROOFS",        "DESERT",       "DOJO_DAY",
                            "MOUNTAINS_NIGHT", "ROOFS_SUNSET", "DESERT_NIGHT", "DOJO"};
    // The place in the array gives both numbers: ROOFS_SUNSET at n = 5 is "stage06", and its boss
    // is 29 + 5 = 34. The "_clouds" form has the same boss as the plain stage. Moving a name in
    // the array therefore breaks both checks.
    for (int n = 0; n < 8; ++n) {
        const std::string key = "stage0" + std::to_string(n + 1);
        EXPECT_EQ(LevelLoader::getStageFromName(stages[n], false), key);
        EXPECT_EQ(LevelLoader::getStageFromName(stages[n], true), key + "_clouds");
        EXPECT_EQ(LevelLoader::getTypeFromName("BOSS", key), 29 + n) << key;
        EXPECT_EQ(LevelLoader::getTypeFromName("BOSS", key + "_clouds"), 29 + n) << key;
    }
    // Wrong case, a name outside the table and a finished stage key all give the empty string, so
    // the input must be the name from the data file and not a key that was already resolved.
    for (const char* name : {"", "mountains", "DOJO_NIGHT", "stage01"}) {
        EXPECT_EQ(LevelLoader::getStageFromName(name, false), "") << name;
    }
    // START and COIN give 0, and so does the misspelt "swordman". The number alone therefore does
    // not tell the start of a run from an unknown name; a caller that reports bad names has to
    // look at the name too.
    const std::pair<const char*, int> types[] = {
        {"BIRDO", 15},         {"SWORDMAN", 16},  {"SPEARMAN", 17},   {"BIRDMAN", 18},     {"SPEARJUMPER", 19},
        {"ARMOURED", 20},      {"ARCHER", 21},    {"MUSKETEER", 22},  {"WIZARD", 23},      {"BOMBER", 24},
        {"BIG", 25},           {"KITERIDER", 26}, {"KITEBOMBER", 27}, {"KITESLASHER", 28}, {"LIFE", 48},
        {"BURST_LIFE", 49},    {"BIRD", 50},      {"POWER_BIG", 52},  {"BOX", 59},         {"VESSEL", 63},
        {"POISON_VESSEL", 64}, {"DUMMY", 65},     {"START", 0},       {"COIN", 0},         {"swordman", 0},
    };
    for (const auto& [name, type] : types) EXPECT_EQ(LevelLoader::getTypeFromName(name, "stage01"), type) << name;
    // A boss has no type of its own without a stage, so a level that lost its stage also loses its
    // boss.
    EXPECT_EQ(LevelLoader::getTypeFromName("BOSS", ""), 0);
}

TEST_F(LevelCatalogueTest, SecondStarterVariantTradesTheHeroRewardsOfStoryLevels) {
    catalogue()->loadLevels(fixtureLevels());
    // Fixes the reward before the installation, so the change seen after the second load can come
    // only from the new version.
    EXPECT_EQ(level(Mode::PRIMARY_MODE, "1", "7").guaranteedReward, "CHARACTER_C2_02");

    firstInstall("1.4.0");
    // The records compared below come from this load, which has to follow the installation. Level
    // 1-1 goes from C1_01, material, C2_02 to C2_02, material, C1_01: the two heroes change places
    // and the material stays in its slot.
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

// A name outside the tables or a value of the wrong kind falls back to the default of its field; the
// level is still filed, with one line naming it and the field.
TEST_F(LevelCatalogueTest, ABadValueFallsBackAndTheLevelIsStillFiled) {
    // Makes a spawn table with a single candidate after START at 5 meters, so a row varies just
    // the type or the probability and the rest of the candidate can be checked for having
    // survived.
    const auto candidate = [](const char* type, engine::Value probability) {
        return engine::Value(engine::ValueMap{
            {"START",
             engine::ValueVector{engine::ValueMap{{"type", type}, {"probability", probability}, {"meters", 5.0}}}}});
    };
    // Each row plants one bad value in an otherwise good level. How much is lost depends on what
    // is broken: a bad name or number inside a list keeps its entry with a default, while a list
    // of the wrong kind, or links filed under a key that is no index, are dropped whole.
    const struct {
        const char* key;
        engine::Value value;
        // Follows directly on the quoted key in the log line. It may stop short of the end of that
        // line, as "that is no whole" does.
        const char* fault;
        // Tells from the reloaded level whether the field took its default. Being a std::function,
        // it can hold a different lambda in each row.
        std::function<bool(const Info&)> fellBack;
    } table[] = {
        {"stage", engine::Value("MOUNTAIN"), "names the unknown stage \"MOUNTAIN\"",
         [](const Info& info) { return info.stage.empty(); }},
        {"stage", engine::Value(3), "is no text", [](const Info& info) { return info.stage.empty(); }},
        {"mission_type", engine::Value("KILL_ALL"), "names the mission \"KILL_ALL\"",
         [](const Info& info) { return info.missionType == GameMission::KILL_ENEMIES; }},
        {"mission_target", engine::Value("3"), "is no whole number",
         [](const Info& info) { return info.missionTarget == 0; }},
        {"strength", engine::Value(2.5), "is no whole number", [](const Info& info) { return info.strength == 0; }},
        {"flying", engine::Value(1), "is no boolean", [](const Info& info) { return !info.flying; }},
        {"reward2", engine::Value("CHARACTER_C9_09"), "names the unknown card \"CHARACTER_C9_09\"",
         [](const Info& info) { return info.rewards[1] == "NONE" && info.rewards[2] == "CHARACTER_C2_02"; }},
        {"guaranteed_reward", engine::Value(""), "names the unknown card \"\"",
         [](const Info& info) { return info.guaranteedReward == "NONE"; }},
        {"mini_missions", engine::Value(engine::ValueVector{engine::ValueMap{{"type", "JUMP"}, {"target", 2}}}),
         "names the unknown side objective \"JUMP\"",
         [](const Info& info) {
             // The unknown objective is not dropped. It turns into GONE_ENEMIES and keeps its
             // target of 2.
             return info.miniMissions == std::vector<LevelLoader::MiniMissionInfo>{{MiniMission::GONE_ENEMIES, 2}};
         }},
        {"mini_missions", engine::Value(engine::ValueMap{}), "is no array",
         [](const Info& info) { return info.miniMissions.empty(); }},
        {"max_enemies", engine::Value(engine::ValueMap{{"NINJA", 2}, {"SWORDMAN", 1}}),
         "names the kind \"NINJA\", unknown on its stage",
         [](const Info& info) {
             // The unknown kind becomes type 0 and keeps its maximum of 2. As that is above 0,
             // type 0 also enters the type list beside 16.
             return info.maxEnemies == LevelLoader::MaxTable{{0, 2}, {16, 1}} &&
                    info.enemyTypes == std::vector<int>{0, 16};
         }},
        {"max_enemies", engine::Value(engine::ValueMap{{"SWORDMAN", 1.5}}), "has a \"SWORDMAN\" that is no whole",
         [](const Info& info) {
             // 1.5 is not rounded to 1 or 2 but replaced by 0, so the swordman stays in the table
             // and is missing from the type list.
             return info.maxEnemies == LevelLoader::MaxTable{{16, 0}} && info.enemyTypes.empty();
         }},
        {"spawn_info_enemies", candidate("NINJA", engine::Value(1.0)), "names the kind \"NINJA\"",
         [](const Info& info) {
             // START is filed under 0, and the unknown kind gets type 0 as well. Its probability
             // and distance are kept.
             return info.spawnInfoEnemies.at(0) == std::vector<SpawnInfo>{{0, 1.0f, 5.0f}};
         }},
        {"spawn_info_enemies", candidate("BIRDO", engine::Value(-0.5)), "has a probability that is no number, below 0",
         [](const Info& info) {
             // A negative probability becomes 0, so the candidate stays in its list and the later
             // ones would keep their places.
             return info.spawnInfoEnemies.at(0) == std::vector<SpawnInfo>{{15, 0.0f, 5.0f}};
         }},
        {"spawn_info_others",
         engine::Value(
             engine::ValueMap{{"START", engine::ValueVector{engine::ValueMap{{"type", "BOX"}, {"meters", 5.0}}}}}),
         "has a spawn candidate without probability",
         [](const Info& info) {
             // Leaving the probability out has the same result as a bad one, 0, but its own
             // wording in the log.
             return info.spawnInfoOthers.at(0) == std::vector<SpawnInfo>{{59, 0.0f, 5.0f}};
         }},
        {"spawn_info_others", engine::Value(engine::ValueMap{{"START", "BOX"}}), "holds a spawn table that is no array",
         [](const Info& info) { return info.spawnInfoOthers.empty(); }},
        {"linkable_info", engine::Value(engine::ValueMap{{"a", engine::ValueMap{{"1", 1.0}}}}),
         "links from the ground piece \"a\", which is no index",
         [](const Info& info) { return info.linkableInfo.empty(); }},
        {"linkable_info", engine::Value(engine::ValueMap{{"0", engine::ValueMap{{"1", "sure"}}}}),
         "has a ground link probability that is no number",
         [](const Info& info) { return info.linkableInfo.at(0) == std::vector<LevelLoader::LinkableInfo>{{1, 0.0f}}; }},
        {"linkable_info", engine::Value(engine::ValueMap{{"0", 1.0}}),
         "holds the links of piece 0, which are no dictionary",
         [](const Info& info) { return info.linkableInfo.empty(); }},
    };
    // Read once and copied for each row, so a bad value does not leak into the next row.
    const engine::ValueMap fixture = fixtureLevels();
    for (const auto& row : table) {
        engine::ValueMap root = fixture;
        // Entries count from 0, in the array as in the log: entry 1 is the level with the key "1 -
        // 1 - 1", the one looked up by fellBack.
        root["levels"].asValueVector()[1].asValueMap()[row.key] = row.value;
        testsupport::LogCapture log;
        catalogue()->loadLevels(root);
        // One fault must give exactly one line. A second line would mean that the default of this
        // field had upset another field.
        ASSERT_EQ(log.lines().size(), 1u) << row.key << ": " << log.lines()[0];
        EXPECT_EQ(log.count(std::string("level 1 - 1 - 1 (entry 1): \"") + row.key + "\" " + row.fault), 1u)
            << log.lines()[0];
        EXPECT_EQ(catalogue()->getLevels().size(), 6u) << row.key;
        EXPECT_TRUE(row.fellBack(level(Mode::PRIMARY_MODE, "1", "1"))) << row.key;
        // A miss would return an empty world, so "1" proves that the entry after the damaged one
        // was still filed.
        EXPECT_EQ(level(Mode::PRIMARY_MODE, "1", "7").world, "1") << row.key;
    }
}

TEST_F(LevelCatalogueTest, AnUnknownModeFilesTheLevelAsATutorialLevel) {
    engine::ValueMap root = fixtureLevels();
    // This entry is the flying level 2-1 of the primary mode. Its log line already carries the key
    // of the fallback mode, "0 - 2 - 1", and its world joins the tutorial worlds behind "1".
    root["levels"].asValueVector()[3].asValueMap()["mode"] = "STORY_MODE";
    testsupport::LogCapture log;
    catalogue()->loadLevels(root);
    ASSERT_EQ(log.lines().size(), 1u) << log.lines()[0];
    EXPECT_EQ(log.count("level 0 - 2 - 1 (entry 3): \"mode\" names the unknown mode \"STORY_MODE\""), 1u)
        << log.lines()[0];
    EXPECT_EQ(catalogue()->getLevels().size(), 6u);
    EXPECT_EQ(level(Mode::TUTORIAL_MODE, "2", "1").stage, "stage08_clouds");
    EXPECT_EQ(catalogue()->getWorldIdsWithMode(Mode::TUTORIAL_MODE), (std::vector<std::string>{"1", "2"}));
}

// The progress finds a level's neighbours by their place in the catalogue: a level with a name from a
// newer data file must not keep the levels after it locked.
TEST_F(LevelCatalogueTest, ALevelWithAnUnknownStageStillLeadsToTheNextOne) {
    engine::ValueMap root = testsupport::catalogueRoot(
        {{"PRIMARY_MODE", "1", "1"}, {"PRIMARY_MODE", "1", "2"}, {"PRIMARY_MODE", "1", "3"}});
    engine::ValueMap& second = root["levels"].asValueVector()[1].asValueMap();
    second["stage"] = "VOLCANO";
    second["max_enemies"] = engine::ValueMap{{"LAVA_GOLEM", 1}};
    testsupport::LogCapture log;
    catalogue()->loadLevels(root);
    EXPECT_EQ(log.count("level 1 - 1 - 2 (entry 1): \"stage\" names the unknown stage \"VOLCANO\""), 1u);
    EXPECT_EQ(log.count("level 1 - 1 - 2 (entry 1): \"max_enemies\" names the kind \"LAVA_GOLEM\""), 1u);
    // Two bad fields in one level give one line each, and the levels around it add none.
    EXPECT_EQ(log.lines().size(), 2u);

    // The steps below need the catalogue filled, since update looks there for the level that
    // follows the completed one.
    morvane::WorldState* progress = morvane::WorldState::getInstance();
    progress->load();
    using morvane::LevelState;
    using morvane::Rank;
    // Two steps are needed. The first shows that the level with the unknown stage is reached and
    // unlocked, the second that completing it passes the unlock on to 1-3.
    EXPECT_TRUE(progress->update(Mode::PRIMARY_MODE, "1", "1", LevelState::COMPLETED, Rank::A));
    EXPECT_EQ(progress->getLevelData(Mode::PRIMARY_MODE, "1", "2").state, LevelState::UNLOCKED);
    EXPECT_TRUE(progress->update(Mode::PRIMARY_MODE, "1", "2", LevelState::COMPLETED, Rank::A));
    EXPECT_EQ(progress->getLevelData(Mode::PRIMARY_MODE, "1", "3").state, LevelState::UNLOCKED);
}

TEST_F(LevelCatalogueTest, ABossMissionOnAStageWithoutABossFallsBack) {
    engine::ValueMap root = fixtureLevels();
    // Without a stage, neither the KILL_BOSS mission nor the BOSS kind can be resolved. One
    // missing key thus causes several lines, so the checks look for each line by its text and do
    // not fix the total.
    root["levels"].asValueVector()[2].asValueMap().erase("stage");
    testsupport::LogCapture log;
    catalogue()->loadLevels(root);
    EXPECT_EQ(log.count("level 1 - 1 - 7 (entry 2): \"mission_type\" names the mission \"KILL_BOSS\""), 1u)
        << log.lines()[0];
    EXPECT_EQ(log.count("level 1 - 1 - 7 (entry 2): \"max_enemies\" names the kind \"BOSS\""), 1u) << log.lines()[0];
    EXPECT_EQ(catalogue()->getLevels().size(), 6u);
    EXPECT_EQ(level(Mode::PRIMARY_MODE, "1", "7").missionType, GameMission::KILL_ENEMIES);
}

TEST_F(LevelCatalogueTest, AMissingLevelsArrayLoadsNothingWithOneLine) {
    // A good load comes first, so the empty lists at the end prove that a failed load also clears
    // the earlier levels, both from the list and from the worlds.
    catalogue()->loadLevels(fixtureLevels());
    testsupport::LogCapture log;
    // The key is present but holds a dictionary, which is treated like a missing array.
    catalogue()->loadLevels({{"levels", engine::ValueMap{}}});
    EXPECT_EQ(log.count("no \"levels\" array"), 1u);
    EXPECT_TRUE(catalogue()->getLevels().empty());
    EXPECT_TRUE(catalogue()->getWorldIdsWithMode(Mode::PRIMARY_MODE).empty());
}

}  // namespace

namespace {

// The keys that each sample level has to spell out. A key that the loader learns to read must be
// added here too, or its absence from the sample data goes unnoticed.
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
    // Equal sizes mean that no entry was skipped for lack of a world or name.
    EXPECT_EQ(LevelLoader::getInstance()->getLevels().size(), entries.size());
    for (const engine::Value& entry : entries) {
        for (const char* key : LEVEL_KEYS) EXPECT_EQ(entry.asValueMap().count(key), 1u) << key;
    }
}

TEST(SampleLevels, EveryModeHasWhatTheMenusAndTheFirstRunLookFor) {
    LevelLoader* catalogue = LevelLoader::getInstance();
    catalogue->loadLevels(sampleData());

    EXPECT_EQ(catalogue->getLevelInfoWithLevel(Mode::TUTORIAL_MODE, "1", "1").stage, "stage04");
    // A level that is found echoes the world it was asked for, while a miss has an empty one, so
    // comparing the world is enough to prove that the level exists.
    for (const auto& [world, level] : std::vector<std::pair<const char*, const char*>>{
             {"1", "1"}, {"1", "2"}, {"1", "3"}, {"1", "6"}, {"1", "7"}, {"2", "2"}, {"2", "3"}}) {
        EXPECT_EQ(catalogue->getLevelInfoWithLevel(Mode::PRIMARY_MODE, world, level).world, world) << level;
    }
    EXPECT_TRUE(catalogue->getLevelInfoWithLevel(Mode::PRIMARY_MODE, "2", "3").flying);
    EXPECT_EQ(catalogue->getWorldIdsWithMode(Mode::PRIMARY_MODE), (std::vector<std::string>{"1", "2"}));
    // This is the order of the data file; sorted by name, "extreme" would come first.
    EXPECT_EQ(catalogue->getWorldIdsWithMode(Mode::TOURNAMENT_MODE),
              (std::vector<std::string>{"medium", "hard", "extreme"}));
    for (const std::string& world : catalogue->getWorldIdsWithMode(Mode::SECONDARY_MODE)) {
        // The loop runs over the worlds found in the data, so a new secondary world without a
        // character of its own fails here with 0.
        EXPECT_NE(morvane::WorldState::getCharacterForSecondaryWorldId(world), 0) << world;
    }
    for (const Mode mode : {Mode::PRIMARY_MODE, Mode::SECONDARY_MODE}) {
        for (const std::string& world : catalogue->getWorldIdsWithMode(mode)) {
            const std::vector<LevelLoader::Info> levels = catalogue->getLevelsWithModeAndWorld(mode, world);
            // The boss missions are tested as a range of the enum, from the tower to the alternate
            // samurai. A boss mission placed outside these two would fail here. back() needs at
            // least one level, which holds because the world ids come from filed levels.
            EXPECT_GE(levels.back().missionType, GameMission::KILL_BOSS_TOWER) << world;
            EXPECT_LE(levels.back().missionType, GameMission::KILL_BOSS_SAMURAI_ALTERNATE) << world;
            // Names must count up from "1" without gaps in file order: the level at n = 2 has to
            // be called "3".
            for (size_t n = 0; n < levels.size(); ++n) EXPECT_EQ(levels[n].name, std::to_string(n + 1)) << world;
        }
    }
}

// Every level can be played: enemies hit and hurt, what its tables spawn it may spawn, and its ground
// links name pieces of its stage.
TEST(SampleLevels, EveryLevelCanBePlayed) {
    morvane::StageLoader* stages = morvane::StageLoader::getInstance();
    // The ground pieces compared below come from the stage loader, so the stages are loaded before
    // the levels are walked.
    stages->loadStages();
    LevelLoader::getInstance()->loadLevels(sampleData());
    for (const LevelLoader::Info& info : LevelLoader::getInstance()->getLevels()) {
        const std::string where = LevelLoader::levelKey(info.mode, info.world, info.name);
        EXPECT_GE(info.strength, 1) << where;
        EXPECT_GE(info.toughness, 1) << where;
        // 0 is also what a mission target falls back to when it cannot be read.
        EXPECT_GT(info.missionTarget, 0) << where;
        // Gathered anew for each level, because the links must name pieces of this level's own
        // stage. Both ends of a link are checked against the set.
        std::set<int> pieces;
        for (const morvane::GroundInfo& piece : stages->getGroundInfoWithStage(info.stage)) pieces.insert(piece.id);
        for (const auto& [from, links] : info.linkableInfo) {
            EXPECT_EQ(pieces.count(from), 1u) << where << " piece " << from;
            for (const LevelLoader::LinkableInfo& link : links) EXPECT_EQ(pieces.count(link.index), 1u) << where;
        }
        // Pairs each spawn table with the maxima of the same category. A further category has to
        // be added here to be covered.
        const std::pair<const LevelLoader::SpawnTable*, const LevelLoader::MaxTable*> categories[] = {
            {&info.spawnInfoEnemies, &info.maxEnemies},
            {&info.spawnInfoCollectibles, &info.maxCollectibles},
            {&info.spawnInfoObstacles, &info.maxObstacles},
            {&info.spawnInfoOthers, &info.maxOthers}};
        for (const auto& [spawns, maxima] : categories) {
            for (const auto& [after, candidates] : *spawns) {
                for (const LevelLoader::SpawnInfo& candidate : candidates) {
                    // A type missing from the maxima counts as 0, which fails just like an
                    // explicit 0. count() is asked first because at() throws on a missing key.
                    EXPECT_GT(maxima->count(candidate.type) ? maxima->at(candidate.type) : 0, 0) << where;
                    EXPECT_GT(candidate.meters, 0.0f) << where;
                }
            }
        }
    }
}

}  // namespace
