/*
 * Runs the in-game display inside a real run scene and checks what it shows, when, and with which
 * sounds. open() builds the level, opens the run and adds the display; closeIntro() then takes it
 * past the mission card, which is needed wherever the display must be visible. After that the
 * tests change the game state or call the display directly, step a counted number of frames and
 * look at its children. Times are counted at 60 frames a second, usually a frame or two to either
 * side of the moment a change is due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "run/BigCombo.h"
#include "run/Critical.h"
#include "run/GUILayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/GreatLabel.h"
#include "run/MiniMission.h"
#include "runscreens/MissionIntroLayer.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunHarness.h"
#include "tests/support/StageFixtures.h"
#include "ui/ClippingBar.h"
#include "ui/ComboLabel.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"
#include "ui/ScoreLabel.h"

namespace morvane {
namespace {

using testsupport::RunHarness;

// The display over a run scene of a level of `mode`, with two side objectives.
class GUILayerTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need that. The objectives keep the order in which
    // they are added here, so tests take KILL_ENEMIES at index 0 and GONE_ENEMIES at index 1.
    void open(const std::string& mode = "PRIMARY_MODE") {
        engine::ValueMap level = testsupport::runLevel(mode, "1", "1");
        testsupport::addMiniMission(level, "KILL_ENEMIES", 3);
        testsupport::addMiniMission(level, "GONE_ENEMIES", 2);
        harness.loadLevels({level});
        harness.chooseLevel(mode, "1", "1");
        scene = harness.openRun();
        harness.run(1);
        ASSERT_NE(scene, nullptr);
        harness.makeRoomFor(true, false);
        state = scene->getGameState();
        ASSERT_NE(state, nullptr);
        // Created after the run has opened, so the game state already exists when the display
        // joins the scene.
        hud = GUILayer::create(0, 0.5f);
        ASSERT_NE(hud, nullptr);
        scene->addChild(hud);
    }
    // The intro card opens after 0.5 s; once ready (0.7 s) the back key closes it, and the frame its
    // exit ends the display is shown and the run enters its intro. False when it did not.
    bool closeIntro() {
        // 31 frames are 0.52 s, just past the opening of the card.
        harness.run(31);
        MissionIntroLayer* card = hud->getMissionIntro();
        if (!card || state->getPhase() != BEFORE_START) return false;
        // 43 frames are 0.72 s, just past the moment the card accepts the back key.
        harness.run(43);
        if (!card->isReady() || state->getPhase() != BEFORE_START) return false;
        card->didTapAndroidBackButton();
        // Steps one frame at a time and stops as soon as the phase changes, so callers start
        // counting from that frame. The limit of 60 keeps a card that does not close from hanging
        // the test.
        for (int frame = 0; frame < 60 && state->getPhase() == BEFORE_START; ++frame) harness.run(1);
        return state->getPhase() == INTRO;
    }
    // Sounds played since the run opened, by file name.
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        // Takes the word after "play ": "play a.ogg 1" gives "a.ogg". Without a second space the
        // length becomes huge and substr stops at the end of the line, so the name still comes out
        // whole.
        for (const std::string& line : harness.sounds())
            if (line.rfind("play ", 0) == 0) names.push_back(line.substr(5, line.find(' ', 5) - 5));
        return names;
    }
    size_t count(const std::string& sound) const {
        const std::vector<std::string> all = sounds();
        return static_cast<size_t>(std::count(all.begin(), all.end(), sound));
    }
    template <typename T>
    std::vector<T*> childrenOf() const {
        // Looks at direct children only and keeps their order, which lets a test take the last
        // match as the newest.
        std::vector<T*> found;
        for (engine::Node* child : hud->getChildren())
            if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
        return found;
    }
    std::vector<engine::Sprite*> spritesNamed(const std::string& frame) const {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* sprite : childrenOf<engine::Sprite>())
            if (sprite->getSpriteFrameName() == frame) found.push_back(sprite);
        return found;
    }

    // The plain pointers below own nothing: they point into the scene that the harness keeps
    // running, and open() sets them again for each run.
    RunHarness harness;
    GameScene* scene = nullptr;
    GameState* state = nullptr;
    GUILayer* hud = nullptr;
};

// Hidden at first; after 0.5 s the mission card opens over the display, which stays hidden until
// the card closes; then it slides in over 1 s and the run enters its intro. The music starts after
// 0.05 s.
TEST_F(GUILayerTest, SlidesInWhenTheIntroCardCloses) {
    open();
    // Taken while the display is still hidden, as the starting point for the distance of the slide
    // checked at the end.
    const float rest = hud->getAvatarFrame()->getPositionY();
    harness.run(2);
    EXPECT_NE(std::find(harness.sounds().begin(), harness.sounds().end(), "bgm_pre_stage.ogg"), harness.sounds().end())
        << "the music";
    // 2 + 27 = 29 frames, one short of 0.5 s, so the card must not be there yet. Two more frames
    // bring it.
    harness.run(27);
    EXPECT_EQ(hud->getMissionIntro(), nullptr);
    harness.run(2);
    ASSERT_NE(hud->getMissionIntro(), nullptr);
    EXPECT_EQ(hud->getMissionIntro()->getParent(), hud);
    // Two seconds without input: the card does not close by itself, and the run waits with it.
    harness.run(120);
    EXPECT_FALSE(hud->isInterfaceVisible()) << "waits for the card";
    EXPECT_EQ(state->getPhase(), BEFORE_START);
    hud->getMissionIntro()->didTapAndroidBackButton();
    harness.run(60);
    EXPECT_EQ(hud->getMissionIntro(), nullptr);
    EXPECT_TRUE(hud->isInterfaceVisible());
    EXPECT_EQ(state->getPhase(), INTRO);
    // Visibility is already reported when the slide begins, so the position is compared only after
    // another full second.
    harness.run(61);
    EXPECT_NEAR(hud->getAvatarFrame()->getPositionY(), rest - 768 * GUILayer::SLIDE, 1e-2);
    EXPECT_EQ(hud->getGameState(), state);
    for (MiniMission* mission : state->getMiniMissions()) EXPECT_EQ(mission->getGUILayer(), hud);
}

// The tutorial enters its intro without showing the display. Coins and points exclude each other:
// a tournament shows points, the other two modes show coins.
TEST_F(GUILayerTest, ShownCountersByMode) {
    const struct {
        const char* mode;
        bool slidesIn;
        bool points;
    } rows[] = {{"TUTORIAL_MODE", false, false}, {"PRIMARY_MODE", true, false}, {"TOURNAMENT_MODE", true, true}};
    for (const auto& row : rows) {
        open(row.mode);
        ASSERT_TRUE(closeIntro()) << row.mode;
        EXPECT_EQ(hud->isInterfaceVisible(), row.slidesIn) << row.mode;
        EXPECT_EQ(state->getPhase(), INTRO) << row.mode;
        EXPECT_EQ(hud->getPointsCounter()->isVisible(), row.points) << row.mode;
        EXPECT_EQ(hud->getCoinCounter()->isVisible(), !row.points) << row.mode;
        EXPECT_EQ(hud->getCoinIcon()->isVisible(), !row.points) << row.mode;
        // The next row opens a new run with its own display, so this one is taken out first.
        hud->removeFromParent();
    }
}

TEST_F(GUILayerTest, SlotsDriveCountersAndThePauseButton) {
    open();
    // The intro card is not closed here, so the counters have to follow the state while the
    // display is still hidden.
    state->addMainCurrency(12);
    state->addPoints(40);
    EXPECT_EQ(hud->getCoinCounter()->getScore(), 12);
    EXPECT_EQ(hud->getPointsCounter()->getScore(), 40);
    // RUNNING comes twice to show that the button is enabled again after a pause and not just at
    // the start.
    for (GameStatePhase phase : {RUNNING, PAUSED, RUNNING, ENDING}) {
        state->setState(phase);
        EXPECT_EQ(hud->getPauseButton()->isEnabled(), phase == RUNNING) << phase;
    }
}

// One full bar per 0.5 s: 0 to 100 takes 0.5 s, a loss of 25 takes 0.125 s; a change of 0 sets at once.
TEST_F(GUILayerTest, LifeBarMovesAtOneBarPerHalfSecond) {
    open();
    state->setMaxLife(100);
    state->setLife(100);
    // 15 frames are 0.25 s, half of the way to 100. The tolerance of 4 is a little more than the
    // 3.3 that one frame moves the bar.
    harness.run(15);
    EXPECT_NEAR(hud->getLifeBar()->getPercentage(), 50, 4);
    harness.run(16);
    EXPECT_FLOAT_EQ(hud->getLifeBar()->getPercentage(), 100);
    EXPECT_EQ(hud->getLifeNumber()->getString(), "100");
    EXPECT_FALSE(hud->getLifeNumber()->isVisible());
    state->setLife(75);
    // 0.125 s is 7.5 frames, so the bar is still above 75 after 4 frames and has arrived after 8.
    harness.run(4);
    EXPECT_GT(hud->getLifeBar()->getPercentage(), 75);
    harness.run(4);
    EXPECT_FLOAT_EQ(hud->getLifeBar()->getPercentage(), 75);
    state->setLife(75);
    harness.run(1);
    EXPECT_FLOAT_EQ(hud->getLifeBar()->getPercentage(), 75);
}

// A hero without maximum life: the bar is set at once and stays a number.
TEST_F(GUILayerTest, LifeWithoutMaximumDoesNotDivideByZero) {
    open();
    state->setMaxLife(0);
    state->setLife(5);
    harness.run(1);
    EXPECT_FALSE(std::isnan(hud->getLifeBar()->getPercentage()));
    EXPECT_FLOAT_EQ(hud->getLifeBar()->getPercentage(), 0);
}

// The counter appears from the second hit, and ending the combo removes it. The length reached
// decides the banner: 4 gives none, 5 a plain one, 13 the god one.
TEST_F(GUILayerTest, CombosShowTheCounterAndTheBannerFromFive) {
    open();
    state->setCombo(1);
    EXPECT_EQ(hud->getComboLabel(), nullptr);
    const struct {
        int length;
        size_t banners;
        bool god;
    } rows[] = {{4, 0, false}, {5, 1, false}, {13, 1, true}};
    for (const auto& row : rows) {
        // Raises the combo one step at a time, as in play. Passing 5 on the way to 13 must still
        // leave one banner and not two.
        for (int combo = 2; combo <= row.length; ++combo) state->setCombo(combo);
        ComboLabel* label = hud->getComboLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getNumberLabel()->getString(), std::to_string(row.length));
        state->setCombo(0);
        EXPECT_EQ(hud->getComboLabel(), nullptr);
        const std::vector<BigCombo*> banners = childrenOf<BigCombo>();
        ASSERT_EQ(banners.size(), row.banners) << row.length;
        if (!banners.empty()) {
            EXPECT_EQ(banners[0]->isGod(), row.god);
            EXPECT_NEAR(banners[0]->getPositionY(), 0.8f * 768, 1e-3);
        }
        // Three seconds let the banner finish, so the next row counts from none.
        harness.run(180);
        EXPECT_TRUE(childrenOf<BigCombo>().empty());
    }
}

// Two objectives decided together are shown one after the other, each with its icon and sound; a
// notice that comes while the display is hidden waits for it.
TEST_F(GUILayerTest, NoticesQueueOneAfterAnother) {
    open();
    MiniMission* kills = state->getMiniMissions().at(0);
    MiniMission* gone = state->getMiniMissions().at(1);
    // The outcomes are written directly and the display is told by hand, so no real kills or
    // escapes are needed.
    kills->state = MiniMission::SUCCEEDED;
    gone->state = MiniMission::FAILED;
    hud->miniMissionDidStateChange(kills);
    hud->miniMissionDidStateChange(gone);
    EXPECT_EQ(hud->getCurrentNotice(), nullptr) << "hidden";
    EXPECT_EQ(hud->getNoticeQueue().size(), 2u);

    ASSERT_TRUE(closeIntro());
    engine::Node* first = hud->getCurrentNotice();
    ASSERT_NE(first, nullptr);
    // Keeps the first notice alive after the display drops it. Its parent can then still be read,
    // and a new notice cannot take over its address and look like the same one.
    const engine::RefPtr<engine::Node> keep(first);
    ASSERT_EQ(first->getChildrenCount(), 2u);
    EXPECT_EQ(static_cast<engine::Sprite*>(first->getChildren()[1])->getSpriteFrameName(), GUILayer::NOTICE_OK_FRAME);
    // 31 frames are just past the 0.5 s of the icon, when the sound is due.
    harness.run(31);
    EXPECT_EQ(count(GUILayer::NOTICE_OK_SOUND), 1u);
    EXPECT_EQ(count(GUILayer::NOTICE_FAIL_SOUND), 0u);
    // 0.5 s of icon, 1 s of stay, 1 s of leaving: the second starts at 2.5 s.
    harness.run(90);
    // 31 + 90 = 121 frames, about 2 s: the first notice is still leaving. 30 more make 2.52 s,
    // just after the change.
    EXPECT_EQ(hud->getCurrentNotice(), first);
    harness.run(30);
    ASSERT_NE(hud->getCurrentNotice(), nullptr);
    EXPECT_NE(hud->getCurrentNotice(), first);
    EXPECT_EQ(first->getParent(), nullptr);
    // The notice on show stays in the queue until it has finished, so the second one still counts
    // as 1.
    EXPECT_EQ(hud->getNoticeQueue().size(), 1u);
    harness.run(32);
    EXPECT_EQ(count(GUILayer::NOTICE_FAIL_SOUND), 1u);
    harness.run(150);
    EXPECT_EQ(hud->getCurrentNotice(), nullptr);
    EXPECT_TRUE(hud->getNoticeQueue().empty());
}

// Hidden and shown again while a notice is up: the same notice is not shown twice, and the next
// one still gets its turn.
TEST_F(GUILayerTest, ShowingAgainDoesNotRepeatTheNotice) {
    open();
    ASSERT_TRUE(closeIntro());
    MiniMission* kills = state->getMiniMissions().at(0);
    MiniMission* gone = state->getMiniMissions().at(1);
    hud->miniMissionDidStateChange(kills);
    hud->miniMissionDidStateChange(gone);
    engine::Node* first = hud->getCurrentNotice();
    hud->changeInterfaceVisibility(false, false);
    hud->changeInterfaceVisibility(true, false);
    EXPECT_EQ(hud->getCurrentNotice(), first);
    EXPECT_EQ(spritesNamed(GUILayer::NOTICE_FRAME).size(), 1u);
    // 155 frames are 2.58 s, just over the 2.5 s of one notice, so the second must now be at the
    // front.
    harness.run(155);
    EXPECT_NE(hud->getCurrentNotice(), nullptr);
    EXPECT_EQ(hud->getNoticeQueue().size(), 1u);
    EXPECT_EQ(hud->getNoticeQueue().front(), gone);
}

// clear() takes the notice and the counter away; the queue keeps its entry and nothing more shows.
TEST_F(GUILayerTest, ClearEndsNoticesAndTheCombo) {
    open();
    ASSERT_TRUE(closeIntro());
    state->setCombo(3);
    hud->miniMissionDidStateChange(state->getMiniMissions().at(0));
    hud->clear();
    EXPECT_EQ(hud->getComboLabel(), nullptr);
    EXPECT_EQ(hud->getCurrentNotice(), nullptr);
    EXPECT_EQ(hud->getNoticeQueue().size(), 1u);
    // Five seconds are twice the length of a notice, so one started from the kept entry would have
    // had time to appear.
    harness.run(300);
    EXPECT_TRUE(spritesNamed(GUILayer::NOTICE_FRAME).empty());
}

// Damage to the hero is red, healing green, the critical hit on an enemy yellow and larger, and a
// change without a category white. A critical hit of 0 brings its banner without a number.
TEST_F(GUILayerTest, FloatingNumbers) {
    open();
    const struct {
        int amount;
        bool damage;
        AEClassification::Category category;
        bool critical;
        bool number;
        engine::Color3B fill;
        float scale;
        bool banner;
    } rows[] = {
        {7, true, AEClassification::CHARACTER, false, true, {255, 0, 0}, 0.65f, false},
        {7, false, AEClassification::CHARACTER, false, true, {0, 255, 0}, 0.65f, false},
        {7, true, AEClassification::ENEMY, true, true, {255, 255, 0}, 0.84f, true},
        {7, false, AEClassification::NO_CATEGORY, false, true, {255, 255, 255}, 0.65f, false},
        {0, true, AEClassification::ENEMY, true, false, {}, 0, true},
    };
    for (const auto& row : rows) {
        // The display may have labels of its own, so new ones are counted against this number.
        const size_t labelsBefore = childrenOf<GameLabel>().size();
        hud->addHPLabel(row.amount, row.damage, {300, 300}, row.category, row.critical);
        const std::vector<GameLabel*> labels = childrenOf<GameLabel>();
        ASSERT_EQ(labels.size(), labelsBefore + (row.number ? 1 : 0)) << row.amount;
        if (row.number) {
            GameLabel* label = labels.back();
            EXPECT_EQ(label->getString(), std::to_string(row.amount));
            EXPECT_EQ(label->getConfig().fillColor, row.fill);
            EXPECT_FLOAT_EQ(label->getConfig().scale, row.scale);
        }
        EXPECT_EQ(childrenOf<Critical>().size(), row.banner ? 1u : 0u) << row.amount;
        harness.run(90);
        EXPECT_EQ(childrenOf<GameLabel>().size(), labelsBefore) << "gone";
        EXPECT_TRUE(childrenOf<Critical>().empty());
    }
}

TEST_F(GUILayerTest, GreatLabelsPlayTheirSounds) {
    open();
    for (GUILayer::GreatLabelType type : {GUILayer::GO, GUILayer::WIN}) {
        hud->addGreatLabel(type);
        const char* middle = type == GUILayer::GO ? GreatLabel::GO_SOUND : GreatLabel::WIN_SOUND;
        // Sounds add up over the run, and GO and WIN have the values 0 and 1, so the expected
        // count is 1 in the first pass and 2 in the second.
        EXPECT_EQ(count(GreatLabel::INTRO_SOUND), static_cast<size_t>(type) + 1);
        EXPECT_EQ(spritesNamed(type == GUILayer::GO ? "gui_greatlabel_g.png" : "gui_greatlabel_w.png").size(), 1u);
        // The middle sound falls between frames 23 and 25, about 0.4 s in, and the outro has
        // played by frame 49. Each label has its own middle sound, so its count starts at 0 in
        // both passes.
        harness.run(23);
        EXPECT_EQ(count(middle), 0u);
        harness.run(2);
        EXPECT_EQ(count(middle), 1u);
        harness.run(24);
        EXPECT_EQ(count(GreatLabel::OUTRO_SOUND), static_cast<size_t>(type) + 1);
        harness.run(60);
        EXPECT_TRUE(spritesNamed(GreatLabel::BRIGHT_FRAME).empty());
        EXPECT_TRUE(spritesNamed("gui_greatlabel_exc.png").empty());
    }
}

// Cards 3 to 17 have pictures, and the numbers just outside that range give an empty name. Counted
// in threes from 3, card 11 is 8 steps on: third group, third picture.
TEST(GUILayerAvatarTest, AvatarsByHeroCard) {
    EXPECT_EQ(GUILayer::avatarFrameOf(3), "gui_avatar_c1_01.png");
    EXPECT_EQ(GUILayer::avatarFrameOf(11), "gui_avatar_c3_03.png");
    EXPECT_EQ(GUILayer::avatarFrameOf(17), "gui_avatar_t_03.png");
    EXPECT_EQ(GUILayer::avatarFrameOf(2), "");
    EXPECT_EQ(GUILayer::avatarFrameOf(18), "");
}

}  // namespace
}  // namespace morvane

namespace morvane {
namespace {

// duration x 600 streak holders at once; each streak shows for 0.1 s of engine time within
// duration - 0.1 s, additive at opacity 150 in the hero's colours, and every holder is gone after
// the duration.
TEST_F(GUILayerTest, VictoryLinesFlashAroundTheHeroAndGo) {
    open();
    ASSERT_TRUE(closeIntro());
    // Registers the streak's frame before the lines are made, so the sprites can be found by that
    // name.
    testsupport::addFrame(GUILayer::VICTORY_LINE, 256, 8);
    const size_t before = hud->getChildrenCount();
    hud->addVictoryLines(nullptr, 0.5f, 1.0f);
    // 0.5 s x 600 = 300 holders, all present before the first frame runs.
    ASSERT_EQ(hud->getChildrenCount(), before + 300);
    int streaks = 0;
    // 12 frames are 0.2 s, inside the 0.4 s in which streaks may appear.
    for (int frame = 0; frame < 12; ++frame) {
        harness.run(1);
        for (engine::Node* child : hud->getChildren()) {
            // A holder has a child only while its streak shows, so the others are passed over.
            if (child->getChildrenCount() != 1) continue;
            auto* streak = dynamic_cast<engine::Sprite*>(child->getChildren()[0]);
            if (!streak || streak->getSpriteFrameName() != GUILayer::VICTORY_LINE) continue;
            ++streaks;
            EXPECT_EQ(streak->getBlendFunc(), engine::BlendFunc::ADDITIVE);
            EXPECT_LE(streak->getOpacity(), 150);
            EXPECT_LT(streak->getPositionX(), 0.0f) << "behind its holder";
        }
    }
    // Without this the checks in the loop would also pass if no streak ever appeared.
    EXPECT_GT(streaks, 0);
    // 12 + 20 = 32 frames are 0.53 s, just past the duration.
    harness.run(20);
    EXPECT_EQ(hud->getChildrenCount(), before);
}

}  // namespace
}  // namespace morvane
