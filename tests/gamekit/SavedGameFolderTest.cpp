#include <gtest/gtest.h>

#include <filesystem>

#include "gamekit/SavedGameFolder.h"
#include "tests/support/TestEnvironment.h"

using gamekit::SavedGameFolder;

namespace {
std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
}  // namespace

TEST(SavedGameFolder, NamesMapToFileNamesBothWays) {
    struct Case {
        std::string name;
        std::string file;
    };
    const Case cases[] = {{"SKYREAVE_SAVE_CLOUD", "SKYREAVE_SAVE_CLOUD.savedgame"},
                          {"a/b", "a%2Fb.savedgame"},
                          {"..", "%2E%2E.savedgame"},
                          {"100%", "100%25.savedgame"},
                          {"", ".savedgame"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SavedGameFolder::fileNameFor(c.name), c.file);
        EXPECT_EQ(SavedGameFolder::nameForFile(c.file), c.name);
    }
    for (const char* notASavedGame : {"x.savedgame.partial", "x.txt", "bad%4.savedgame", "bad%ZZ.savedgame"}) {
        EXPECT_FALSE(SavedGameFolder::nameForFile(notASavedGame)) << notASavedGame;
    }
}

TEST(SavedGameFolder, SaveReplacesAndACutShortSaveLeavesTheOldOneWhole) {
    SavedGameFolder games(testsupport::saveFolder() + "/games");
    std::string error;
    ASSERT_TRUE(games.save("slot", bytesOf("first"), error)) << error;
    ASSERT_TRUE(games.save("slot", bytesOf("second save"), error)) << error;
    EXPECT_EQ(games.load("slot", error), bytesOf("second save"));

    games.saveCutShort("slot", bytesOf("third save, never finished"), 5);
    EXPECT_TRUE(std::filesystem::exists(games.folder() + "/slot.savedgame.partial"));
    EXPECT_EQ(games.load("slot", error), bytesOf("second save"));
    EXPECT_EQ(games.names(), (std::vector<std::string>{"slot"}));

    // The next save overwrites what the cut-short one left.
    ASSERT_TRUE(games.save("slot", bytesOf("fourth"), error)) << error;
    EXPECT_EQ(games.load("slot", error), bytesOf("fourth"));
    EXPECT_FALSE(std::filesystem::exists(games.folder() + "/slot.savedgame.partial"));
}

TEST(SavedGameFolder, MissingGamesAndFoldersAnswerEmpty) {
    SavedGameFolder games(testsupport::saveFolder() + "/nothing-here");
    std::string error;
    EXPECT_TRUE(games.names().empty());
    EXPECT_FALSE(games.load("slot", error));
    EXPECT_EQ(error, "no saved game named 'slot'");
    ASSERT_TRUE(games.save("empty", {}, error));
    EXPECT_EQ(games.load("empty", error), std::vector<unsigned char>());
}
