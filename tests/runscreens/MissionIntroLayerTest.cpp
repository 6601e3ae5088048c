/*
 * Checks the mission card that covers the start of a run: when it accepts a tap, how it closes,
 * and which art, texts and list it moves into place. The fixture builds a 1024 by 768 scene with
 * hand-made sprite frames, and open wires the card's callbacks to two counters. The tests then
 * step frames, 60 to a second, to bring the card from its intro to ready, dismissing and done. The
 * timing checks rest on those frame counts, so a changed duration in the card means new counts
 * here.
 */
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "runscreens/MissionIntroLayer.h"
#include "stages/StageLoader.h"
#include "tests/support/StageFixtures.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

class MissionIntroLayerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({}, 1024, 768);
        // The frames are registered after the scene is running and before a card is created, so
        // the card finds its art by name without the real texture sheets.
        testsupport::addFrame(MissionIntroLayer::FRAME, 300, 200);
        testsupport::addFrame(MissionIntroLayer::LIST_FRAME, 200, 100);
        testsupport::addFrame(MissionIntroLayer::ROW_FRAME, 180, 20);
        for (const char* art :
             {"mission_intro_all_01.png", "mission_intro_all_02.png", "mission_intro_samurai_dojo_01.png",
              "mission_intro_samurai_dojo_02.png", "mission_intro_tutorial_01.png", "mission_intro_tutorial_02.png"}) {
            testsupport::addFrame(art, 100, 100);
        }
    }

    MissionIntroLayer* open(LevelLoader::Info::Mode mode = LevelLoader::Info::PRIMARY_MODE,
                            GameMission::Type type = GameMission::KILL_ENEMIES,
                            const std::string& stage = StageLoader::STAGE_01) {
        MissionIntroLayer::Content content;
        content.missionType = type;
        content.objective = "Kill 10 enemies";
        content.miniMissions = {"Collect 50 coins", "Jump"};
        content.stage = stage;
        content.mode = mode;
        // One counter goes up and down, so 1 means blurred and 0 means restored; a repeated call
        // would show as 2 or -1.
        content.addBlur = [this] { ++blur; };
        content.removeBlur = [this] { --blur; };
        MissionIntroLayer* card = MissionIntroLayer::create(content, [this] { ++done; });
        EXPECT_NE(card, nullptr);
        card->addAsModal(scene);
        return card;
    }

    // Sends one phase of a touch at a fixed point, so a test can look at the card between finger
    // down and finger up, or cancel instead of lifting.
    static void touch(void (engine::EventDispatcher::*what)(int, const engine::Vec2&)) {
        (engine::Director::getInstance()->getEventDispatcher()->*what)(0, engine::Vec2(100, 100));
    }

    engine::Scene* scene = nullptr;
    int blur = 0;
    int done = 0;
};

TEST_F(MissionIntroLayerTest, ATapCountsOnlyAfterTheCardIsReadyAndClosesItOnce) {
    std::vector<std::string> beneath;
    // The probe lies under the card and records the touches that get through to it, so an empty
    // list proves that the card swallowed them.
    testsupport::addTouchProbeBeneath(scene, &beneath);
    MissionIntroLayer* card = open();
    EXPECT_EQ(blur, 1) << "the world is blurred while the card is open";
    EXPECT_EQ(playedSounds().back(), "sfx_mission_intro.ogg");
    // 30 frames are 0.5 s, still inside the 0.7 s in which the card ignores taps.
    testsupport::stepFrames(30);
    testsupport::tapAt({100, 100});
    EXPECT_FALSE(card->isDismissingCard()) << "a tap in the first 0.7 s does nothing";
    EXPECT_TRUE(beneath.empty()) << "and goes no further";

    // 30 + 13 = 43 frames, about 0.72 s, just past the 0.7 s limit.
    testsupport::stepFrames(13);
    ASSERT_TRUE(card->isReady());
    touch(&engine::EventDispatcher::injectTouchBegan);
    EXPECT_FALSE(card->isDismissingCard()) << "a tap fires where the finger lifts";
    touch(&engine::EventDispatcher::injectTouchEnded);
    EXPECT_TRUE(card->isDismissingCard());
    EXPECT_EQ(playedSounds().back(), "sfx_warp_time_off.ogg");
    // A second tap and the back key arrive while the card is already closing; both are taken, and
    // the later checks show that neither closes it again.
    testsupport::tapAt({100, 100});
    EXPECT_TRUE(GameApplication::walkBackButton(scene));

    testsupport::stepFrames(33);  // 0.55 s: the frame's 0.16 s wait and its 0.4 s slide are not over
    EXPECT_EQ(done, 0);
    // 33 + 2 = 35 frames are about 0.58 s, past the 0.16 + 0.4 = 0.56 s that the frame needs to
    // leave.
    testsupport::stepFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(blur, 0);
    testsupport::stepFrames(60);
    EXPECT_EQ(done, 1) << "once";
    EXPECT_TRUE(beneath.empty());
}

