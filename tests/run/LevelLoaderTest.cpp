#include <gtest/gtest.h>

#include "run/LevelLoader.h"
#include "tests/run/LevelCatalogueTestData.h"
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
    engine::ValueMap root = runtest::catalogueRoot({{"PRIMARY_MODE", "2", "1"},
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
    engine::ValueMap root = runtest::catalogueRoot({{"PRIMARY_MODE", "1", "1"}, {"PRIMARY_MODE", "1", "1"}});
    root["levels"].asValueVector()[1].asValueMap()["strength"] = 5;
    LevelLoader::getInstance()->loadLevels(root);
    EXPECT_EQ(LevelLoader::getInstance()->getLevelInfoWithLevel(Mode::PRIMARY_MODE, "1", "1").strength, 5);
    EXPECT_EQ(LevelLoader::getInstance()->getLevels().size(), 2u);
}

TEST(LevelLoaderTest, EntriesWithoutWorldOrNameAreSkipped) {
    engine::ValueMap root = runtest::catalogueRoot({{"PRIMARY_MODE", "1", "1"}});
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
