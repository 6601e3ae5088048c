/*
 * Checks that files are looked up in the search folders in their given order and then in the root,
 * and that failed reads return empty results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/FileUtils.h"
#include "tests/support/TestEnvironment.h"

TEST(FileUtils, SearchFoldersInOrderThenRootAndMissingFilesLogOnce) {
    const std::string root = testsupport::saveFolder();
    std::filesystem::create_directories(root + "/a");
    std::filesystem::create_directories(root + "/b");
    // Different contents under one name reveal which folder won.
    std::ofstream(root + "/b/x.txt") << "from b";
    std::ofstream(root + "/a/x.txt") << "from a";
    std::ofstream(root + "/y.txt") << "from root";

    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(root);
    files->setSearchPaths({"b", "a"});
    EXPECT_EQ(files->getStringFromFile("x.txt"), "from b");
    EXPECT_EQ(files->getStringFromFile("y.txt"), "from root");

    testsupport::LogCapture log;
    // Asking whether a file exists stays silent; the two failed reads below log one line each,
    // hence 2.
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(files->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files->getDataFromFile("missing.txt").empty());
    EXPECT_EQ(log.count("missing.txt"), 2u);
}
