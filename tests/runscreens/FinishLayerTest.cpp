/*
 * Opens the finish screen as a defeat or a victory and follows the ways out of it: back key, gems,
 * video, hero unlock and card reveal. The screen reaches the run through the callbacks of
 * FinishLayer::Run, which here mostly record what they were given. A level has to be chosen before
 * a screen is opened, because that also creates the GameState the screen works on. Gems,
 * navigation flags, tutorial progress and scripted ads sit in shared objects that the tests set up
 * and read directly.
 */
#include <gtest/gtest.h>

#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "data/PlayerData.h"
#include "engine/scene/Scene.h"
#include "host/JavaSideStandIn.h"
#include "run/GameState.h"
#include "runscreens/FinishLayer.h"
#include "runscreens/TutorialManager.h"
#include "skeleton/SkeletonNode.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/ParticlesCache.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

class FinishLayerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({"texture_misc.plist", "texture_flares.plist", "texture_modal.plist"});
        ParticlesCache::getInstance()->preloadParticlesWithName("particles_fireflies_death.plist");
    }

    // Replaces the state as well, so deaths counted for an earlier level do not carry over.
    void chooseLevel(const std::string& mode, const std::string& world, const std::string& name) {
        engine::ValueMap level = testsupport::runLevel(mode, world, name);
        level["reward1"] = "MATERIAL_SHARED_01";
        level["reward2"] = "MATERIAL_CHEST_01";
        testsupport::chooseLevel({level}, 0);
        state = GameState::create();
    }

    FinishLayer* open(bool completed, bool firstClear, int deaths = 1) {
        // Deaths are added to the current state, so opening twice on one state adds them up. A
        // test that needs an exact count must start from a new state.
        for (int i = 0; i < deaths; ++i) state->addDeath();
        FinishLayer::Run run;
        run.state = state;
        run.pauseWorld = [this] { ++paused; };
        run.revive = [this](float percent) { revived.push_back(percent); };
        run.revealCards = [this](const RewardDraw::Rewards& rewards, std::function<void()> done) {
            revealed = rewards.cards.size();
            // Answers at once, as if the player had finished looking at the cards, so the screen
            // goes on within the same call.
            done();
        };
        FinishLayer* screen = FinishLayer::create(completed, firstClear, run);
        EXPECT_NE(screen, nullptr);
        screen->addAsModal(scene);
        return screen;
    }

    // Activates the item directly, without a touch. A missing button fails here too, since the
    // cast of a null pointer gives null, but the assertion leaves only this helper and the calling
    // test goes on.
    static void press(engine::Node* button) {
        auto* item = dynamic_cast<ScalableItem*>(button);
        ASSERT_NE(item, nullptr);
        item->activate();
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<GameState> state;
    int paused = 0;
    std::vector<float> revived;
    size_t revealed = 0;
};

TEST_F(FinishLayerTest, TheScreenPausesTheRunAndTheBackKeyLeavesOnlyADefeatOnce) {
    chooseLevel("PRIMARY_MODE", "1", "4");
    FinishLayer* victory = open(true, false);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(state->getPhase(), PAUSED);
    // The key is consumed although nothing closes, so it can't reach anything beneath the screen.
    EXPECT_TRUE(victory->didTapAndroidBackButton());
    EXPECT_FALSE(victory->isClosing()) << "a victory leaves through its own screens";
    EXPECT_FALSE(SceneManager::isTransitioningBetweenScenes);
    victory->removeFromParentAndCleanup(true);

    FinishLayer* defeat = open(false, false);
    EXPECT_EQ(playedSounds().empty(), false);
    EXPECT_TRUE(defeat->didTapAndroidBackButton());
    EXPECT_TRUE(defeat->isClosing());
    EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);
    EXPECT_TRUE(NavigationManager::getInstance()->goToLastLevel);
    defeat->close();
    EXPECT_TRUE(defeat->didTapAndroidBackButton()) << "once, even pressed again during the doors";
}

TEST_F(FinishLayerTest, TheContinueOfferFollowsTheDeathsAndTheVideo) {
    struct Case {
        int deaths;
        bool ready;
        bool buttons;
        bool video;
        int price;
        float gemRevive;
    };
    chooseLevel("PRIMARY_MODE", "1", "4");
    for (const Case& c : {Case{1, true, true, true, 10, 15}, Case{1, false, true, false, 50, 100},
                          Case{2, true, true, false, 50, 100}, Case{3, true, false, false, 0, 0}}) {
        // Without a new state the second case would open with two deaths instead of one. The
        // recorded revives are emptied for the same reason: each case expects exactly one.
        state = GameState::create();
        revived.clear();
        // The first value says whether a video is ready. It is scripted before the screen opens,
        // because the offer depends on it.
        testsupport::javaSide().scriptAd("resurrect", host::AdScript{c.ready, true, 0, 30, false});
        FinishLayer* screen = open(false, false, c.deaths);
        testsupport::stepFrames(3);
        EXPECT_EQ(screen->getGemButton() != nullptr, c.buttons) << c.deaths << c.ready;
        EXPECT_EQ(screen->getVideoButton() != nullptr, c.video) << c.deaths << c.ready;
        // With no gem button to press, the case ends here and the screen is taken down by hand. In
        // the other cases the revive removes it.
        if (!c.buttons) {
            EXPECT_EQ(screen->getOffer().title, "DEFEATED");
            screen->removeFromParentAndCleanup(true);
            continue;
        }
        EXPECT_EQ(screen->getOffer().gemPrice, c.price);
        // Enough for the dearest price of 50. Only the difference is checked, so gems left over
        // from an earlier case do not matter.
        PlayerData::getInstance()->addHardCurrency(100);
        const int gems = PlayerData::getInstance()->getHardCurrency();
        // Pressing the button may destroy the screen, so it is watched through a weak reference;
        // destroyed and detached are both accepted.
        engine::WeakRef<FinishLayer> alive(screen);
        press(screen->getGemButton());
        EXPECT_EQ(PlayerData::getInstance()->getHardCurrency(), gems - c.price);
        ASSERT_EQ(revived.size(), 1u);
        EXPECT_FLOAT_EQ(revived[0], c.gemRevive);
        EXPECT_TRUE(!alive.get() || !alive->getParent()) << "gone without a dismissal";
    }
}

