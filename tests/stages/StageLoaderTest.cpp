/*
 * Covers the StageLoader interface rather than the stage data: the list of names, the answers for
 * unknown keys, the folding of stages into skins, and loading, unloading and copying. Two tests
 * empty the shared catalogue on purpose, and the second leaves it so; the fixture's SetUp loads it
 * again before the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "stages/StageLoader.h"
#include "tests/support/TestEnvironment.h"

using morvane::StageLoader;

namespace {

class StageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { catalogue()->loadStages(); }
    static StageLoader* catalogue() { return StageLoader::getInstance(); }
};

// The vectors are compared in order, so the eight ground stages must come first and the eight
// cloud stages after them, each by rising number.
TEST_F(StageLoaderTest, NamesAreTheSixteenStageKeys) {
    std::vector<std::string> expected;
    for (int stage = 1; stage <= 8; ++stage) expected.push_back("stage0" + std::to_string(stage));
    for (int stage = 1; stage <= 8; ++stage) expected.push_back("stage0" + std::to_string(stage) + "_clouds");
    EXPECT_EQ(StageLoader::stageNames(), expected);
    EXPECT_EQ(StageLoader::STAGE_05, "stage05");
    EXPECT_EQ(StageLoader::STAGE_08_CLOUDS, "stage08_clouds");
    EXPECT_EQ(StageLoader::BACK_PARALLAX, "backParallax");
    EXPECT_EQ(StageLoader::FRONT_PARALLAX, "frontParallax");
    for (const std::string& stage : StageLoader::stageNames()) {
        EXPECT_FALSE(catalogue()->getBackParallaxInfoWithStage(stage).empty()) << stage;
    }
}

// Keys match only as a whole: another case, a trailing space or a number without its leading zero
// makes a stage unknown. The getters then answer with empty lists and zeros instead of failing, so
// a caller can tell an unknown stage by its number 0.
TEST_F(StageLoaderTest, UnknownStagesAreEmptyWithAGroundOfZero) {
    for (const char* stage : {"", "stage00", "stage09", "STAGE01", "stage01 ", "stage1", "stage09_clouds"}) {
        const StageLoader::StageInfo info = catalogue()->getStageInfoWithStage(stage);
        EXPECT_TRUE(info.backParallaxInfo.empty() && info.frontParallaxInfo.empty() && info.groundInfo.empty())
            << stage;
        EXPECT_TRUE(info.backIndexRatioMap.empty() && info.frontIndexRatioMap.empty()) << stage;
        EXPECT_EQ(catalogue()->getGroundParallaxIndexRatioWithStage(stage), 0) << stage;
        EXPECT_EQ(catalogue()->getGroundParallaxRatioWithStage(stage), 0.0f) << stage;
        EXPECT_EQ(StageLoader::getStageForSkinning(stage), "") << stage;
        EXPECT_EQ(StageLoader::getStageForBossSkinning(stage), "") << stage;
        EXPECT_EQ(StageLoader::getStageNumber(stage), 0) << stage;
    }
}

// Both functions drop the clouds suffix, but only the ordinary skin folds stages 5 to 8 onto 1 to
// 4. So stage07_clouds takes the skin of stage03, while its boss keeps that of stage07.
TEST_F(StageLoaderTest, SkinningFolds) {
    const struct {
        const char* stage;
        const char* skin;
        const char* bossSkin;
    } table[] = {
        {"stage01", "stage01", "stage01"},        {"stage01_clouds", "stage01", "stage01"},
        {"stage02", "stage02", "stage02"},        {"stage03_clouds", "stage03", "stage03"},
        {"stage04", "stage04", "stage04"},        {"stage05", "stage01", "stage05"},
        {"stage05_clouds", "stage01", "stage05"}, {"stage06", "stage02", "stage06"},
        {"stage07_clouds", "stage03", "stage07"}, {"stage08", "stage04", "stage08"},
        {"stage08_clouds", "stage04", "stage08"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(StageLoader::getStageForSkinning(row.stage), row.skin) << row.stage;
        EXPECT_EQ(StageLoader::getStageForBossSkinning(row.stage), row.bossSkin) << row.stage;
    }
}

TEST_F(StageLoaderTest, UnloadEmptiesAndASecondLoadRebuildsTheSame) {
    const StageLoader::StageInfo before = catalogue()->getStageInfoWithStage(StageLoader::STAGE_05);
    catalogue()->unload();
    EXPECT_TRUE(catalogue()->getBackParallaxInfoWithStage(StageLoader::STAGE_05).empty());
    catalogue()->loadStages();
    // Loading twice in a row must not add the entries a second time; doubled lists would differ
    // from the copies taken before the unload.
    catalogue()->loadStages();
    const StageLoader::StageInfo after = catalogue()->getStageInfoWithStage(StageLoader::STAGE_05);
    EXPECT_EQ(after.backParallaxInfo, before.backParallaxInfo);
    EXPECT_EQ(after.frontParallaxInfo, before.frontParallaxInfo);
    EXPECT_EQ(after.groundInfo, before.groundInfo);
    EXPECT_EQ(after.backIndexRatioMap, before.backIndexRatioMap);
}

TEST_F(StageLoaderTest, GettersHandOutCopies) {
    // Values, not references into the catalogue: a caller that keeps one keeps it whatever the
    // catalogue does afterwards.
    const std::string stage = StageLoader::STAGE_01;
    // decltype gives the declared return type without making the call. The check is needed because
    // kept, below, is a vector of its own and would be a copy even if the getter returned a
    // reference.
    EXPECT_FALSE(std::is_reference_v<decltype(catalogue()->getStageInfoWithStage(stage))>);
    EXPECT_FALSE(std::is_reference_v<decltype(catalogue()->getBackParallaxInfoWithStage(stage))>);
    EXPECT_FALSE(std::is_reference_v<decltype(catalogue()->getFrontParallaxInfoWithStage(stage))>);
    EXPECT_FALSE(std::is_reference_v<decltype(catalogue()->getBackParallaxIndexRatioMapWithStage(stage))>);
    EXPECT_FALSE(std::is_reference_v<decltype(catalogue()->getFrontParallaxIndexRatioMapWithStage(stage))>);
    EXPECT_FALSE(std::is_reference_v<decltype(catalogue()->getGroundInfoWithStage(stage))>);

    const std::vector<morvane::ParallaxInfo> kept = catalogue()->getBackParallaxInfoWithStage(stage);
    // Pins the size before unload(), so that the same 77 afterwards shows that emptying the
    // catalogue did not touch the copy.
    ASSERT_EQ(kept.size(), 77u);
    catalogue()->unload();
    EXPECT_EQ(kept.size(), 77u) << "a kept copy outlives the catalogue's own lists";
    EXPECT_TRUE(catalogue()->getBackParallaxInfoWithStage(stage).empty());
}

}  // namespace
