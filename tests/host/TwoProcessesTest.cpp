#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SkyreaveProgram.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Every file of a save folder but the store's own, by its path there.
std::map<std::string, std::string> otherFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (!entry.is_regular_file() || name.rfind("store.sqlite", 0) == 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

struct Played {
    std::string hash;
    // The session's lines, but the data load's, which tells real time.
    std::vector<std::string> lines;
    std::map<std::string, std::string> stored;
    std::map<std::string, std::string> files;
};

Played played(const std::string& folder, const testsupport::ProgramRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Played played;
    std::smatch hash;
    if (std::regex_search(run.output, hash, std::regex("hash ([0-9a-f]{16})"))) played.hash = hash[1];
    std::istringstream out(run.output);
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("frame ", 0) == 0 && line.find(": data loaded") == std::string::npos)
            played.lines.push_back(line);
    }
    played.stored = testsupport::storedRows(folder);
    played.files = otherFiles(folder);
    return played;
}

}  // namespace

// `make play`'s bundled session, played twice in processes of their own running side by side on fresh
// save folders, gives the same trace hash, the same session lines and the same save.
TEST(TwoProcesses, TheBundledSessionGivesTheSameTraceAndTheSameSave) {
    const std::string firstFolder = testsupport::saveFolder() + "/first";
    const std::string secondFolder = testsupport::saveFolder() + "/second";
    const std::vector<testsupport::ProgramRun> runs =
        testsupport::runSkyreaveSideBySide({{"--save", firstFolder}, {"--save", secondFolder}});
    ASSERT_EQ(runs.size(), 2u);
    const Played first = played(firstFolder, runs[0]);
    const Played second = played(secondFolder, runs[1]);
    ASSERT_EQ(first.hash.size(), 16u);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_GT(first.stored.size(), 10u);
    EXPECT_EQ(first.stored, second.stored);
    EXPECT_EQ(first.files.count("virtual_clock.txt"), 1u);
    EXPECT_EQ(first.files, second.files);
}
