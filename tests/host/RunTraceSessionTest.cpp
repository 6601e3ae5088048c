#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/SkyreaveCommand.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The lines of the trace that one `skyreave` launch writes for `script`.
std::vector<std::string> traceOf(const std::string& script, const std::string& name) {
    testsupport::restartProcess();
    const std::string folder = testsupport::saveFolder();
    const std::string scriptPath = folder + "/" + name + ".txt";
    std::ofstream(scriptPath) << script;
    const std::string tracePath = folder + "/" + name + ".trace";
    std::ostringstream out, err;
    const int code = host::SkyreaveCommand::run(
        {"--script", scriptPath, "--save", folder + "/save-" + name, "--trace", tracePath}, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    std::vector<std::string> lines;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// The first level of a fresh install, its dialogue paged through by taps, with a tap and a swipe in
// it; a fresh install runs at 30 frames a second, so every frame of the run is two simulation steps.
constexpr const char* kScript =
    "240 tap 800 400\n"
    "252 tap 800 400\n"
    "264 tap 800 400\n"
    "276 tap 800 400\n"
    "288 tap 800 400\n"
    "300 tap 800 400\n"
    "312 tap 800 400\n"
    "324 tap 800 400\n"
    "336 tap 800 400\n"
    "348 tap 800 400\n"
    "360 tap 800 400\n"
    "372 tap 800 400\n"
    "400 tap 700 300\n"
    "420 swipe 600 500 600 200 5\n"
    "600 end\n";

TEST(RunTraceSession, TheRunWritesALinePerSimulationStep) {
    const std::vector<std::string> trace = traceOf(kScript, "steps");
    std::vector<std::vector<std::string>> steps;
    bool sceneSeen = false;
    for (const std::string& line : trace) {
        std::vector<std::string> w = words(line);
        ASSERT_GE(w.size(), 2u) << line;
        sceneSeen = sceneSeen || (w[1] == "scene" && w[2] == "GameScene");
        if (w[1] == "step") steps.push_back(std::move(w));
    }
    EXPECT_TRUE(sceneSeen);
    ASSERT_FALSE(steps.empty());
    // The run scene steps from its load on, while the switch to it is still showing, and holds still
    // while its dialogue is read.
    std::map<uint64_t, size_t> stepsByFrame;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::vector<std::string>& w = steps[i];
        ASSERT_GE(w.size(), 21u);
        EXPECT_EQ(std::stoull(w[2]), i + 1);
        ++stepsByFrame[std::stoull(w[0])];
        EXPECT_EQ(w[3], "phase");
        // Five words for every entity after the count.
        const auto count = std::find(w.begin(), w.end(), "entities");
        ASSERT_NE(count, w.end());
        ASSERT_NE(count + 1, w.end());
        EXPECT_EQ(static_cast<size_t>(w.end() - count) - 2, 5 * std::stoull(*(count + 1)));
    }
    // Two steps in every frame that steps, the script's last frame, 600, among them.
    for (const auto& [frame, count] : stepsByFrame) EXPECT_EQ(count, 2u) << frame;
    EXPECT_EQ(stepsByFrame.rbegin()->first, 600u);
}

// What `make play` shows: from a fresh install the bundled session plays the first tutorial level
// through every step of the basics tutorial to its win, its dialogues before the level and after the
// win read on the way; the menu's first tutorial leads on to story level 1-1, which is paused,
// resumed, won and rewarded, and the session ends on the menu.
TEST(RunTraceSession, TheBundledSessionPlaysTheBasicsTutorialAndTheFirstStoryLevelToTheMenu) {
    testsupport::restartProcess();
    std::ostringstream out, err;
    // Up to the menu after level 1-1; the session goes on far beyond.
    ASSERT_EQ(
        host::SkyreaveCommand::run({"--save", testsupport::saveFolder() + "/bundled", "--frames", "2950"}, out, err), 0)
        << err.str();
    const std::string printed = out.str();
    std::vector<std::string> expected = {"scene GameScene", "dialog shown story_start", "dialog closed story_start",
                                         "run phase intro", "run phase running"};
    for (int step = 0; step <= 15; ++step) expected.push_back("tutorial 1 step " + std::to_string(step));
    for (const char* line :
         {"tutorial 1 ended", "dialog shown story_end", "run phase ending", "dialog closed story_end",
          "run phase finished", "run result 0 - 1 - 1 won, xp 0, coins 0, gems 0, deaths 0", "dialog shown results",
          "scene MenuScene", "tutorial 2 step 0", "tutorial 2 step 1", "tutorial 2 step 2", "tutorial 2 ended",
          "scene GameScene", "dialog shown pause", "dialog closed pause",
          "run result 1 - 1 - 1 won (first clear), xp 100, coins 18, gems 0, deaths 0", "dialog shown stage_clear",
          "dialog closed results", "scene MenuScene"})
        expected.push_back(line);
    size_t at = 0;
    for (const std::string& line : expected) {
        at = printed.find(": " + line + "\n", at);
        EXPECT_NE(at, std::string::npos) << line << " in order in\n" << printed;
        if (at == std::string::npos) return;
    }
    EXPECT_EQ(printed.find("given up"), std::string::npos) << printed;
    // The basics are stored as done: the next launch starts on the menu.
    testsupport::restartProcess();
    std::ostringstream again;
    ASSERT_EQ(
        host::SkyreaveCommand::run(
            {"--save", testsupport::saveFolder() + "/bundled", "--script", "none", "--frames", "300"}, again, err),
        0);
    EXPECT_NE(again.str().find(": scene MenuScene\n"), std::string::npos) << again.str();
    EXPECT_EQ(again.str().find("GameScene"), std::string::npos) << again.str();
}

TEST(RunTraceSession, TheSameSessionWritesTheSameStepsInAnotherProcess) {
    EXPECT_EQ(traceOf(kScript, "first"), traceOf(kScript, "second"));
}

}  // namespace
