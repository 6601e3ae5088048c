/*
 * Builds the real menu scene over a prepared profile and checks which screen opens for a mode
 * button, a direct entry or a pending reward. Mode screens are reached through the top bar,
 * whereas reward screens are looked up among the menu's own children. Profile changes that
 * influence the opening have to be made before openMenu. The last part compares blur counts, which
 * must rise by one for what opens on top and fall back when it closes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "data/EventsData.h"
#include "dialogs/FinderJumps.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectSecondaryLevelLayer.h"
#include "meta/ArmoryLayer.h"
#include "meta/CardsLayer.h"
#include "meta/ChestCards.h"
#include "meta/EventsLayer.h"
#include "meta/MetaDialogs.h"
#include "meta/ShopLayer.h"
#include "meta/TrophyLayer.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/MetaFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TouchProbe.h"

namespace morvane {
namespace {

// Turns the cast into a plain function whose address fits the table of expected screens. A null
// screen gives false.
template <typename Screen>
bool isA(ModalLayer* screen) {
    return dynamic_cast<Screen*>(screen) != nullptr;
}

// A menu past story level 2-2, every mode open and every tutorial done.
class MenuModeScreensTest : public testsupport::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The flag is static and outlives a single test, so a transition cut short earlier could
        // still be marked as running here.
        SceneManager::isTransitioningBetweenScenes = false;
        // The catalogue comes first, so the levels whose states are set below are already in it.
        // Only the levels these tests need are listed.
        testsupport::loadLevelCatalogue({{"PRIMARY_MODE", "1", "1"},
                                         {"PRIMARY_MODE", "1", "2"},
                                         {"PRIMARY_MODE", "1", "3"},
                                         {"PRIMARY_MODE", "1", "6"},
                                         {"PRIMARY_MODE", "2", "2"},
                                         {"PRIMARY_MODE", "2", "3"}});
        for (const char* level : {"1", "2", "3", "6"})
            testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", level, 2);
        testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "2", "2", 2);
        // Level 2-3 gets a lower state than the levels before it: it is the next one, not a passed
        // one.
        testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "2", "3", 1);
        for (int id = 1; id <= 8; ++id) TutorialManager::getInstance()->setTutorialDone(id);
        EventsData::getInstance()->setNotFirstTime();
    }
    // Kept out of SetUp so that a test can put pending cards or a trophy into the profile before
    // the menu comes up.
    void openMenu() {
        menu = MenuScene::create();
        SceneManager::loadNextScene(menu, SceneManager::IMMEDIATE);
        testsupport::stepFrames(1);
        bar = menu->getTopLayer();
    }
    template <typename Screen>
    Screen* shownOverMenu() const {
        // Looks at direct children only and returns the first match, or null if no such screen is
        // open.
        for (engine::Node* child : menu->getChildren()) {
            if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
        }
        return nullptr;
    }

    // Both stay null until openMenu has run.
    MenuScene* menu = nullptr;
    MenuTopLayer* bar = nullptr;
};

TEST_F(MenuModeScreensTest, EachModeButtonOpensItsScreen) {
    openMenu();
    ASSERT_NE(bar, nullptr);
    const struct {
        MenuTopLayer::Button button;
        MenuScene::Modal mode;
        bool (*expected)(ModalLayer*);
    } cases[] = {
        {MenuTopLayer::CHALLENGE, MenuScene::CHALLENGE, isA<SelectSecondaryLevelLayer>},
        {MenuTopLayer::ARMORY, MenuScene::ARMORY, isA<ArmoryLayer>},
        {MenuTopLayer::SHOP, MenuScene::SHOP, isA<ShopLayer>},
        {MenuTopLayer::TOURNAMENT, MenuScene::TOURNAMENT, isA<EventsLayer>},
    };
    // The presses go to one menu without closing anything in between, so from the second row on
    // the new screen has to replace the previous one.
    for (const auto& row : cases) {
        ASSERT_FALSE(bar->isLocked(row.button)) << row.button;
        press(bar->getButton(row.button));
        testsupport::stepFrames(90);
        EXPECT_EQ(menu->getCurrentModal(), row.mode);
        EXPECT_TRUE(row.expected(bar->getMainMenuModalLayer())) << row.mode;
        EXPECT_EQ(bar->getActiveItem(), bar->getButton(row.button));
    }
}

TEST_F(MenuModeScreensTest, TheDirectEntriesOpenTheArmoryOnAHeroAndTheShopOnItsChests) {
    openMenu();
    menu->goToArmoryLayer(NavigationManager::getInstance()->character, Card::ArmourType::HELMET);
    testsupport::stepFrames(30);
    auto* armory = dynamic_cast<ArmoryLayer*>(bar->getMainMenuModalLayer());
    ASSERT_NE(armory, nullptr);
    EXPECT_EQ(armory->getCategory(), Card::ArmourType::HELMET);

    // The armory is still open at this point, so the entry must switch modes as well as pick the
    // tab.
    menu->goToShopChests(true, static_cast<int>(ShopData::ChestType::PREMIUM));
    testsupport::stepFrames(30);
    auto* shop = dynamic_cast<ShopLayer*>(bar->getMainMenuModalLayer());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(menu->getCurrentModal(), MenuScene::SHOP);
    EXPECT_EQ(shop->getTab(), ShopLayer::CHESTS);
}

// The shop's direct entries, from the menu and from the card finder's shop row, open it on its tab.
TEST_F(MenuModeScreensTest, TheShopEntriesOpenItOnTheShelfOrTheInventory) {
    openMenu();
    const Card::Id card = 35;
    const struct {
        std::function<void()> enter;
        // The tabs alternate, so each entry has to change the tab the one before it left and
        // cannot pass by doing nothing. The finder's entry gets only the card and must find the
        // menu by itself.
        ShopLayer::Tab tab;
    } cases[] = {
        {[this, card] { menu->goToShopInventory(card); }, ShopLayer::INVENTORY},
        {[this, card] { menu->goToShopLayer(card); }, ShopLayer::CARDS},
        {[this, card] { menu->goToShopInventory(card); }, ShopLayer::INVENTORY},
        {[card] { FinderJumps::shop(card); }, ShopLayer::CARDS},
    };
    for (const auto& row : cases) {
        row.enter();
        testsupport::stepFrames(30);
        auto* shop = dynamic_cast<ShopLayer*>(bar->getMainMenuModalLayer());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(menu->getCurrentModal(), MenuScene::SHOP);
        EXPECT_EQ(shop->getTab(), row.tab);
        EXPECT_EQ(bar->getActiveItem(), bar->getButton(MenuTopLayer::SHOP));
        // From the second row on a shop is already open. A count of 2 would mean that the earlier
        // one had not given its blur back.
        EXPECT_EQ(menu->getBottomLayer()->getBlurCount(), 1) << "one shop at a time";
    }
}

// Cards left on an interrupted reveal come back first, else a waiting trophy; the menu's entry waits.
TEST_F(MenuModeScreensTest, PendingCardsOrATrophyOpenTheirScreenBeforeTheEntry) {
    engine::RefVector<Card*> cards;
    cards.pushBack(Card::createDefault(35));
    // Both rewards are stored before the menu opens, so the menu has to choose; the cards win.
    profile()->setPendingCards(cards, false, true, "", "", "", 0, false);
    profile()->setPendingTrophy(Card::CHARACTER_C1_01, Card::Rarity::RARE);
    openMenu();
    EXPECT_NE(shownOverMenu<CardsLayer>(), nullptr);
    EXPECT_EQ(shownOverMenu<TrophyLayer>(), nullptr) << "one reward screen at a time";
}

TEST_F(MenuModeScreensTest, APendingTrophyAloneOpensTheTrophyScreen) {
    profile()->setPendingTrophy(Card::CHARACTER_C1_01, Card::Rarity::RARE);
    // Pending cards come before a trophy, so a leftover card would hide the screen this test looks
    // for.
    ASSERT_TRUE(profile()->getPendingCards().cards.empty());
    openMenu();
    EXPECT_NE(shownOverMenu<TrophyLayer>(), nullptr);
    EXPECT_EQ(shownOverMenu<CardsLayer>(), nullptr);
}

// A dialog over a mode screen blurs that screen and the bar of mode buttons; a chest's reveal over
// the bare menu blurs the bar and the backdrop, which also silences the backdrop and the chest belt.
TEST_F(MenuModeScreensTest, WhatOpensOverTheMenuBlursTheBarAndAChestsRevealTheBackdrop) {
    openMenu();
    menu->goToShopLayer(0);
    testsupport::stepFrames(30);
    auto* shop = dynamic_cast<ShopLayer*>(bar->getMainMenuModalLayer());
    ASSERT_NE(shop, nullptr);
    // Both counts are taken with the shop already open, so the checks below see only what the
    // dialog adds.
    const int barBlur = bar->getBlurCount();
    const int backdropBlur = menu->getBottomLayer()->getBlurCount();
    Popup* dialog = MetaDialogs::open(Popup::Config(Popup::RANK_PRIZES, nullptr), shop);
    ASSERT_NE(dialog, nullptr);
    testsupport::stepFrames(60);
    EXPECT_EQ(bar->getBlurCount(), barBlur + 1);
    EXPECT_EQ(shop->getBlurCount(), 1);
    // The backdrop gains nothing from the dialog, which lies over the shop and not over the bare
    // menu.
    EXPECT_EQ(menu->getBottomLayer()->getBlurCount(), backdropBlur);
    dialog->dismiss(false);
    testsupport::stepFrames(60);
    EXPECT_EQ(bar->getBlurCount(), barBlur);

    menu->changeModal(MenuScene::NONE);
    testsupport::stepFrames(90);
    // The backdrop must be back at 0 first, or the count of 1 below would not prove that the
    // reveal caused it.
    ASSERT_EQ(menu->getBottomLayer()->getBlurCount(), 0);
    CardsLayer* reveal = ChestCards::reveal({Card::createDefault(142)}, ShopData::ChestType::NORMAL, nullptr, nullptr);
    ASSERT_NE(reveal, nullptr);
    // Compared with the count taken while the shop was open, so this also expects a mode screen to
    // add no blur of its own to the bar. No frame is stepped, so the blur has to be in place as
    // soon as reveal returns.
    EXPECT_EQ(bar->getBlurCount(), barBlur + 1);
    EXPECT_EQ(menu->getBottomLayer()->getBlurCount(), 1);
}

}  // namespace
}  // namespace morvane