// The back key is reported as handled even before the card is ready, so it can't reach whatever
// lies beneath, but it dismisses the card only once a tap would.
TEST_F(MissionIntroLayerTest, ACancelledTouchReArmsAndTheBackKeyActsAsATapOnceReady) {
    MissionIntroLayer* card = open();
    EXPECT_TRUE(card->didTapAndroidBackButton()) << "consumed before it is ready";
    EXPECT_FALSE(card->isDismissingCard());
    testsupport::stepFrames(43);
    touch(&engine::EventDispatcher::injectTouchBegan);
    touch(&engine::EventDispatcher::injectTouchCancelled);
    EXPECT_TRUE(card->isReady()) << "back to ready";
    EXPECT_TRUE(card->didTapAndroidBackButton());
    EXPECT_TRUE(card->isDismissingCard());
    // 40 frames are about 0.67 s, enough for the 0.56 s outro.
    testsupport::stepFrames(40);
    EXPECT_EQ(done, 1);
}

TEST_F(MissionIntroLayerTest, TheSideObjectivesListShowsOnlyInStoryAndChallengeLevels) {
    struct Case {
        LevelLoader::Info::Mode mode;
        bool list;
    };
    for (const Case& c :
         {Case{LevelLoader::Info::PRIMARY_MODE, true}, Case{LevelLoader::Info::SECONDARY_MODE, true},
          Case{LevelLoader::Info::TUTORIAL_MODE, false}, Case{LevelLoader::Info::TOURNAMENT_MODE, false}}) {
        MissionIntroLayer* card = open(c.mode);
        EXPECT_EQ(card->getListFrame() != nullptr, c.list) << c.mode;
        if (c.list) {
            // Two mini missions give two row sprites and two texts, all direct children of the
            // list: 2 + 2 = 4.
            EXPECT_EQ(card->getListFrame()->getChildrenCount(), 4u) << "two rows with their texts";
        }
        const std::vector<MissionIntroLayer::NodeMover>& movers = card->getNodeMovers();
        // With the list that is 2 + 2 + 1 + 1 = 6 movers, without it 5.
        EXPECT_EQ(movers.size(), 2u + 2u + (c.list ? 1u : 0u) + 1u) << "two art pieces, the texts, the list, the frame";
        // The frame is the last mover and waits 0.16 s before it slides out, so it sets the length
        // of the whole outro.
        EXPECT_EQ(movers.back().node, card->getFrameSprite());
        EXPECT_FLOAT_EQ(movers.back().outroDelay, 0.16f);
        // Each round opens a new card on the same scene, so the old one is removed first.
        card->removeFromParentAndCleanup(true);
    }
}

TEST_F(MissionIntroLayerTest, ArtFollowsTheObjectiveAndTheStage) {
    MissionIntroLayer* dojo = open(LevelLoader::Info::PRIMARY_MODE, GameMission::KILL_SAMURAIS,
                                   StageLoader::getStageForSkinning(StageLoader::STAGE_08));
    const std::vector<MissionIntroLayer::NodeMover>& movers = dojo->getNodeMovers();
    ASSERT_GE(movers.size(), 2u);
    EXPECT_FLOAT_EQ(movers[0].introDuration, 0.63f);
    // Drift is given in steps of 0.005 of the screen width: -2 * 0.005 * 1024 = -10.24.
    EXPECT_FLOAT_EQ(movers[0].drift.x, -2.0f * 0.005f * 1024);
    EXPECT_FLOAT_EQ(movers[1].introDuration, 0.7f);
    // One second is longer than the slowest art's 0.7 s intro, so the pieces have arrived.
    testsupport::stepFrames(60);
    // In place after the slide: on the frame at the aspect-shifted fraction.
    const engine::Rect frame = dojo->getFrameSprite()->getBoundingBox();
    EXPECT_LT(movers[1].node->getPositionX(), frame.getMaxX());

    MissionIntroLayer* bombers = open(LevelLoader::Info::PRIMARY_MODE, GameMission::KILL_BOMBERS);
    // The side objectives list still shows in this mode, so 2 texts + 1 list + 1 frame = 4.
    EXPECT_EQ(bombers->getNodeMovers().size(), 4u) << "no art: texts, list and frame only";
}

}  // namespace
}  // namespace morvane
