/*
 * Builds the stage-clear panel on a break layer, steps frames, and reads the result back from the
 * node tree and the list of played sounds. A run made by one helper goes into
 * StageClearPanel::build, which fills the layer's top and bottom slots; other helpers then search
 * those slots for sprites, label texts and score values. Build only sets up the entries, so the
 * later values appear after enough frames have been stepped. A test that builds more than once
 * must empty both slots in between.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "runscreens/BreakLayer.h"
#include "runscreens/StageClearPanel.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"
#include "ui/ParticlesCache.h"
#include "ui/ScoreLabel.h"

namespace morvane {
namespace {

using PanelRun = StageClearPanel::Run;

class StageClearPanelTest : public testsupport::UiTest {
protected:
    // The base set-up runs first, then the atlases and particles are loaded, and only then is the
    // layer created and shown. The layer must be in the scene before a test builds on it, as the
    // tests step its animations.
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({"texture_misc.plist", "texture_flares.plist", "texture_finish.plist",
                                         "texture_gui.plist", "texture_modal.plist"});
        for (const char* name : {"particles_break.plist", "particles_break_flames.plist"}) {
            ParticlesCache::getInstance()->preloadParticlesWithName(name);
        }
        layer = BreakLayer::create(3, nullptr, nullptr);
        layer->addAsModal(scene);
    }

    // Coins, gems and points are fixed so that the tests can expect 120, 7 and 900. The rank picks
    // the bonuses: 0 turns on both multipliers, 1 only the coins, 2 and above none. The first side
    // objective gets the value 1 and the others 2, so two objectives cover both results.
    static PanelRun runOf(int rank, int sideObjectives, std::vector<KillTally::Kill> kills) {
        PanelRun run;
        run.hero = 3;
        run.coins = 120;
        run.gems = 7;
        run.points = 900;
        run.kills = std::move(kills);
        for (int i = 0; i < sideObjectives; ++i) run.miniMissions.push_back({"Jump", i == 0 ? 1 : 2});
        run.rank = rank;
        run.coinMultiplierActive = rank < 2;
        run.gemMultiplierActive = rank == 0;
        return run;
    }

    // Walks depth first, a parent before its children. The starting node itself is not visited.
    static void collect(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
        for (engine::Node* child : node->getChildren()) {
            visit(child);
            collect(child, visit);
        }
    }

    // Matches by frame pointer, so a sprite counts only while it shows that very frame. A name the
    // cache does not know gives an empty list, because a null frame would otherwise match sprites
    // without one.
    std::vector<engine::Sprite*> sprites(const char* frame) const {
        std::vector<engine::Sprite*> found;
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        for (engine::Node* slot : {layer->topPanelNode, layer->bottomPanelNode}) {
            collect(slot, [&](engine::Node* node) {
                auto* sprite = dynamic_cast<engine::Sprite*>(node);
                if (sprite && wanted && sprite->getSpriteFrame() == wanted) found.push_back(sprite);
            });
        }
        return found;
    }

    std::vector<std::string> labels() const {
        std::vector<std::string> texts;
        collect(layer->topPanelNode, [&](engine::Node* node) {
            if (auto* label = dynamic_cast<GameLabel*>(node)) texts.push_back(label->getString());
        });
        return texts;
    }

    // Coins, gems and points as the labels show them.
    std::vector<int> counts() const {
        // The score sprite holds two labels, coins then gems, and the points sprite one, so the
        // order follows the child order. If a sprite is absent, at(0) throws and the test fails
        // instead of reading past the end.
        std::vector<int> shown;
        for (const char* frame : {StageClearPanel::SCORE_FRAME, StageClearPanel::POINTS_FRAME}) {
            for (engine::Node* child : sprites(frame).at(0)->getChildren()) {
                if (auto* score = dynamic_cast<ScoreLabel*>(child)) shown.push_back(score->getScore());
            }
        }
        return shown;
    }

    engine::Scene* scene = nullptr;
    BreakLayer* layer = nullptr;
};

TEST_F(StageClearPanelTest, ThePanelTakesItsEntriesOneStepPerRowOrKindTheGradeAndItsBonus) {
    const std::vector<KillTally::Kill> three = {{16, "SKULL"}, {17, ""}, {21, ""}};
    struct Case {
        int rank;
        int sideObjectives;
        std::vector<KillTally::Kill> kills;
        float seconds;
    };
    // The sums fit 0.6 s, 0.2 s per step, 0.3 s, and 0.5 s per active multiplier. The steps are
    // the larger of objective rows and kill kinds: two rows and three kinds at rank 0 give 0.6 + 3
    // * 0.2 + 0.3 + 2 * 0.5 = 2.5.
    for (const Case& c : {Case{0, 2, three, 2.5f}, Case{1, 3, {{16, ""}}, 0.6f + 0.6f + 0.3f + 0.5f},
                          Case{3, 1, {}, 0.6f + 0.2f + 0.3f}}) {
        EXPECT_FLOAT_EQ(StageClearPanel::build(layer, true, runOf(c.rank, c.sideObjectives, c.kills), layer),
                        c.seconds);
        layer->topPanelNode->removeAllChildren();
        layer->bottomPanelNode->removeAllChildren();
    }
}

TEST_F(StageClearPanelTest, RankSCountsUpThenDoublesCoinsBeforeGems) {
    StageClearPanel::build(layer, true, runOf(0, 2, {{16, "SKULL"}, {17, ""}, {21, ""}}), layer);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0}));
    testsupport::stepFrames(72);  // 1.2 s: the panel is in and the counting over
    EXPECT_EQ(counts(), (std::vector<int>{120, 7, 900}));
    EXPECT_EQ(sprites("finish_enemy_background.png").size(), 3u);
    testsupport::stepFrames(26);  // 1.63 s
    EXPECT_EQ(counts()[0], 120) << "the coins double from 1.64 s";
    testsupport::stepFrames(6);  // 1.73 s
    EXPECT_GT(counts()[0], 120);
    EXPECT_EQ(counts()[1], 7) << "the gems from 1.74 s";
    // This reaches frame 144, or 2.4 s, when both doublings have finished. The points stay at 900,
    // since no multiplier applies to them.
    testsupport::stepFrames(40);
    EXPECT_EQ(counts(), (std::vector<int>{240, 14, 900}));
    const std::vector<std::string> sounds = playedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx_victory_kill_01.ogg"), 3);
    // The two objectives carry different values, so one gives the ok sound and the other the fail
    // sound.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx_stat_ok.ogg"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx_stat_fail.ogg"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx_victory_skill.ogg"), 1);
}

TEST_F(StageClearPanelTest, KillsOfOneTypeAndSkinShareAnIconAndNoKillsSetTheCountsAtOnce) {
    // Five kills make three groups: type 16 with "SKULL" three times, type 16 without a skin once,
    // and type 37 once. This is why the labels below read both "x03" and "x01".
    StageClearPanel::build(
        layer, true,
        runOf(2, 1, {{16, "SKULL"}, {16, ""}, {16, "SKULL"}, {16, "SKULL"}, {37, "TOURNAMENT ROBOTTO 02"}}), layer);
    testsupport::stepFrames(37);  // the icons are there; none has landed
    EXPECT_EQ(sprites("finish_enemy_background.png").size(), 3u);
    EXPECT_EQ(sprites("finish_swordman_roofs_icon.png").size(), 1u);
    EXPECT_EQ(sprites("finish_swordman_icon.png").size(), 1u);
    EXPECT_EQ(sprites("finish_ginje_icon.png").size(), 1u);
    EXPECT_EQ(sprites(KillTally::RIVAL_FRAME).size(), 1u);
    testsupport::stepFrames(83);
    const std::vector<std::string> texts = labels();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "x03"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "x01"), texts.end());
    EXPECT_EQ(counts(), (std::vector<int>{120, 7, 900})) << "rank B doubles nothing";

    // Old sprites left in the slots would be found first by at(0), and the counts would come from
    // the previous panel.
    layer->topPanelNode->removeAllChildren();
    layer->bottomPanelNode->removeAllChildren();
    StageClearPanel::build(layer, true, runOf(3, 0, {}), layer);
    testsupport::stepFrames(37);
    EXPECT_EQ(counts(), (std::vector<int>{120, 7, 900})) << "set as the panel lands";
}

TEST_F(StageClearPanelTest, ATournamentShowsItsPointsWithoutGradeOrDoubling) {
    // Rank 0 leaves both multipliers switched on, so unchanged counts show that the tournament
    // flag overrides them.
    PanelRun run = runOf(0, 0, {{17, ""}});
    run.tournament = true;
    StageClearPanel::build(layer, false, run, layer);
    EXPECT_FALSE(sprites(StageClearPanel::SCORE_FRAME).at(0)->isVisible());
    EXPECT_TRUE(sprites(StageClearPanel::POINTS_FRAME).at(0)->isVisible());
    EXPECT_FALSE(sprites(StageClearPanel::SKILL_FRAME).at(0)->isVisible());
    // Three seconds is longer than the 2.5 s of a full rank 0 panel, so a late grade or doubling
    // would have shown by now.
    testsupport::stepFrames(180);
    EXPECT_FALSE(sprites("modal_skill_s.png").at(0)->isVisible());
    EXPECT_EQ(counts(), (std::vector<int>{120, 7, 900}));
    const std::vector<std::string> sounds = playedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx_victory_skill_intro.ogg"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx_victory_skill.ogg"), 0);
    ASSERT_FALSE(labels().empty());
    EXPECT_EQ(labels()[0].back(), ' ') << "the mirrored title has a trailing space";
}

}  // namespace
}  // namespace morvane