TEST_F(FinishLayerTest, WhileATutorialRunsContinuingCostsNothing) {
    chooseLevel("PRIMARY_MODE", "1", "4");
    testsupport::javaSide().scriptAd("resurrect", host::AdScript{false, true, 0, 30, false});
    FinishLayer* screen = open(false, false);
    testsupport::stepFrames(3);
    // Set after the screen has opened with its offer of 50 gems, so the waiver is decided when the
    // button is pressed. The revive keeps the full 100 percent of that offer.
    TutorialManager::getInstance()->running = true;
    const int gems = PlayerData::getInstance()->getHardCurrency();
    press(screen->getGemButton());
    EXPECT_EQ(PlayerData::getInstance()->getHardCurrency(), gems);
    ASSERT_EQ(revived.size(), 1u);
    EXPECT_FLOAT_EQ(revived[0], 100.0f);
    TutorialManager::getInstance()->running = false;
}

TEST_F(FinishLayerTest, AWatchedVideoRevivesOnceAndAnInterruptedOneChangesNothing) {
    chooseLevel("PRIMARY_MODE", "1", "4");
    // The third value is 1 for a video that is interrupted and 0 for one watched to the end.
    testsupport::javaSide().scriptAd("resurrect", host::AdScript{true, true, 1, 3, false});
    FinishLayer* screen = open(false, false);
    testsupport::stepFrames(3);
    ASSERT_NE(screen->getVideoButton(), nullptr);
    press(screen->getVideoButton());
    testsupport::stepFrames(10);
    EXPECT_TRUE(revived.empty()) << "interrupted";
    EXPECT_NE(screen->getParent(), nullptr);
    // The same screen is used again: after an interruption its video button must still work, and
    // only the second answer may revive.
    testsupport::javaSide().scriptAd("resurrect", host::AdScript{true, true, 0, 3, false});
    press(screen->getVideoButton());
    testsupport::stepFrames(10);
    ASSERT_EQ(revived.size(), 1u);
    EXPECT_FLOAT_EQ(revived[0], 15.0f);
}

TEST_F(FinishLayerTest, ALateVideoAnswerAfterTheScreenLeftTouchesNothing) {
    chooseLevel("PRIMARY_MODE", "1", "4");
    testsupport::javaSide().scriptAd("resurrect", host::AdScript{true, true, 0, 5, false});
    engine::WeakRef<FinishLayer> screen(open(false, false));
    testsupport::stepFrames(3);
    press(screen->getVideoButton());
    // The video has been requested but not yet answered when the screen goes. The 20 frames below
    // give the answer time to arrive and find no one to revive.
    screen->close();
    screen->removeFromParentAndCleanup(true);
    testsupport::stepFrames(20);
    EXPECT_TRUE(revived.empty());
}

TEST_F(FinishLayerTest, TheTutorialLevelUnlocksItsHeroAndMarksTheTutorialDoneWithTheGrant) {
    chooseLevel("TUTORIAL_MODE", "1", "1");
    TutorialManager::getInstance()->currentId = TutorialManager::BASICS;
    NavigationManager::getInstance()->character = 7;
    int unlocked = 0;
    // Only the state and the unlock callback are filled in; this victory runs through without the
    // others.
    FinishLayer::Run run;
    run.state = state;
    run.unlockHero = [&](Card::Id hero, std::function<void()> done) {
        EXPECT_EQ(hero, 7) << "the hero the level was played with";
        // Checked inside the callback to prove the order: the tutorial is already marked done when
        // the hero is granted, not just by the end of the test.
        EXPECT_TRUE(TutorialManager::getInstance()->isTutorialDone(TutorialManager::BASICS));
        ++unlocked;
        done();
    };
    FinishLayer::create(true, false, run)->addAsModal(scene);
    // No frame has been stepped yet, so the unlock, its done call and the start of the scene
    // change all happen while the modal is being added.
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(testsupport::analyticsEvents("rewardMission").size() == 1u);
    EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);
}

TEST_F(FinishLayerTest, AStoryVictoryDrawsThreeCardsAfterTheIntermissionAndSetsTheFlags) {
    chooseLevel("PRIMARY_MODE", "1", "4");
    open(true, true);
    // Five seconds without a tap, to show that the intermission does not run out by itself.
    testsupport::stepFrames(300);
    EXPECT_EQ(revealed, 0u) << "the intermission waits for a tap";
    testsupport::tapAt({100, 100});
    testsupport::stepFrames(30);
    // The reveal callback stores the number of cards it was handed, so this also proves that it
    // was called after the tap.
    EXPECT_EQ(revealed, 3u) << "no guaranteed card: three draws";
    EXPECT_TRUE(NavigationManager::getInstance()->goToLastLevel);
    EXPECT_FALSE(NavigationManager::getInstance()->firstTimeBoss);
    EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);
}

}  // namespace
}  // namespace morvane
