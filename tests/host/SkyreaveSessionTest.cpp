/*
 * Plays whole sessions of the program and checks which scenes they reach, what they log and what
 * they store. `skyreave` restarts the process, runs the command and packs exit code, output and
 * log into a `Session`, whose methods filter those lines for the assertions. Progress passes from
 * one launch to the next through the save folder, so tests of a second launch reuse the folder and
 * the determinism test gives each run its own. The resources are the bundled ones, except where a
 * test builds a folder of links around one damaged file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/SkyreaveCommand.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

struct Session {
    int code = 0;
    std::string out;
    std::vector<std::string> log;

    // The session's lines ("frame N: ..."), in order.
    std::vector<std::string> reported() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            // `rfind` with position 0 can only match at the start, so a line that merely contains
            // "frame " is left out.
            if (line.rfind("frame ", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    // The scenes switched to, in order.
    std::vector<std::string> scenes() const {
        std::vector<std::string> names;
        for (const std::string& line : reported()) {
            const size_t at = line.find(": scene ");
            // 8 is the length of ": scene "; "frame 0: scene InitScene" gives "InitScene".
            if (at != std::string::npos) names.push_back(line.substr(at + 8));
        }
        return names;
    }
    size_t logged(const std::string& needle) const {
        size_t n = 0;
        // The comparison adds 0 or 1, so this counts matching lines, not occurrences: a line that
        // holds the needle twice counts once.
        for (const std::string& line : log) n += line.find(needle) != std::string::npos;
        return n;
    }
};

// One launch of the `skyreave` program in a process of its own.
Session skyreave(const std::vector<std::string>& args) {
    testsupport::restartProcess();
    // Installed after the restart and gone when the function returns, so the lines are copied into
    // the session first. The text in `err` is not passed on, which is why failing assertions print
    // `out`.
    testsupport::LogCapture log;
    std::ostringstream out, err;
    Session session;
    session.code = host::SkyreaveCommand::run(args, out, err);
    session.out = out.str();
    session.log = log.lines();
    return session;
}

std::string writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The bundled resources, but for a data file that is no property list.
std::string resourcesWithABrokenDataFile() {
    // The links store their targets as `resourceRoot()` spells them, so that path has to be
    // absolute: a relative one would be resolved from the link's own folder. Creating a link that
    // already exists throws, so call this once per save folder.
    const fs::path root = testsupport::saveFolder() + "/broken-resources";
    const fs::path bundled = testsupport::resourceRoot();
    fs::create_directories(root / "data");
    for (const auto& entry : fs::directory_iterator(bundled)) {
        // "data" must be a real folder here. If it were linked as a whole, writing the broken file
        // below would go through the link and overwrite the bundled one.
        if (entry.path().filename() != "data")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(bundled / "data")) {
        if (entry.path().filename() != "data.plist")
            fs::create_symlink(entry.path(), root / "data" / entry.path().filename());
    }
    // The text breaks off after the key, with the dictionary and the list still open, so it is not
    // well-formed XML.
    writeFile((root / "data" / "data.plist").string(), "<plist><dict><key>levels</key>");
    return root.string();
}

// A player's first minute: a touch in the intro, the game sent away and back while it loads, taps in
// the level. A fresh install runs at 30 frames a second.
const char* const kFirstMinute =
    "0 tap 512 384\n"
    "100 background\n"
    "130 foreground\n"
    "400 tap 700 300\n"
    "420 swipe 600 500 600 200 5\n"
    "600 end\n";

}  // namespace

TEST(SkyreaveSession, AFreshInstallReachesTheFirstTutorialLevelAndSoDoesASecondLaunch) {
    const std::string script = writeFile(testsupport::saveFolder() + "/first-minute.txt", kFirstMinute);
    const std::string save = testsupport::saveFolder() + "/save";
    const Session first = skyreave({"--script", script, "--save", save, "--trace", save + "-1.trace"});
    ASSERT_EQ(first.code, 0) << first.out;
    // The whole list is compared, so a detour through MenuScene or a repeated switch to a scene
    // fails as well.
    EXPECT_EQ(first.scenes(), (std::vector<std::string>{"InitScene", "GameScene"})) << first.out;
    EXPECT_EQ(first.reported().front(), "frame 0: scene InitScene");
    EXPECT_NE(first.out.find(": data loaded, "), std::string::npos) << first.out;
    EXPECT_EQ(first.logged("no handler, call dropped"), 0u);
    EXPECT_NE(first.out.find("(14 of 14 events played)"), std::string::npos) << first.out;

    // The in-run tutorial is not done yet: the second launch goes there again.
    const Session second = skyreave({"--script", script, "--save", save, "--trace", save + "-2.trace"});
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(second.scenes(), (std::vector<std::string>{"InitScene", "GameScene"})) << second.out;
    EXPECT_EQ(second.logged("no handler, call dropped"), 0u);
}

TEST(SkyreaveSession, TheSameScriptAndAFreshSaveFolderGiveTheSameTrace) {
    const std::string script = writeFile(testsupport::saveFolder() + "/first-minute.txt", kFirstMinute);
    std::vector<std::string> traces;
    for (const char* run : {"a", "b"}) {
        const std::string trace = testsupport::saveFolder() + "/" + run + ".trace";
        const Session session =
            skyreave({"--script", script, "--save", testsupport::saveFolder() + "/save-" + run, "--trace", trace});
        ASSERT_EQ(session.code, 0);
        std::ifstream in(trace);
        // Stream buffer iterators take every character, white space included; the
        // default-constructed one marks the end of the file.
        traces.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(traces[0].rfind("0 scene InitScene\n", 0), 0u) << traces[0];
    EXPECT_NE(traces[0].find(" scene GameScene\n"), std::string::npos) << traces[0];
    // Compares the full text rather than a hash. The two runs use different save and trace paths,
    // so no path may find its way into a trace.
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(SkyreaveSession, ABrokenDataFileStillEndsInAScene) {
    const std::string script = writeFile(testsupport::saveFolder() + "/first-minute.txt", kFirstMinute);
    const Session session = skyreave({"--script", script, "--save", testsupport::saveFolder() + "/save", "--resources",
                                      resourcesWithABrokenDataFile()});
    ASSERT_EQ(session.code, 0) << session.out;
    const std::vector<std::string> scenes = session.scenes();
    // Only the number of scenes and the first name are fixed; which scene follows when the data
    // has no entries is left open. The check must stay fatal, because `scenes[0]` is read next.
    ASSERT_EQ(scenes.size(), 2u) << session.out;
    EXPECT_EQ(scenes[0], "InitScene");
    EXPECT_NE(session.out.find(": data loaded, 0 entries"), std::string::npos) << session.out;
}

// From a player past the basics and level 1-1: the menu, the story map, level 1-2's panel and its
// run; a second launch on the same save finds the same progress and walks the same way.
TEST(SkyreaveSession, APlayerPastTheBasicsWalksFromTheMenuIntoLevelTwoAndFindsItAgain) {
    const std::string script = testsupport::resourceRoot() + "/scripts/menu.txt";
    const std::string profile = testsupport::resourceRoot() + "/scripts/after-basics.plist";
    const std::string save = testsupport::saveFolder() + "/save";
    const std::vector<std::string> walk{"InitScene", "MenuScene", "GameScene"};
    const Session first = skyreave({"--script", script, "--save", save, "--profile", profile});
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(first.scenes(), walk) << first.out;
    EXPECT_EQ(first.logged("no sprite frame"), 0u);
    EXPECT_EQ(first.logged("has no animation"), 0u);

    // Passes the profile again on purpose. The log line expected below shows that it was not
    // applied a second time, so the same walk comes from the progress in the save folder.
    const Session again = skyreave({"--script", script, "--save", save, "--profile", profile});
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(again.scenes(), walk) << again.out;
    EXPECT_EQ(again.logged("the profile " + profile + " is left out"), 1u);
}

TEST(SkyreaveSession, AProfileThatIsNoDictionaryStoresNothing) {
    // A well-formed list whose root is an array, so the refusal is about the kind of root and not
    // about parsing.
    const std::string profile = writeFile(testsupport::saveFolder() + "/bad.plist", "<plist><array/></plist>");
    const std::string save = testsupport::saveFolder() + "/save";
    const Session session = skyreave({"--script", "none", "--frames", "3", "--save", save, "--profile", profile});
    // A refused profile ends with 1 and must leave no store behind, so it has to be checked before
    // the database file is created.
    EXPECT_EQ(session.code, 1);
    EXPECT_EQ(session.logged("skyreave: profile refused, nothing stored: " + profile), 1u);
    EXPECT_FALSE(fs::exists(save + "/store.sqlite"));
}
