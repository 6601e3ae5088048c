/*
 * Checks the screen shown when the player reaches a new global level: it flips a prize, grants it,
 * shows the shop's new cards if there are any, and closes on a tap. The level to test is searched
 * for in the bundled game data, so the tests don't depend on one fixed level number. They wait by
 * polling canTap, and they follow the forced input flag on NavigationManager, which has to be off
 * again once the screen is gone.
 */
#include <gtest/gtest.h>

#include "app/NavigationManager.h"
#include "data/Card.h"
#include "engine/scene/Scene.h"
#include "run/GameData.h"
#include "runscreens/NextGlobalLevelLayer.h"
#include "tests/support/BundledGame.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"

namespace morvane {
namespace {

class NextGlobalLevelLayerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The searches below read the shop and reward tables, so the bundled data has to be in
        // place before a test picks its level.
        testsupport::useBundledGame();
        scene = testsupport::runUiScene({"texture_misc.plist", "texture_flares.plist", "texture_modal.plist",
                                         "texture_cards_01.plist", "texture_cards_02.plist"});
    }

    // The first level from 2 on whose shop offers more (or, with `grows` false, as many) cards as the
    // level before.
    static int levelWhereTheShop(bool grows) {
        GameData* data = GameData::getInstance();
        for (int level = 2; level < 60; ++level) {
            // Compares the number of cards only; a shop that swapped cards but kept their count
            // would pass as not growing.
            const bool more = data->getShopAvailableCardsForLevel(level - 1).size() <
                              data->getShopAvailableCardsForLevel(level).size();
            // Rewards are indexed from level 2, so level 2 reads entry 0 and level 10 entry 8. A
            // level with an empty reward is skipped, because the tests need a prize to flip.
            if (more == grows && !data->getRewardForGlobalLevel(level - 2).empty()) return level;
        }
        // No level has the number -1, so the callers' ASSERT_GT against 0 stops a test when the
        // data offers no fitting level.
        return -1;
    }

    NextGlobalLevelLayer* open(int level) {
        NextGlobalLevelLayer* screen = NextGlobalLevelLayer::create(level, [this] { ++done; });
        EXPECT_NE(screen, nullptr);
        screen->addAsModal(scene);
        return screen;
    }

    static size_t levelUps() { return testsupport::analyticsEvents("levelUp").size(); }

    engine::Scene* scene = nullptr;
    int done = 0;
};

TEST_F(NextGlobalLevelLayerTest, ThePrizeIsGrantedOnlyOnceItsFlipHasEnded) {
    const int level = levelWhereTheShop(false);
    ASSERT_GT(level, 0);
    NextGlobalLevelLayer* screen = open(level);
    // One second in, the flip is still running, so both a tap and the back key must be taken
    // without effect and nothing is granted yet.
    testsupport::stepFrames(60);
    testsupport::tapAt({100, 100});
    EXPECT_TRUE(screen->didTapAndroidBackButton());
    EXPECT_FALSE(screen->isClosing()) << "taps during the animations are swallowed";
    EXPECT_EQ(levelUps(), 0u);
    // Waits for the screen itself instead of a fixed time; the cap of 400 frames keeps a stuck
    // animation from hanging the test.
    for (int i = 0; i < 400 && !screen->canTap(); ++i) testsupport::stepFrames(1);
    ASSERT_TRUE(screen->canTap());
    EXPECT_EQ(levelUps(), 1u);
    ASSERT_NE(screen->getPrize(), nullptr);
    // Input is forced on while the screen waits for a tap and is released again when it closes.
    EXPECT_TRUE(NavigationManager::getInstance()->forceEnabledUserInteraction);
    EXPECT_TRUE(screen->didTapAndroidBackButton()) << "the back key is a tap";
    EXPECT_TRUE(screen->isClosing()) << "the shop offers nothing new: the first tap closes";
    EXPECT_FALSE(screen->isNewCardsShown());
    testsupport::stepFrames(30);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(NavigationManager::getInstance()->forceEnabledUserInteraction);
}

TEST_F(NextGlobalLevelLayerTest, AGrowingShopShowsTheNewCardsBeforeClosing) {
    const int level = levelWhereTheShop(true);
    ASSERT_GT(level, 0);
    NextGlobalLevelLayer* screen = open(level);
    for (int i = 0; i < 400 && !screen->canTap(); ++i) testsupport::stepFrames(1);
    testsupport::tapAt({100, 100});
    // The first tap turns to the new cards instead of closing, and taps are locked again while
    // they come in; a second tap is then needed to close.
    EXPECT_TRUE(screen->isNewCardsShown());
    EXPECT_FALSE(screen->canTap());
    EXPECT_FALSE(NavigationManager::getInstance()->forceEnabledUserInteraction);
    testsupport::stepFrames(40);
    ASSERT_TRUE(screen->canTap());
    testsupport::tapAt({100, 100});
    testsupport::stepFrames(30);
    EXPECT_EQ(done, 1);
    // Still one event after both pages, so the second page doesn't grant the prize again.
    EXPECT_EQ(levelUps(), 1u);
}

TEST_F(NextGlobalLevelLayerTest, RarityKeywordsGiveARandomMaterialAndAScreenThatGoesFreesTheInput) {
    // The material behind a rarity keyword is random, so only its type and rarity can be checked,
    // while a plain card name must give exactly that card.
    const Card::Id epic = NextGlobalLevelLayer::prizeFor("EPIC_CARD");
    EXPECT_EQ(Card::typeWithId(epic), Card::Type::MATERIAL);
    EXPECT_EQ(Card::rarityWithId(epic), Card::Rarity::EPIC);
    EXPECT_EQ(NextGlobalLevelLayer::prizeFor("MATERIAL_SHARED_01"), Card::getCardId("MATERIAL_SHARED_01"));

    NextGlobalLevelLayer* screen = open(levelWhereTheShop(false));
    for (int i = 0; i < 400 && !screen->canTap(); ++i) testsupport::stepFrames(1);
    ASSERT_TRUE(NavigationManager::getInstance()->forceEnabledUserInteraction);
    // The screen is taken away without being closed, so its closing path never runs and the flag
    // has to be released by its removal.
    screen->removeFromParentAndCleanup(true);
    testsupport::stepFrames(1);
    EXPECT_FALSE(NavigationManager::getInstance()->forceEnabledUserInteraction) << "never left forced on";
}

}  // namespace
}  // namespace morvane
