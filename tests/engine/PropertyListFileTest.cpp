/*
 * Writes value maps to disk through the shared FileUtils instance, reads them back, then inspects
 * the folder and the log. The write tests count the files in the save folder, so a leftover from a
 * successful or a failed write would show. The last test reads from the fixture folder by way of a
 * search path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/FileUtils.h"
#include "tests/support/TestEnvironment.h"

using engine::Value;
using engine::ValueMap;

namespace {

// Counts the regular files directly in the folder; subfolders and what they hold are left out.
size_t filesIn(const std::string& folder) {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
}

}  // namespace

TEST(PropertyListFile, WritesReplaceTheFileWhole) {
    auto* files = engine::FileUtils::getInstance();
    const std::string folder = testsupport::saveFolder();
    ValueMap first{{"score", Value(10)}, {"name", Value("first")}};
    ASSERT_TRUE(files->writeValueMapToFile(first, "state.plist"));  // under the save folder
    EXPECT_EQ(files->getValueMapFromFile(folder + "/state.plist"), first);

    // The second map lacks "name", so a remnant of the first write would break the comparison
    // below.
    ValueMap second{{"score", Value(20)}};
    ASSERT_TRUE(files->writeValueMapToFile(second, folder + "/state.plist"));
    EXPECT_EQ(files->getValueMapFromFile(folder + "/state.plist"), second);
    EXPECT_EQ(filesIn(folder), 1u);  // no temporary file left behind
}

TEST(PropertyListFile, FailedWriteLeavesNothingBehindAndLogsOnce) {
    auto* files = engine::FileUtils::getInstance();
    const std::string folder = testsupport::saveFolder();
    testsupport::LogCapture log;
    EXPECT_FALSE(files->writeValueMapToFile(ValueMap{{"a", Value(1)}}, folder + "/missing/state.plist"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("missing/state.plist"), 1u);

    // A folder in the way of the rename: the write fails and nothing is left beside it.
    std::filesystem::create_directories(folder + "/taken");
    // The file inside shows afterwards that the failed write neither cleared away nor replaced the
    // folder.
    std::ofstream(folder + "/taken/keep.txt") << "kept";
    log.clear();
    EXPECT_FALSE(files->writeValueMapToFile(ValueMap{{"a", Value(1)}}, folder + "/taken"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(files->getStringFromFile(folder + "/taken/keep.txt"), "kept");
    // Zero although keep.txt exists, because that file lies one level down and taken itself is a
    // folder.
    EXPECT_EQ(filesIn(folder), 0u);
}

TEST(PropertyListFile, FoundThroughTheSearchFolders) {
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(testsupport::fixturePath());
    files->setSearchPaths({"plist"});
    EXPECT_EQ(files->getValueMapFromFile("nested.plist").at("count"), Value(42));

    files->setPopupNotify(false);
    testsupport::LogCapture log;
    EXPECT_TRUE(files->getValueMapFromFile("absent.plist").empty());
    EXPECT_EQ(log.count("absent.plist"), 1u);
}
