/*
 * Runs the make-skeleton program as a separate process and checks the JSON it writes. One test
 * compares the output byte for byte with the stored fixture, another loads it through
 * SkeletonDataCache, and the last expects a bad list to be refused. Generated files go to the save
 * folder, and the exit status is checked before the output is read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/io/FileUtils.h"
#include "skeleton/SkeletonDataCache.h"
#include "tests/support/TestEnvironment.h"

namespace {

// A file that can't be opened reads as empty text and raises no error here.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command goes through a shell, so the single quotes keep paths with spaces whole. The result
// is the raw status of std::system, which callers only compare with zero.
int runTool(const std::string& list, const std::string& out) {
    std::string tool = testsupport::fixturePath("../../tools/make-skeleton");
    std::string command = "'" + tool + "' '" + list + "' '" + out + "' 2>/dev/null";
    return std::system(command.c_str());
}

TEST(MakeSkeletonTool, TheFixtureIsTheToolsOutputForItsList) {
    std::string out = testsupport::saveFolder() + "/fixture_hero.json";
    ASSERT_EQ(runTool(testsupport::fixturePath("skeleton/fixture_hero.txt"), out), 0);
    EXPECT_EQ(readAll(out), readAll(testsupport::fixturePath("skeleton/fixture_hero.json")))
        << "regenerate the fixture with the command at the top of its list";
}

TEST(MakeSkeletonTool, WritesDurationsEventsAndNamesWithSpaces) {
    const std::string folder = testsupport::saveFolder();
    std::ofstream(folder + "/spine_box.txt") << "bone root\n"
                                                "bone \"BOX LID\" parent=root y=10\n"
                                                "slot LID \"bone=BOX LID\" attachment=lid\n"
                                                "skin default\n"
                                                "  region LID lid width=20 height=4\n"
                                                "animation 01 duration=1.5\n"
                                                "  rotate \"BOX LID\" 0:0 0.5:10/stepped\n"
                                                "animation BROKEN duration=0.6\n"
                                                "  event 0.2 \"BOX BREAK\"\n";
    // Animation 01 has its last key at 0.5 but asks for 1.5, so the duration checked below can't
    // come from the keys.
    ASSERT_EQ(runTool(folder + "/spine_box.txt", folder + "/spine_box.json"), 0);
    // The cache finds spine_box by name under the resource root, which must point at the folder
    // just written to.
    engine::FileUtils::getInstance()->setResourceRoot(folder);
    auto* cache = skeleton::SkeletonDataCache::getInstance();
    ASSERT_TRUE(cache->addSkeletonData("spine_box"));
    auto data = cache->getSkeletonData("spine_box");
    EXPECT_EQ(data->findAnimation("01")->getDuration(), 1.5f);
    EXPECT_EQ(data->findAnimation("BROKEN")->getDuration(), 0.6f);
    EXPECT_EQ(data->findAnimation("BROKEN")->getEvents().size(), 1u);
    EXPECT_GE(data->findEventIndex("BOX BREAK"), 0);
    EXPECT_GE(data->findBoneIndex("BOX LID"), 0);
}

TEST(MakeSkeletonTool, RefusesAListNamingAnUnknownBone) {
    const std::string folder = testsupport::saveFolder();
    std::ofstream(folder + "/bad.txt") << "bone root\nanimation A\n  rotate NOSE 0:0 1:5\n";
    EXPECT_NE(runTool(folder + "/bad.txt", folder + "/bad.json"), 0);
}

}  // namespace
