/*
 * Compares the stage catalogue, as plain data, with literal tables: how many entries each stage
 * has, which rules the entries obey, the exact fields of a few of them, and whether the frames
 * they name are on the texture sheets. The fixture loads the StageLoader singleton before each
 * test, and the tests read its lists and maps stage by stage. No scene is built, so positions and
 * scales are checked as stored, not as laid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/io/FileUtils.h"
#include "stages/StageLoader.h"
#include "tests/support/TestEnvironment.h"

using morvane::GroundInfo;
using morvane::ParallaxInfo;
using morvane::StageLoader;

namespace {

const char* const CONTAINER = "parallax_container.png";

class StageDataTest : public ::testing::Test {
protected:
    // The catalogue is one shared instance and unload() can empty it, so each test loads it again
    // instead of relying on what ran before.
    void SetUp() override { catalogue()->loadStages(); }
    static StageLoader* catalogue() { return StageLoader::getInstance(); }

    static std::vector<ParallaxInfo> allEntries(const std::string& stage) {
        std::vector<ParallaxInfo> entries = catalogue()->getBackParallaxInfoWithStage(stage);
        for (const ParallaxInfo& entry : catalogue()->getFrontParallaxInfoWithStage(stage)) entries.push_back(entry);
        return entries;
    }
    static std::vector<int> groundIds(const std::string& stage) {
        std::vector<int> ids;
        for (const GroundInfo& piece : catalogue()->getGroundInfoWithStage(stage)) ids.push_back(piece.id);
        return ids;
    }
};

// The rows count the entries of each list, not those of each plane. The back list of stage02 has
// 30 entries, but its last one, the rain, carries the front layer, so laying the stage puts 29 on
// the back plane and 7 on the front.
TEST_F(StageDataTest, EveryStageHasItsEntriesRatiosAndGround) {
    const struct {
        const char* stage;
        size_t back, front, backRatios, frontRatios, groundPieces;
    } table[] = {
        {"stage01", 77, 13, 31, 3, 2},       {"stage02", 30, 6, 10, 2, 5},        {"stage03", 20, 5, 14, 4, 2},
        {"stage04", 65, 5, 15, 2, 2},        {"stage05", 78, 13, 31, 3, 2},       {"stage06", 29, 6, 12, 2, 5},
        {"stage07", 23, 5, 11, 3, 2},        {"stage08", 83, 4, 8, 2, 2},         {"stage01_clouds", 17, 2, 11, 3, 2},
        {"stage02_clouds", 21, 2, 11, 3, 2}, {"stage03_clouds", 19, 3, 14, 3, 2}, {"stage04_clouds", 11, 1, 10, 2, 2},
        {"stage05_clouds", 14, 1, 11, 2, 2}, {"stage06_clouds", 17, 2, 11, 7, 2}, {"stage07_clouds", 20, 2, 11, 3, 2},
        {"stage08_clouds", 11, 1, 10, 2, 2},
    };
    // Summed from the table's own rows, so the totals guard the table against a mistyped count,
    // while the expectations in the loop tie each row to the catalogue. For stage01 this adds 77 +
    // 13 = 90 entries and 31 + 3 = 34 ratios.
    size_t entries = 0, ratios = 0, pieces = 0;
    for (const auto& row : table) {
        const StageLoader::StageInfo info = catalogue()->getStageInfoWithStage(row.stage);
        EXPECT_EQ(info.backParallaxInfo.size(), row.back) << row.stage;
        EXPECT_EQ(info.frontParallaxInfo.size(), row.front) << row.stage;
        EXPECT_EQ(info.backIndexRatioMap.size(), row.backRatios) << row.stage;
        EXPECT_EQ(info.frontIndexRatioMap.size(), row.frontRatios) << row.stage;
        EXPECT_EQ(info.groundInfo.size(), row.groundPieces) << row.stage;
        EXPECT_EQ(catalogue()->getGroundParallaxIndexRatioWithStage(row.stage), 0) << row.stage;
        EXPECT_EQ(catalogue()->getGroundParallaxRatioWithStage(row.stage), 0.0504f) << row.stage;
        entries += row.back + row.front;
        ratios += row.backRatios + row.frontRatios;
        pieces += row.groundPieces;
    }
    EXPECT_EQ(entries, 606u);
    EXPECT_EQ(ratios, 267u);
    EXPECT_EQ(pieces, 38u);
}

// Piece 0 equals a default GroundInfo and piece 1 is named after the stage's number. Only stage02
// and stage06 add pieces 2, 3 and 1000; the names are compared whole, so stage02_clouds has just 0
// and 1. The number is cut from characters 5 and 6, so stage06_clouds shares
// stage06_layer11_01.png with stage06.
TEST_F(StageDataTest, GroundPieces) {
    for (const std::string& stage : StageLoader::stageNames()) {
        const std::vector<GroundInfo> pieces = catalogue()->getGroundInfoWithStage(stage);
        const bool roofs = stage == StageLoader::STAGE_02 || stage == StageLoader::STAGE_06;
        EXPECT_EQ(groundIds(stage), roofs ? std::vector<int>({0, 1, 2, 3, 1000}) : std::vector<int>({0, 1})) << stage;
        EXPECT_EQ(pieces[0], GroundInfo()) << stage;
        const std::string number = stage.substr(5, 2);
        EXPECT_EQ(pieces[1].frame, "stage" + number + "_layer11_01.png") << stage;
        EXPECT_EQ(pieces[1].scale, 2.0f) << stage;
        // Clouds are tested before roofs, giving a relative height of -0.2, 0.04 or 0.07. The
        // negative one keeps the ground of a cloud stage below the window.
        const float height = StageLoader::isCloudsStage(stage) ? -0.2f : (roofs ? 0.04f : 0.07f);
        EXPECT_EQ(pieces[1].position, engine::Vec2(0, height)) << stage;
        for (const GroundInfo& piece : pieces) {
            EXPECT_EQ(piece.parallaxIndex, 0);
            EXPECT_EQ(piece.heightOffsetFactor, 0.0f);
            EXPECT_EQ(piece.nextHeightOffsetFactor, 0.0f);
        }
    }
    const std::vector<GroundInfo> roofs = catalogue()->getGroundInfoWithStage(StageLoader::STAGE_06);
    EXPECT_EQ(roofs[3], GroundInfo(3, "stage06_layer11_03.png", 0, 2, {0.5f, 0.07f}, 0, 0));
    EXPECT_EQ(roofs[4], GroundInfo(1000, "", 0, 2, {0.5f, 0.07f}, 0, 0));
}

TEST_F(StageDataTest, EntriesFollowTheCommonRules) {
    std::set<int> kinds;
    int mirrored = 0;
    for (const std::string& stage : StageLoader::stageNames()) {
        const StageLoader::StageInfo info = catalogue()->getStageInfoWithStage(stage);
        const bool rainy = stage == StageLoader::STAGE_02 || stage == StageLoader::STAGE_02_CLOUDS;
        for (const bool back : {true, false}) {
            const std::vector<ParallaxInfo>& list = back ? info.backParallaxInfo : info.frontParallaxInfo;
            for (size_t n = 0; n < list.size(); ++n) {
                const ParallaxInfo& entry = list[n];
                const std::string where = stage + (back ? " back " : " front ") + std::to_string(n);
                // The rain is recognised only by being the last back entry. Appending an ordinary
                // back entry after it makes both fail the layer check: the rain is then expected
                // on the back and the new entry on the front.
                const bool rain = rainy && back && n + 1 == list.size();
                EXPECT_EQ(entry.layer, back && !rain ? StageLoader::BACK_PARALLAX : StageLoader::FRONT_PARALLAX)
                    << where;
                EXPECT_TRUE(entry.relative) << where;
                // Chosen by the entry's layer, not by its list, so the rain takes its index from
                // the front map although it is listed with the back. An index that is absent from
                // the chosen map would have no ratio.
                const auto& ratios =
                    entry.layer == StageLoader::BACK_PARALLAX ? info.backIndexRatioMap : info.frontIndexRatioMap;
                EXPECT_EQ(ratios.count(entry.index), 1u) << where << " index " << entry.index;
                EXPECT_TRUE(std::set<float>({0, 2, 3, 4, 5, 8}).count(entry.reallocationFactor)) << where;
                // With a factor of 0 there is no distance after which a sprite comes round, so it
                // is allowed only at index 0, whose ratio is 0 in both maps. The rule runs one
                // way: index 0 may also have another factor.
                if (entry.reallocationFactor == 0) {
                    EXPECT_EQ(entry.index, 0) << where;
                }
                if (entry.frame == CONTAINER) {
                    EXPECT_TRUE(entry.scale == 1 || (stage == StageLoader::STAGE_07 && entry.scale == 8)) << where;
                    EXPECT_FALSE(entry.cullable) << where;
                    EXPECT_FALSE(entry.fxs.empty()) << where;
                }
                // A negative scale counts as mirrored, like the -2 of stage01_clouds_04.png. The
                // total of 24 after the loops catches a lost minus sign, which no check on a
                // single entry would notice.
                if (entry.scale < 0) {
                    EXPECT_TRUE(StageLoader::isCloudsStage(stage)) << where;
                    ++mirrored;
                }
                for (const morvane::exsp::FX& fx : entry.fxs) kinds.insert(fx.kind);
            }
        }
        EXPECT_EQ(info.backIndexRatioMap.at(0), 0.0f) << stage;
        EXPECT_EQ(info.frontIndexRatioMap.at(0), 0.0f) << stage;
    }
    EXPECT_EQ(mirrored, 24);
    std::set<int> expected;
    // 0 to 36 are 37 kinds, and five are left out, so the stages must use exactly 32 between them.
    // A kind that drops out of the data fails, and so does a new one.
    for (int kind = 0; kind <= 36; ++kind) {
        if (kind != 3 && kind != 4 && kind != 5 && kind != 34 && kind != 35) expected.insert(kind);
    }
    EXPECT_EQ(kinds, expected);
}

TEST_F(StageDataTest, TheMountainsAndTheirSkyAsListed) {
    const std::vector<ParallaxInfo> back = catalogue()->getBackParallaxInfoWithStage(StageLoader::STAGE_01);
    const std::string BACK = StageLoader::BACK_PARALLAX;
    // The two numbers after the frame are z and index, followed by the scale: in back[5], 3, 0, 1
    // means z 3, index 0 and scale 1, which fits its factor of 0. After the position come
    // relative, repeat, the reallocation factor, cullable and the effects, each of them a kind and
    // a number.
    EXPECT_EQ(back[0], ParallaxInfo(BACK, "stage01_layer01_01.png", 0, 0, 2, {0.5f, 0.5f}, true, false, 0, true,
                                    {{0, 1}, {1, 1}, {20, 1}}));
    EXPECT_EQ(back[5], ParallaxInfo(BACK, CONTAINER, 3, 0, 1, {0.5f, 0.39f}, true, false, 0, false, {{11, 1}}));
    EXPECT_EQ(back[28], ParallaxInfo(BACK, "stage01_layer07_06.png", 6, 17, 1.85f, {0.87f, 0.21f}, true, false, 2, true,
                                     {{7, 0.1f}}));
    EXPECT_EQ(back[43],
              ParallaxInfo(BACK, "stage01_layer07_11.png", 6, 22, 2, {0.5f, 0.245f}, true, true, 2, true, {{7, 0.1f}}));
    // Index 76 is the last of the 77 back entries, as 12 is of the 13 front ones, so an entry
    // inserted or dropped before them shifts the list and fails here.
    EXPECT_EQ(back[76], ParallaxInfo(BACK, "stage01_layer10_02.png", 9, 30, 2, {1.77f, 0.12f}, true, false, 2, true,
                                     {{7, 0.01f}}));
    const std::vector<ParallaxInfo> front = catalogue()->getFrontParallaxInfoWithStage(StageLoader::STAGE_01);
    EXPECT_EQ(front[0], ParallaxInfo(StageLoader::FRONT_PARALLAX, CONTAINER, 0, 0, 1, {0.5f, 1.1f}, true, false, 0,
                                     false, {{12, 1}}));
    EXPECT_EQ(front[12], ParallaxInfo(StageLoader::FRONT_PARALLAX, "stage01_layer13_05.png", 1, 2, 2, {1.98f, 0.062f},
                                      true, false, 2, true, {{8, 3}}));

    const std::vector<ParallaxInfo> sky = catalogue()->getBackParallaxInfoWithStage(StageLoader::STAGE_01_CLOUDS);
    EXPECT_EQ(sky[2],
              ParallaxInfo(BACK, "stage01_clouds_sun.png", 1, 0, 2, {0.3f, 0.32f}, true, false, 0, true, {{6, 150}}));
    EXPECT_EQ(sky[16], ParallaxInfo(BACK, "stage01_clouds_04.png", 8, 10, -2, {0.2f, 0.13f}, true, true, 2, true, {}));
    EXPECT_EQ(catalogue()->getFrontParallaxInfoWithStage(StageLoader::STAGE_01_CLOUDS)[0],
              ParallaxInfo(StageLoader::FRONT_PARALLAX, "stage01_clouds_front.png", 1, 1, -2, {0.52f, 0.92f}, true,
                           true, 2, true, {{2, 150}}));
}

TEST_F(StageDataTest, RatioMapsAsListed) {
    EXPECT_EQ(catalogue()->getBackParallaxIndexRatioMapWithStage(StageLoader::STAGE_05),
              catalogue()->getBackParallaxIndexRatioMapWithStage(StageLoader::STAGE_01));
    EXPECT_EQ(catalogue()->getFrontParallaxIndexRatioMapWithStage(StageLoader::STAGE_08),
              catalogue()->getFrontParallaxIndexRatioMapWithStage(StageLoader::STAGE_02));
    EXPECT_EQ(catalogue()->getBackParallaxIndexRatioMapWithStage(StageLoader::STAGE_08_CLOUDS),
              catalogue()->getBackParallaxIndexRatioMapWithStage(StageLoader::STAGE_04_CLOUDS));
    EXPECT_EQ(catalogue()->getBackParallaxIndexRatioMapWithStage(StageLoader::STAGE_03).at(1), 0.005796f);
    EXPECT_EQ(catalogue()->getBackParallaxIndexRatioMapWithStage(StageLoader::STAGE_03_CLOUDS).at(13), 0.01984f);
    EXPECT_EQ(catalogue()->getBackParallaxIndexRatioMapWithStage(StageLoader::STAGE_04).at(12), 0.0504f);
    const auto skyFront = catalogue()->getFrontParallaxIndexRatioMapWithStage(StageLoader::STAGE_06_CLOUDS);
    EXPECT_EQ(skyFront.size(), 7u);
    EXPECT_EQ(skyFront.at(3), 0.047879998f);
}

TEST_F(StageDataTest, TheRainOfTheRoofsFallsInFront) {
    for (const std::string& stage : {StageLoader::STAGE_02, StageLoader::STAGE_02_CLOUDS}) {
        // The last entry is taken without a search, so its place in the list is part of what is
        // checked.
        const ParallaxInfo rain = catalogue()->getBackParallaxInfoWithStage(stage).back();
        EXPECT_EQ(rain.frame, CONTAINER) << stage;
        EXPECT_EQ(rain.layer, StageLoader::FRONT_PARALLAX) << stage;
        EXPECT_EQ(rain.fxs, (std::vector<morvane::exsp::FX>{{15, 1}})) << stage;
    }
}

// The run loads the sheet of the stage's number and the shared sheets, so each frame must be there.
TEST_F(StageDataTest, EveryFrameIsOnTheStageSheetOrTheSharedOne) {
    // A sheet without a frames key gives an empty set, which the checks on the shared container
    // and on each stage sheet then report.
    auto framesOf = [](const std::string& sheet) {
        const engine::ValueMap plist = engine::FileUtils::getInstance()->getValueMapFromFile("textures/" + sheet);
        std::set<std::string> names;
        auto found = plist.find("frames");
        if (found != plist.end()) {
            for (const auto& [name, frame] : found->second.asValueMap()) names.insert(name);
        }
        return names;
    };
    const std::set<std::string> shared = framesOf("texture_misc.plist");
    EXPECT_EQ(shared.count(CONTAINER), 1u);
    for (const std::string& stage : StageLoader::stageNames()) {
        // Only the number goes into the sheet's name, so stage06_clouds reads
        // texture_stage_06.plist too. ASSERT ends the test here, since an empty sheet would
        // otherwise add a failure for nearly each frame.
        const std::set<std::string> sheet = framesOf("texture_stage_" + stage.substr(5, 2) + ".plist");
        ASSERT_FALSE(sheet.empty()) << stage;
        std::vector<std::string> frames;
        for (const ParallaxInfo& entry : allEntries(stage)) frames.push_back(entry.frame);
        for (const GroundInfo& piece : catalogue()->getGroundInfoWithStage(stage)) {
            if (!piece.frame.empty()) frames.push_back(piece.frame);
        }
        for (const std::string& frame : frames) {
            // The container must be on the shared sheet and any other frame on the stage's own, so
            // a frame that exists but sits on the wrong one of the two still fails.
            EXPECT_TRUE(frame == CONTAINER ? shared.count(frame) == 1 : sheet.count(frame) == 1)
                << stage << " " << frame;
        }
    }
}

}  // namespace
