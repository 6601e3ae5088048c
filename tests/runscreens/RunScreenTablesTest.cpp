/*
 * Checks the rules and tables behind the run screens without opening a scene: when a tutorial lets
 * things spawn, which standings rows and flags the pause card shows, and which art the mission
 * card uses. Each function under test gets plain values and returns a plain result, so the tests
 * are mostly lists of inputs with expected outputs, and a changed table entry needs its line here
 * changed as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "runscreens/MissionIntroArt.h"
#include "runscreens/PauseRanking.h"
#include "runscreens/TutorialSpawnGate.h"
#include "stages/StageLoader.h"

namespace morvane {
namespace {

TEST(RunScreenTablesTest, TheSpawnGateOpensOnlyInTheStepsThatNeedIt) {
    // With no tutorial running, every category passes whatever the id and step. While one runs,
    // only ids 1 and 6 hold spawns back; the other ids listed let all four categories through.
    for (int category : {3, 5, 6, 8}) {
        EXPECT_TRUE(TutorialSpawnGate::allows(false, 1, 7, category)) << "no tutorial running";
        for (int id : {2, 3, 4, 5, 7, 8}) EXPECT_TRUE(TutorialSpawnGate::allows(true, id, 0, category)) << id;
        for (int step = 0; step < 16; ++step) {
            // Tutorial 1 lets category 5 through at step 7 and category 8 at step 9, tutorial 6
            // category 3 at step 8. All other pairs are closed, so category 6 never passes in
            // either.
            const bool basics = (step == 7 && category == 5) || (step == 9 && category == 8);
            EXPECT_EQ(TutorialSpawnGate::allows(true, 1, step, category), basics) << step << " " << category;
            const bool flight = step == 8 && category == 3;
            EXPECT_EQ(TutorialSpawnGate::allows(true, 6, step, category), flight) << step << " " << category;
        }
    }
}

TEST(RunScreenTablesTest, TheRankingShowsFivePositionsAroundThePlayer) {
    // The window is the position with two on each side, pushed back inside 1 to 10: 5 gives 3 to
    // 7, 2 would start at 0 and becomes 1 to 5, 9 would end at 11 and becomes 6 to 10.
    const std::pair<int, std::pair<int, int>> cases[] = {{1, {1, 5}},  {2, {1, 5}},  {3, {1, 5}},  {5, {3, 7}},
                                                         {8, {6, 10}}, {9, {6, 10}}, {10, {6, 10}}};
    for (const auto& [position, window] : cases) EXPECT_EQ(PauseRanking::window(position), window) << position;

    EXPECT_STREQ(PauseRanking::rowStyle(1).background, "events_first_background.png");
    EXPECT_EQ(PauseRanking::rowStyle(1).numberStroke, engine::Color3B(66, 109, 38));
    EXPECT_STREQ(PauseRanking::rowStyle(3).badge, "events_podium_position.png");
    EXPECT_EQ(PauseRanking::rowStyle(2).numberStroke, engine::Color3B(127, 33, 25));
    EXPECT_STREQ(PauseRanking::rowStyle(4).background, "events_rank_background.png");
    EXPECT_EQ(PauseRanking::rowStyle(5).numberStroke, engine::Color3B(51, 46, 52));
}

TEST(RunScreenTablesTest, FlagsByCountryCode) {
    // The set holds a frame for "../x" on purpose: that code must still give the unknown flag,
    // which shows that the form of the code is checked and not just whether a frame exists.
    const std::set<std::string> frames = {"ES.png", "CH.png", "VA.png", "NP.png", "../x.png"};
    auto hasFrame = [&](const std::string& name) { return frames.count(name) > 0; };
    struct Case {
        const char* code;
        const char* flag;
        const char* mask;
        float threshold;
        const char* frame;
    };
    // CH and VA use the square mask and frame. NP has no frame and a threshold of 1.0, unlike the
    // rest. A code without a frame, in lower case or empty falls back to the unknown flag with the
    // ordinary look.
    const Case cases[] = {
        {"ES", "ES.png", "flags_mask.png", 0.95f, "flags_frame.png"},
        {"CH", "CH.png", "flags_mask_square.png", 0.95f, "flags_frame_square.png"},
        {"VA", "VA.png", "flags_mask_square.png", 0.95f, "flags_frame_square.png"},
        {"NP", "NP.png", "flags_mask_square.png", 1.0f, ""},
        {"FR", "flags_unknown.png", "flags_mask.png", 0.95f, "flags_frame.png"},
        {"../x", "flags_unknown.png", "flags_mask.png", 0.95f, "flags_frame.png"},
        {"es", "flags_unknown.png", "flags_mask.png", 0.95f, "flags_frame.png"},
        {"", "flags_unknown.png", "flags_mask.png", 0.95f, "flags_frame.png"},
    };
    for (const Case& c : cases) {
        const PauseRanking::FlagLook look = PauseRanking::flagLook(c.code, hasFrame);
        EXPECT_EQ(look.flag, c.flag) << c.code;
        EXPECT_STREQ(look.mask, c.mask) << c.code;
        EXPECT_FLOAT_EQ(look.alphaThreshold, c.threshold) << c.code;
        EXPECT_EQ(look.frame, c.frame) << c.code;
    }
}

TEST(RunScreenTablesTest, MissionCardArtByObjectiveAndStage) {
    struct Case {
        GameMission::Type type;
        std::string stage;
        std::vector<std::string> frames;
    };
    // For samurais the stage decides: roofs on STAGE_02, the dojo for STAGE_08's skin, nothing for
    // an empty stage. An empty list is a valid result and means a card without art.
    const Case cases[] = {
        {GameMission::KILL_ENEMIES, StageLoader::STAGE_01, {"mission_intro_all_02.png", "mission_intro_all_01.png"}},
        {GameMission::KILL_SAMURAIS, StageLoader::STAGE_02, {"mission_intro_samurai_roofs.png"}},
        {GameMission::KILL_SAMURAIS,
         StageLoader::getStageForSkinning(StageLoader::STAGE_08),
         {"mission_intro_samurai_dojo_02.png", "mission_intro_samurai_dojo_01.png"}},
        {GameMission::KILL_SAMURAIS, "", {}},
        {GameMission::KILL_BOMBERS, StageLoader::STAGE_01, {}},
        {GameMission::KILL_THROWERS,
         StageLoader::STAGE_03,
         {"mission_intro_shooter_03.png", "mission_intro_shooter_02.png", "mission_intro_shooter_01.png"}},
        {GameMission::TUTORIAL,
         StageLoader::STAGE_01,
         {"mission_intro_tutorial_02.png", "mission_intro_tutorial_01.png"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> frames;
        for (const MissionIntroArt::Piece& piece : MissionIntroArt::pieces(c.type, c.stage))
            frames.push_back(piece.frame);
        // Whole lists are compared, so the order of the pieces counts too, with the one numbered
        // 01 last.
        EXPECT_EQ(frames, c.frames) << c.type << " " << c.stage;
    }
    // Throwers get their three pieces even with an empty stage, so their art doesn't depend on it.
    const std::vector<MissionIntroArt::Piece> throwers = MissionIntroArt::pieces(GameMission::KILL_THROWERS, "");
    EXPECT_FLOAT_EQ(throwers[1].driftSteps, -1.5f);
    EXPECT_FLOAT_EQ(throwers[0].outroDelay, 0.08f);
    EXPECT_FLOAT_EQ(throwers[2].introDuration, 0.7f) << "the main piece";
    EXPECT_FLOAT_EQ(throwers[2].driftSteps, -1.0f);

    // The shift shrinks as the screen gets wider: almost nothing at 16:9 (about 1.78) and about
    // 0.079 at 4:3 (about 1.33). The tolerances leave room for rounding.
    EXPECT_NEAR(MissionIntroArt::aspectShift({1920, 1080}), 0.0025f, 0.0002f);
    EXPECT_NEAR(MissionIntroArt::aspectShift({1024, 768}), 0.079f, 0.001f);
}

}  // namespace
}  // namespace morvane
