/*
 * Exercises the shop screen against the real shelf, inventory and player data: tabs, card offers,
 * rerolls, chests, selling and the keeper's animation states. A typical test opens the shop on the
 * fixture's scene, sets the balances, presses a button, answers the popup on top and then compares
 * data, played sounds and the last reported event. Frames are stepped between actions because
 * popups and the keeper change over time. The tutorial flag lives in a singleton, so tests that
 * raise it lower it again after the purchase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/SpineSkeleton.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "meta/CardsLayer.h"
#include "meta/ChestCards.h"
#include "meta/ShopLayer.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/MetaFixture.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class ShopLayerTest : public testsupport::MetaFixture {
protected:
    ShopLayer* open() {
        ShopLayer* shop = ShopLayer::create();
        if (!shop) return nullptr;
        shop->addAsModal(scene);
        // Gives the modal 70 frames to open before a test presses anything on it.
        stepFrames(70);
        return shop;
    }
    static ShopData* shelf() { return ShopData::getInstance(); }
    // Counts exact matches in a growing list of sounds, which is why the tab test compares against
    // a count taken earlier.
    static size_t count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    // Collects the texts of the labels placed directly on the upper goods; the sell-out test uses
    // their number to notice a new sold sign.
    static std::vector<std::string> signs(ShopLayer* shop) {
        std::vector<std::string> texts;
        for (engine::Node* child : shop->getUpperGoods()->getChildren()) {
            if (auto* label = dynamic_cast<GameLabel*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }
    // The first shelf slot from `from` on with copies left; -1 for none.
    static int offeredSlot(int from = 0) {
        for (int slot = from; slot < ShopData::SHELF_SLOTS; ++slot) {
            if (shelf()->getCardInfo(slot).remain > 0) return slot;
        }
        return -1;
    }
};

TEST_F(ShopLayerTest, TabsClearRebuildAndStompAndTheActiveTabDoesNothing) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getTab(), ShopLayer::CARDS);
    EXPECT_EQ(shop->getOfferButtons().size(), 6u);
    // Taken after opening, so sounds from building the screen do not enter the comparison.
    const size_t clears = count(playedSounds(), "sfx_shop_change_state.ogg");
    shop->getTabButton(ShopLayer::CARDS_TAB)->activate();
    EXPECT_EQ(count(playedSounds(), "sfx_shop_change_state.ogg"), clears) << "the active tab";
    shop->getTabButton(ShopLayer::CHESTS_TAB)->activate();
    EXPECT_EQ(shop->getTab(), ShopLayer::CHESTS);
    EXPECT_EQ(count(playedSounds(), "sfx_shop_change_state.ogg"), clears + 1);
    EXPECT_EQ(shop->getMasterState(), ShopLayer::STOMPING);
    EXPECT_NE(shop->getChestButton(ShopData::ChestType::LEGENDARY), nullptr);
    // Asking for the chests while they are shown must not rebuild them, so the sound count stays
    // at one more than at the start.
    shop->goToChests();
    EXPECT_EQ(count(playedSounds(), "sfx_shop_change_state.ogg"), clears + 1) << "already on the chests";
    stepFrames(120);
    EXPECT_EQ(shop->getMasterState(), ShopLayer::STICKS);
    shop->getTabButton(ShopLayer::INVENTORY_TAB)->activate();
    EXPECT_EQ(shop->getTab(), ShopLayer::INVENTORY);
    EXPECT_NE(shop->getInventoryScroll(), nullptr);
}

TEST_F(ShopLayerTest, AnOfferWithNoCopiesLeftIsSoldFromTheStartAndBuyingTheLastCopiesSellsItOut) {
    const int soldOut = offeredSlot();
    // With nothing in stock soldOut is -1, so this search starts at 0 and gives -1 too; the
    // assertions below stop the test before either value is used as an index.
    const int slot = offeredSlot(soldOut + 1);
    ASSERT_GE(soldOut, 0);
    ASSERT_GT(slot, soldOut);
    // Bought out before the shop opens, so the offer has to be built as sold rather than turned
    // into it by a press.
    shelf()->userBoughtCards(soldOut, shelf()->getCardInfo(soldOut).remain);
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->getOfferButtons()[static_cast<size_t>(soldOut)]->isEnabled());
    const size_t signsBefore = signs(shop).size();
    EXPECT_GE(signsBefore, 1u);
    hold(100000, 1000);
    // A copy made before the purchase: info.remain keeps the old stock after the shelf's own count
    // has dropped to 0, and the price check at the end needs it.
    const ShopData::CardInfo info = shelf()->getCardInfo(slot);
    shop->getOfferButtons()[static_cast<size_t>(slot)]->activate();
    // One copy too many must be refused with the stock untouched. The offer is not pressed again
    // afterwards, so the dialog has to stay up to take the second answer.
    ASSERT_TRUE(answerTop(Popup::BUY_CARD, info.remain + 1)) << "more than the offer holds";
    EXPECT_EQ(shelf()->getCardInfo(slot).remain, info.remain);
    ASSERT_TRUE(answerTop(Popup::BUY_CARD, info.remain));
    EXPECT_EQ(shelf()->getCardInfo(slot).remain, 0);
    EXPECT_FALSE(shop->getOfferButtons()[static_cast<size_t>(slot)]->isEnabled());
    EXPECT_EQ(count(playedSounds(), "sfx_shop_card_sold.ogg"), 1u);
    EXPECT_EQ(signs(shop).size(), signsBefore + 1);
    const Event bought = lastEvent("buy");
    EXPECT_EQ(stringOf(bought, "transactionType"), "BUY");
    EXPECT_EQ(linesOf(bought, "productsSpent").size(), 1u);
    // Measures the cost in whichever currency the slot uses. For example, 4 copies at 50 coins
    // leave 99800 of the 100000 held, so paid is 200.
    const int paid =
        info.currency == ShopData::GEMS ? 1000 - profile()->getHardCurrency() : 100000 - profile()->getMainCurrency();
    EXPECT_EQ(paid, info.price * info.remain);
}

TEST_F(ShopLayerTest, BuyingWhileATutorialRunsIsFreeWithAnEmptySpentList) {
    const int slot = offeredSlot();
    ASSERT_GE(slot, 0);
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    // With both balances at 0 a purchase that charged anything could not be covered, so success
    // shows that it was free.
    hold(0, 0);
    TutorialManager::getInstance()->running = true;
    shop->getOfferButtons()[static_cast<size_t>(slot)]->activate();
    ASSERT_TRUE(answerTop(Popup::BUY_CARD, 1));
    TutorialManager::getInstance()->running = false;
    EXPECT_TRUE(linesOf(lastEvent("buy"), "productsSpent").empty());
    EXPECT_EQ(profile()->getMainCurrency(), 0);
}

TEST_F(ShopLayerTest, ARerollForGemsRebuildsTheShelfAndAnInterruptedVideoLeavesTheDialogOpen) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    hold(0, 100);
    // Kept for its address alone: the pointer is compared with the new first button and not
    // dereferenced after the rebuild.
    ScalableItem* before = shop->getOfferButtons()[0];
    shop->getRerollButton()->activate();
    // The last argument picks the way to pay: true takes the gems, 10 of the 100 held, and false
    // further down goes through the video.
    ASSERT_TRUE(answerTop(Popup::REROLL_CARDS, 0, true));
    EXPECT_EQ(profile()->getHardCurrency(), 90);
    EXPECT_NE(shop->getOfferButtons()[0], before) << "rebuilt";
    EXPECT_EQ(shop->getMasterState(), ShopLayer::STOMPING);
    EXPECT_EQ(stringOf(lastEvent("buy"), "transactionType"), "LOSS");
    stepFrames(70);

    // The scripted video for this placement ends as interrupted, so no reroll is earned: the first
    // button stays the same object and the dialog remains on top.
    host::AdScript interrupted;
    interrupted.endState = 1;
    testsupport::javaSide().scriptAd("storeRefresh", interrupted);
    before = shop->getOfferButtons()[0];
    shop->getRerollButton()->activate();
    stepFrames(70);
    ASSERT_TRUE(answerTop(Popup::REROLL_CARDS, 0, false));
    stepFrames(60);
    EXPECT_EQ(shop->getOfferButtons()[0], before);
    ASSERT_NE(Popup::getTopPopup(), nullptr);
    EXPECT_EQ(Popup::getTopPopup()->getConfig().type, Popup::REROLL_CARDS);
}

TEST_F(ShopLayerTest, AHighlightMarksOnlyTheShelf) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    // A highlight shows up as an added child of the upper goods, so child counts reveal whether
    // one was placed.
    const size_t children = shop->getUpperGoods()->getChildren().size();
    shop->highlight(shelf()->getCardInfo(0).ident);
    EXPECT_GT(shop->getUpperGoods()->getChildren().size(), children);
    shop->goToChests();
    const size_t chests = shop->getUpperGoods()->getChildren().size();
    // On the chests tab neither a card's highlight nor one for the tournament chest finds a
    // target, so the count must not move; the premium chest then adds exactly one child.
    shop->highlight(shelf()->getCardInfo(0).ident);
    shop->highlightChest(ShopData::ChestType::TOURNAMENT);
    EXPECT_EQ(shop->getUpperGoods()->getChildren().size(), chests);
    shop->highlightChest(ShopData::ChestType::PREMIUM);
    EXPECT_EQ(shop->getUpperGoods()->getChildren().size(), chests + 1);
}

// One chest purchase: what is opened, whether a tutorial is running, what it should cost and the
// name of the event it reports. Both costs at 0 mean a free chest, for which the event must list
// nothing spent.
struct ChestCase {
    const char* name;
    ShopData::ChestType type;
    bool tutorial;
    int coinsSpent, gemsSpent;
    const char* event;
};

TEST_F(ShopLayerTest, AChestIsPaidDrawnReportedAndRevealed) {
    const ChestCase cases[] = {
        {"coin chest", ShopData::ChestType::NORMAL, false, 300, 0, "openChestCoin"},
        {"gem chest", ShopData::ChestType::PREMIUM, false, 0, 40, "openChestGems"},
        {"gem chest in a tutorial", ShopData::ChestType::PREMIUM, true, 0, 0, "openChestGems"},
    };
    for (const ChestCase& c : cases) {
        ShopLayer* shop = open();
        ASSERT_NE(shop, nullptr);
        shop->goToChests();
        // Balances are reset for each case, so the expected sums always start from 1000 coins and
        // 100 gems.
        hold(1000, 100);
        TutorialManager::getInstance()->running = c.tutorial;
        shop->getChestButton(c.type)->activate();
        ASSERT_TRUE(answerTop(Popup::BUY_CHEST)) << c.name;
        TutorialManager::getInstance()->running = false;
        EXPECT_EQ(profile()->getHardCurrency(), 100 - c.gemsSpent) << c.name;
        // Coins held beyond what the price explains. A gem chest costs no coins, so a balance of
        // 1015 gives a bonus of 15, inside the expected 10 to 20; a coin chest must land on
        // exactly 700, a bonus of 0.
        const int bonus = profile()->getMainCurrency() - (1000 - c.coinsSpent);
        if (c.type == ShopData::ChestType::PREMIUM) {
            EXPECT_GE(bonus, 10) << c.name;
            EXPECT_LE(bonus, 20) << c.name;
        } else {
            EXPECT_EQ(bonus, 0) << c.name;
        }
        const Event event = lastEvent(c.event);
        ASSERT_TRUE(event.has_value()) << c.name;
        EXPECT_EQ(linesOf(event, "productsSpent").size(), c.coinsSpent + c.gemsSpent > 0 ? 1u : 0u) << c.name;
        // Read before more frames run, while the drawn cards still wait to be revealed.
        const PlayerData::PendingCards pending = profile()->getPendingCards();
        EXPECT_EQ(static_cast<int>(pending.cards.size()), ShopData::getNumCardsWithChestType(c.type)) << c.name;
        stepFrames(600);
        // The shop and any reveal are taken off the scene, so the next case does not start with
        // leftovers.
        shop->removeFromParent();
        for (engine::Node* child : scene->getChildren()) {
            if (dynamic_cast<CardsLayer*>(child)) child->removeFromParent();
        }
        stepFrames(1);
    }
}

TEST_F(ShopLayerTest, ABetterChestStartsWithAHeroWhenTheLevelUnlocksOne) {
    // Drawn five times, so that a hero who comes first by chance is less likely to pass the check.
    for (int draw = 0; draw < 5; ++draw) {
        const std::vector<Card::Id> cards = ChestCards::draw(ShopData::ChestType::LEGENDARY, 1);
        ASSERT_EQ(cards.size(), 7u);
        EXPECT_EQ(Card::typeWithId(cards[0]), Card::Type::CHARACTER);
    }
    EXPECT_EQ(ChestCards::draw(ShopData::ChestType::NORMAL, 1).size(), 3u);
}

TEST_F(ShopLayerTest, SellingMaterialsTakesTheStockFirstAndEmptiesTheSlotWithTheLastCopies) {
    const Card::Id material = Card::idsWithRarityAndType(Card::Rarity::COMMON, Card::Type::MATERIAL).front();
    // The product is 7.8 and the price 7: the fraction is dropped, not rounded.
    EXPECT_EQ(ShopLayer::salePrice(material), 7) << "100 coins times 0.078";
    for (int copy = 0; copy < 3; ++copy) Inventory::getInstance()->addCard(Card::createDefault(material));
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    // Naming a material opens the inventory tab but not its materials page, so the card has no
    // button until the sub-tab below is pressed.
    shop->goToInventory(material);
    ASSERT_EQ(shop->getTab(), ShopLayer::INVENTORY);
    EXPECT_EQ(shop->getInventoryCard(material), nullptr) << "the armour grid shows first";
    shop->getInventoryScroll();
    // The sub-tab buttons share a parent with the active one, so the materials button is found
    // among its siblings by name.
    for (engine::Node* child : shop->getActiveInventoryTab()->getParent()->getChildren()) {
        if (child->getName() == ShopLayer::MATERIALS_SUB_TAB) dynamic_cast<ScalableItem*>(child)->activate();
    }
    ASSERT_NE(shop->getInventoryCard(material), nullptr);
    EXPECT_FALSE(shop->isEmptySlot(material));
    const int coins = profile()->getMainCurrency();
    // Starting from 3 copies: selling 4 is more than the stock and selling 0 is nothing, so both
    // leave 3. Selling 2 leaves 1, and selling the last one empties the slot.
    const struct {
        int sell;
        bool sold;
        int left;
        bool empty;
    } steps[] = {{4, false, 3, false}, {0, false, 3, false}, {2, true, 1, false}, {1, true, 0, true}};
    for (const auto& step : steps) {
        shop->getInventoryCard(material)->activate();
        ASSERT_TRUE(answerTop(Popup::MATERIAL, step.sell));
        EXPECT_EQ(Inventory::getInstance()->numCards(material, 1), step.left) << step.sell;
        EXPECT_EQ(shop->isEmptySlot(material), step.empty) << step.sell;
        // Lets the answered popup go before the card is pressed again.
        stepFrames(70);
    }
    // The three copies actually sold bring 3 times 7, or 21 coins; the two refused sales add
    // nothing.
    EXPECT_EQ(profile()->getMainCurrency(), coins + 3 * 7);
    EXPECT_EQ(stringOf(lastEvent("sell"), "transactionType"), "TRADE");
}

TEST_F(ShopLayerTest, ArmourWornOnlyByLockedHeroesIsAnEmptySlot) {
    // This weapon counts as owned through the hero who wears it: while he is locked its slot is
    // empty, and levelling him once is enough for ownsCard() to turn true.
    constexpr Card::Id kDefaultWeapon = 20;
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->goToInventory(kDefaultWeapon);
    EXPECT_TRUE(shop->isEmptySlot(kDefaultWeapon));
    profile()->addBlueprint(Card::CHARACTER_C1_01);
    profile()->upgradeCharacterLevel(Card::CHARACTER_C1_01);
    EXPECT_TRUE(ShopLayer::ownsCard(kDefaultWeapon));
}

TEST_F(ShopLayerTest, TheKeeperStompsStraightBackToHisChopsticksAndKeepsOneGlassesSchedule) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    stepFrames(60);
    ASSERT_EQ(shop->getMasterState(), ShopLayer::STICKS);
    // A state cannot be entered again while the keeper is already in it.
    EXPECT_FALSE(shop->masterCanChangeState(ShopLayer::STICKS));
    shop->masterExplains();
    stepFrames(60);
    EXPECT_EQ(shop->getMasterState(), ShopLayer::EXPLAINING);
    shop->stomp();
    stepFrames(60);
    EXPECT_EQ(shop->getMasterState(), ShopLayer::STICKS);
    // The state alone would not tell how he got back, so the running animation is checked as well.
    EXPECT_EQ(shop->getKeeper()->getCurrentAnimation(3), "MASTER CHOP STICKS IDLE") << "no hands up after a stomp";
    shop->masterPixelGlasses();
    stepFrames(30);
    EXPECT_EQ(shop->getMasterState(), ShopLayer::PIXEL_GLASSES);
    // Nothing is scheduled under the glasses key while he wears them; the schedule has to return
    // once he is back at his chopsticks.
    EXPECT_FALSE(shop->getKeeper()->isScheduled(ShopLayer::GLASSES_KEY));
    // Enabled twice in a row on purpose: the second call must not upset the schedule set by the
    // first.
    shop->enableGlassesReflex(true);
    shop->enableGlassesReflex(true);
    stepFrames(180);
    EXPECT_EQ(shop->getMasterState(), ShopLayer::STICKS);
    EXPECT_TRUE(shop->getKeeper()->isScheduled(ShopLayer::GLASSES_KEY));
}

}  // namespace
}  // namespace morvane
