/*
 * Checks the global screen values and the scale table for skeletons. Most scale tests write a
 * small JSON file, have readSpineInnerScale load it, then ask getSpineInnerScale for single names;
 * the last one reads the bundled file. The table is global and stays in force until the next read,
 * so each test reads its file before asking.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ScreenMetrics.h"
#include "engine/io/FileUtils.h"
#include "tests/support/SmallStack.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

// Puts a scale file with `content` into the test's own resource root.
void writeScaleFile(const std::string& content) {
    // The unnamed stream closes at the end of this statement, so the content is on disk before the
    // resource root changes. Opening it truncates the file, and nothing of an earlier case
    // remains.
    std::ofstream(testsupport::saveFolder() + "/spine_inner_scale.json") << content;
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::saveFolder());
}

// The first two checks see the values from before any setter, so they have to come ahead of the
// setters below.
TEST(ScreenMetrics, ValuesBeforeTheSetUp) {
    EXPECT_FLOAT_EQ(getPTMRatio(), 32.0f);
    EXPECT_EQ(getRefSize(), engine::Size(0, 0));
    setPTMRatio(16.0f);
    setRefSize({512, 384});
    EXPECT_FLOAT_EQ(getPTMRatio(), 16.0f);
    EXPECT_EQ(getRefSize(), engine::Size(512, 384));
}

// The second flag doubles the scales: 0.8 becomes 1.6, and "spine_box", which has no entry, gets
// the default 0.5 times 2. Names match as a whole, so it doesn't pick up the entry of
// "spine_box_whole". Changing the first flag leaves the result as it is.
TEST(ScreenMetrics, SkeletonScalesUseTheirEntryOrTheDefaultTimesTheMultiplier) {
    writeScaleFile(R"({"spine_boss_tower": 0.8, "default": 0.5, "spine_box_whole": 2})");
    readSpineInnerScale(true, false);
    EXPECT_FLOAT_EQ(getSpineInnerScale("spine_boss_tower"), 0.8f);
    readSpineInnerScale(true, true);
    EXPECT_FLOAT_EQ(getSpineInnerScale("spine_boss_tower"), 1.6f);
    EXPECT_FLOAT_EQ(getSpineInnerScale("spine_box"), 1.0f);
    EXPECT_FLOAT_EQ(getSpineInnerScale("spine_box_whole"), 4.0f);
    readSpineInnerScale(false, true);
    EXPECT_FLOAT_EQ(getSpineInnerScale("spine_boss_tower"), 1.6f);
}

TEST(ScreenMetrics, BrokenScaleFilesFallBackToOneWithALogLine) {
    struct Case {
        const char* content;
        float expected;
    };
    const Case cases[] = {
        {"", 1.0f},
        {"{\"default\": 0.5", 1.0f},
        {"[0.5]", 1.0f},
        {R"({"spine_box": "big"})", 1.0f},
        {R"({"spine_box": "big", "default": 0.25})", 0.25f},
    };
    for (const Case& c : cases) {
        writeScaleFile(c.content);
        testsupport::LogCapture log;
        readSpineInnerScale(false, false);
        EXPECT_FLOAT_EQ(getSpineInnerScale("spine_box"), c.expected) << c.content;
        EXPECT_LE(log.lines().size(), 2u) << c.content;
        // Only the last case expects 0.25, and only there must the log stay empty: an entry that
        // isn't a number gives way to the default silently. The other cases have no usable default
        // and must log one or two lines.
        EXPECT_EQ(log.lines().empty(), c.expected == 0.25f) << c.content;
    }
}

// Parsing has to stop at its depth limit before the small stack runs out. The whole file is then
// dropped, including the default of 0.5 that comes before the nesting, which is why the scale is
// 1.
TEST(ScreenMetrics, ADeeplyNestedScaleFileFallsBackToOneOnASmallStack) {
    writeScaleFile(R"({"default": 0.5, "spine_box": )" + testsupport::deeplyNestedJson());
    testsupport::LogCapture log;
    testsupport::runOnSmallStack([] { readSpineInnerScale(false, false); });
    EXPECT_EQ(log.count("spine_inner_scale.json: not a JSON object (nested deeper than 128 levels"), 1u);
    EXPECT_FLOAT_EQ(getSpineInnerScale("spine_box"), 1.0f);
    EXPECT_EQ(log.lines().size(), 2u) << "and one for the missing scale";
}

TEST(ScreenMetrics, TheBundledScaleFileCoversEverySkeleton) {
    engine::FileUtils::getInstance()->setSearchPaths({"spine"});
    testsupport::LogCapture log;
    readSpineInnerScale(true, true);
    // With the doubling on, a result of 1 means that the file gives 0.5.
    EXPECT_FLOAT_EQ(getSpineInnerScale("spine_character_swordman"), 1.0f);
    EXPECT_FLOAT_EQ(getSpineInnerScale("spine_anything_else"), 1.0f);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace morvane
