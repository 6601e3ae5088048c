#include <gtest/gtest.h>

#include <fstream>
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

// The first level of a fresh install, with a tap and a swipe in it; a fresh install runs at 30
// frames a second, so every frame of the run is two simulation steps.
constexpr const char* kScript =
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
    // The run scene steps from its load on, while the switch to it is still showing.
    const uint64_t firstFrame = std::stoull(steps.front()[0]);
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::vector<std::string>& w = steps[i];
        ASSERT_GE(w.size(), 21u);
        EXPECT_EQ(std::stoull(w[2]), i + 1);
        // Two steps in every frame.
        EXPECT_EQ(std::stoull(w[0]), firstFrame + i / 2);
        EXPECT_EQ(w[3], "phase");
        EXPECT_EQ(w[w.size() - 2], "entities");
    }
    // The script's last frame, 600, is played too.
    EXPECT_EQ(steps.size(), 2 * (601 - firstFrame));
}

TEST(RunTraceSession, TheSameSessionWritesTheSameStepsInAnotherProcess) {
    EXPECT_EQ(traceOf(kScript, "first"), traceOf(kScript, "second"));
}

}  // namespace
