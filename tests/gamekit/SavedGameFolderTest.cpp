/*
 * Checks how saved games are kept as files: the mapping between names and file names, replacement
 * by a later save, and what remains of a save that was cut short. A cut save leaves a temporary
 * file beside the finished one; listing ignores it, and the next load or save clears it away. The
 * tests look at the folder directly as well as through the class, so the order of looking and
 * loading matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gamekit/SavedGameFolder.h"
#include "tests/support/TestEnvironment.h"

using gamekit::SavedGameFolder;

namespace {
std::vector<unsigned char> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The names of the folder's files, sorted.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
    // A directory is read in no particular order, so the comparisons with fixed lists need the
    // sort.
    std::sort(files.begin(), files.end());
    return files;
}

// Files named like the temporary of a save of `name`.
size_t temporariesOf(const std::string& folder, const std::string& name) {
    const std::string prefix = SavedGameFolder::fileNameFor(name) + ".";
    size_t count = 0;
    for (const std::string& file : filesIn(folder)) {
        // A temporary has exactly six characters after the prefix: for "slot" the prefix
        // "slot.savedgame." has 15, so the name has 21. Only the length of the ending is checked
        // here, not its characters.
        if (file.size() == prefix.size() + 6 && file.compare(0, prefix.size(), prefix) == 0) ++count;
    }
    return count;
}
}  // namespace

TEST(SavedGameFolder, NamesMapToFileNamesBothWays) {
    struct Case {
        std::string name;
        std::string file;
    };
    // Escaping the slash and the dots keeps such names from acting as paths. The percent sign is
    // escaped too, or "100%" could not be read back. Even the empty name has a file and maps back
    // to an empty string, which is different from no name.
    const Case cases[] = {{"SKYREAVE_SAVE_CLOUD", "SKYREAVE_SAVE_CLOUD.savedgame"},
                          {"a/b", "a%2Fb.savedgame"},
                          {"..", "%2E%2E.savedgame"},
                          {"100%", "100%25.savedgame"},
                          {"", ".savedgame"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SavedGameFolder::fileNameFor(c.name), c.file);
        EXPECT_EQ(SavedGameFolder::nameForFile(c.file), c.name);
    }
    // These give no name at all: an ending after the suffix, another suffix, an escape with one
    // digit, and one with letters that are not hexadecimal.
    for (const char* notASavedGame :
         {"x.savedgame.partial", "x.savedgame.AbC123", "x.txt", "bad%4.savedgame", "bad%ZZ.savedgame"}) {
        EXPECT_FALSE(SavedGameFolder::nameForFile(notASavedGame)) << notASavedGame;
    }
}

TEST(SavedGameFolder, SaveReplacesAndACutShortSaveLeavesTheOldOneWhole) {
    SavedGameFolder games(testsupport::saveFolder() + "/games");
    std::string error;
    ASSERT_TRUE(games.save("slot", bytesOf("first"), error)) << error;
    ASSERT_TRUE(games.save("slot", bytesOf("second save"), error)) << error;
    EXPECT_EQ(games.load("slot", error), bytesOf("second save"));

    // Writes only the 5 bytes of "third" and stops, leaving the temporary behind.
    games.saveCutShort("slot", bytesOf("third save, never finished"), 5);
    // The temporary has to be counted before the load below, because loading removes it.
    EXPECT_EQ(temporariesOf(games.folder(), "slot"), 1u) << "what a process killed mid-write leaves";
    EXPECT_EQ(games.names(), (std::vector<std::string>{"slot"}));
    EXPECT_EQ(games.load("slot", error), bytesOf("second save"));
    EXPECT_EQ(temporariesOf(games.folder(), "slot"), 0u) << "the next load removes it";

    games.saveCutShort("slot", bytesOf("fourth save, never finished"), 5);
    ASSERT_TRUE(games.save("slot", bytesOf("fifth"), error)) << error;
    EXPECT_EQ(games.load("slot", error), bytesOf("fifth"));
    EXPECT_EQ(filesIn(games.folder()), (std::vector<std::string>{"slot.savedgame"})) << "and so does the next save";
}

TEST(SavedGameFolder, TheNextSaveRemovesEveryLeftoverOfKilledSavesAndNothingElse) {
    SavedGameFolder games(testsupport::saveFolder() + "/games");
    std::string error;
    ASSERT_TRUE(games.save("slot", bytesOf("kept"), error)) << error;
    // Odd rounds cut a save of "slot" and even ones a save of "other", 8 each. "other" never gets
    // a finished save, so its leftovers have no game beside them.
    for (int kill = 0; kill < 16; ++kill) games.saveCutShort(kill % 2 ? "slot" : "other", bytesOf("partial"), 3);
    EXPECT_EQ(temporariesOf(games.folder(), "slot") + temporariesOf(games.folder(), "other"), 16u);
    // Near misses that must stay: no saved-game suffix, five characters instead of six, six with
    // one that is no letter or digit, and seven.
    const std::vector<std::string> unrelated = {"notes.txt", "notes.txt.AbC123", "slot.savedgame.AbC12",
                                                "slot.savedgame.AbC12!", "slot.savedgame.partial"};
    for (const std::string& file : unrelated) std::ofstream(games.folder() + "/" + file) << "x";

    // Starts after the cut saves, so the log holds only what the clean-up writes.
    testsupport::LogCapture log;
    // Saving a third name clears the leftovers of the other two.
    ASSERT_TRUE(games.save("third", bytesOf("new"), error)) << error;
    std::vector<std::string> expected = unrelated;
    expected.push_back("slot.savedgame");
    expected.push_back("third.savedgame");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(games.folder()), expected);
    // One line sums up the whole clean-up instead of one line per file.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("SavedGameFolder: removed 16 temporary files of saves cut short"), 1u);
    EXPECT_EQ(games.load("slot", error), bytesOf("kept"));
    EXPECT_EQ(log.lines().size(), 1u) << "nothing left to remove";
}

TEST(SavedGameFolder, MissingGamesAndFoldersAnswerEmpty) {
    SavedGameFolder games(testsupport::saveFolder() + "/nothing-here");
    std::string error;
    EXPECT_TRUE(games.names().empty());
    EXPECT_FALSE(games.load("slot", error));
    EXPECT_EQ(error, "no saved game named 'slot'");
    // Saving works in a folder nobody prepared. A game of zero bytes loads as an empty vector,
    // while a game that does not exist loads as no value.
    ASSERT_TRUE(games.save("empty", {}, error));
    EXPECT_EQ(games.load("empty", error), std::vector<unsigned char>());
}
