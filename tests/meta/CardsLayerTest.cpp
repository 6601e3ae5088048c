/*
 * Drives the card reveal screen from entry to closing: layout and price tables, picks both free
 * and paid in gems, the cards still owed to the player, the chest entrance and the back key. A
 * test builds a layer from a list of cards, lets the entrance play by stepping frames, then
 * activates the buttons of single cards. Each pick is compared with the layer's fixed order and
 * with the player's inventory, currencies and pending cards. Cards can be tapped only after the
 * entrance, because the per-card info holding the buttons has to exist first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "characters/SpineSkeleton.h"
#include "data/PlayerData.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "meta/CardNode.h"
#include "meta/CardsLayer.h"
#include "tests/support/MetaFixture.h"
#include "ui/PriceLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

// Five different ids, so a card can be recognised by its id alone when faces are swapped or
// pending cards are listed.
constexpr Card::Id kMaterials[] = {142, 143, 144, 145, 146};

class CardsLayerTest : public testsupport::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // A fixed seed makes the layer's random choices the same on each run.
        engine::random::seedAll(7);
    }
    // The vector holds plain pointers and no references, so the result is passed straight on to a
    // layer.
    static std::vector<Card*> cards(std::initializer_list<Card::Id> ids) {
        std::vector<Card*> made;
        for (Card::Id id : ids) made.push_back(Card::createDefault(id));
        return made;
    }
    CardsLayer* reveal(std::vector<Card*> given, bool keep, bool allFree, const std::string& mode = "",
                       const std::string& world = "", const std::string& level = "") {
        // The callback counts closings instead of setting a flag, so a layer that reported its
        // closing twice would be noticed.
        CardsLayer* layer =
            CardsLayer::create(std::move(given), keep, allFree, mode, world, level, 2, false, [this] { ++closed; });
        if (!layer) return nullptr;
        layer->addAsModal(scene);
        layer->enter(false);
        // Three seconds let the entrance finish, after which the cards have their buttons.
        stepFrames(180);
        return layer;
    }
    static void tap(CardsLayer* layer, size_t index) {
        CardsLayer::ItemInfo* info = layer->infoOf(layer->getCardNodes().at(index));
        // A failed ASSERT leaves just this helper; the test that called it carries on and fails at
        // the end.
        ASSERT_NE(info, nullptr);
        info->button->activate();
    }
    static std::vector<Card::Id> pendingIds() {
        std::vector<Card::Id> ids;
        for (Card* card : profile()->getPendingCards().cards) ids.push_back(card->getId());
        return ids;
    }
    int closed = 0;
};

TEST_F(CardsLayerTest, SlotsPricesAndAnglesFollowTheTables) {
    // Positions are fractions placed evenly around the middle: three level reward cards stand 0.28
    // apart, two plain ones 0.2. A count without a layout, such as 8, gives an empty list, so
    // callers can't assume one slot per card.
    EXPECT_EQ(CardsLayer::slotPositions(3, true, 0.0f), (std::vector<float>{0.22f, 0.5f, 0.78f}));
    EXPECT_EQ(CardsLayer::slotPositions(2, false, 0.0f), (std::vector<float>{0.4f, 0.6f}));
    EXPECT_EQ(CardsLayer::slotPositions(8, false, 0.0f).size(), 0u);
    EXPECT_EQ(CardsLayer::slotPositions(2, true, 0.0f).size(), 2u) << "a level reward of two takes the plain layout";
    EXPECT_EQ(CardsLayer::slotAngles(3, false), (std::vector<float>{-4.0f, 0.0f, 4.0f}));
    EXPECT_EQ(CardsLayer::slotAngles(3, true), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    // The index is the number of picks already made: the first is free, the next two cost 20 each,
    // then 150, 200 and 250.
    const int prices[] = {0, 20, 20, 150, 200, 250};
    for (int picks = 0; picks < 6; ++picks) EXPECT_EQ(CardsLayer::pickPrice(picks), prices[picks]) << picks;
}

TEST_F(CardsLayerTest, OneRewardIsPaddedWithTwoCoinCardsAndTheFirstPickYieldsItWhereverTapped) {
    hold(0, 0);
    CardsLayer* layer = reveal(cards({kMaterials[0]}), false, false, "PRIMARY", "1", "2");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getOrder().size(), 3u);
    EXPECT_EQ(layer->getOrder().at(0)->getId(), kMaterials[0]);
    EXPECT_EQ(layer->getOrder().at(1)->getId(), Card::MAIN_CURRENCY);
    EXPECT_EQ(layer->getPicks(), 0);
    // The padding guarantees a coin card to find, so the search ends. Tapping a coin card on
    // purpose shows that the pick depends on the order and not on the face under the finger.
    size_t coinNode = 0;
    while (layer->getCardNodes()[coinNode]->getCard()->getId() != Card::MAIN_CURRENCY) ++coinNode;
    const int owned = Inventory::getInstance()->numCards(kMaterials[0], 1);
    tap(layer, coinNode);
    EXPECT_EQ(layer->getPicks(), 1);
    EXPECT_EQ(layer->getCardNodes()[coinNode]->getCard()->getId(), kMaterials[0]) << "the faces swapped";
    // No frame has been stepped since the tap, so the card is granted at once and not when the
    // turn has finished playing.
    EXPECT_EQ(Inventory::getInstance()->numCards(kMaterials[0], 1), owned + 1);
    EXPECT_TRUE(pendingIds().empty()) << "nothing is owed after the first selection pick";
    stepFrames(120);
    EXPECT_TRUE(layer->canClose());
    tap(layer, (coinNode + 1) % 3);
    EXPECT_EQ(layer->getPicks(), 1) << "20 gems the player lacks buy nothing";
}

TEST_F(CardsLayerTest, PaidPicksCostTheNextPriceInGems) {
    hold(0, 100);
    CardsLayer* layer = reveal(cards({kMaterials[0], kMaterials[1], kMaterials[2]}), false, false, "PRIMARY", "1", "3");
    ASSERT_NE(layer, nullptr);
    // Gems left after each pick: the first is free, then 100 - 20 = 80 and 80 - 20 = 60, which
    // makes the 40 spent at the end.
    const int expected[] = {100, 80, 60};
    for (size_t pick = 0; pick < 3; ++pick) {
        CardsLayer::ItemInfo* info = layer->infoOf(layer->getCardNodes()[pick]);
        ASSERT_NE(info, nullptr);
        if (pick == 0) {
            info->button->activate();
        } else {
            ASSERT_NE(info->premiumItem, nullptr) << "a gem button waits on each card left";
            EXPECT_FALSE(info->button->isEnabled());
            info->premiumItem->activate();
        }
        stepFrames(90);
        EXPECT_EQ(profile()->getHardCurrency(), expected[pick]) << pick;
        EXPECT_EQ(layer->getPicks(), static_cast<int>(pick + 1));
        for (CardNode* node : layer->getCardNodes()) {
            CardsLayer::ItemInfo* left = layer->infoOf(node);
            // Cards already turned carry no price. The others must show the price of the next
            // pick, so all labels change together after each one; after the third pick none is
            // left to check.
            if (left->isTurnedUp) continue;
            ASSERT_NE(left->priceLabel, nullptr);
            EXPECT_EQ(left->priceLabel->getString(), std::to_string(CardsLayer::pickPrice(layer->getPicks())));
        }
    }
    EXPECT_EQ(layer->getGemsSpent(), 40);
}

TEST_F(CardsLayerTest, TheNthPickYieldsTheNthCardOfTheOrderAndThePendingCardsShrinkWithEachPick) {
    CardsLayer* layer =
        reveal(cards({kMaterials[0], kMaterials[1], kMaterials[2], kMaterials[3], kMaterials[4]}), false, true);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(pendingIds().size(), 5u);
    // The ids are copied before the first tap, so the comparison rests on the order as it was when
    // the layer opened.
    std::vector<Card::Id> order;
    for (Card* card : layer->getOrder()) order.push_back(card->getId());
    const size_t taps[] = {4, 0, 2, 1, 3};
    for (size_t n = 0; n < 5; ++n) {
        tap(layer, taps[n]);
        EXPECT_EQ(layer->getCardNodes()[taps[n]]->getCard()->getId(), order[n]) << n;
        // n ends at 4, so the unsigned difference runs from 4 down to 0 and can't wrap around. No
        // frames pass between taps, so the pending list shrinks with the tap itself.
        EXPECT_EQ(pendingIds().size(), 4 - n);
        if (n == 1) {
            const PlayerData::PendingCards pending = profile()->getPendingCards();
            EXPECT_TRUE(pending.keepVectorSize && pending.allFree) << "reopened without coin cards";
            EXPECT_FALSE(layer->canClose());
        }
    }
    stepFrames(180);
    EXPECT_TRUE(layer->canClose()) << "the continue button follows the last turn";
    layer->getContinueButton()->activate();
    // Closing is requested through the button and again directly, and the callback must still run
    // just once.
    layer->close();
    stepFrames(60);
    EXPECT_EQ(closed, 1);
}

TEST_F(CardsLayerTest, ACoinCardGrantedLeavesTheOtherCoinCardOfAnotherValuePending) {
    // Both cards share one id and differ only in value, so removing the granted card from the
    // pending list by id alone could drop the wrong one.
    Card* small = Card::createDefault(Card::MAIN_CURRENCY);
    small->setValue(10);
    Card* large = Card::createDefault(Card::MAIN_CURRENCY);
    large->setValue(500);
    CardsLayer* layer = reveal({small, large}, true, true);
    ASSERT_NE(layer, nullptr);
    const int coins = profile()->getMainCurrency();
    tap(layer, 0);
    const int granted = profile()->getMainCurrency() - coins;
    const PlayerData::PendingCards pending = profile()->getPendingCards();
    ASSERT_EQ(pending.cards.size(), 1u);
    // The coins gained tell which card the pick gave, so the test holds for either order: a gain
    // of 10 leaves 500 pending, otherwise 10 is left.
    EXPECT_EQ(pending.cards.at(0)->getValue(), granted == 10 ? 500 : 10);
}

TEST_F(CardsLayerTest, AnAllFreeLevelRewardReopenedWithTwoCardsStillHasItsSlots) {
    // The layer-level counterpart of slotPositions(2, true): the cards must land between 0 and 768
    // vertically in world coordinates. Positions are converted because they are relative to the
    // parent.
    CardsLayer* layer = reveal(cards({kMaterials[0], kMaterials[1]}), true, true, "SECONDARY", "1", "1");
    ASSERT_NE(layer, nullptr);
    for (CardNode* node : layer->getCardNodes()) {
        EXPECT_GT(node->getParent()->convertToWorldSpace(node->getPosition()).y, 0.0f);
        EXPECT_LT(node->getParent()->convertToWorldSpace(node->getPosition()).y, 768.0f);
    }
    ASSERT_NE(layer->infoOf(layer->getCardNodes()[0]), nullptr);
}

TEST_F(CardsLayerTest, TheChestFallsOpensAndDropsTheCardsOnTheClock) {
    CardsLayer* layer = CardsLayer::create(cards({kMaterials[0], kMaterials[1], kMaterials[2]}), false, true, "", "",
                                           "", 0, false, nullptr);
    ASSERT_NE(layer, nullptr);
    layer->addAsModal(scene);
    layer->enterWithChest(ShopData::ChestType::PREMIUM);
    EXPECT_FALSE(layer->hasEntered());
    stepFrames(60);
    EXPECT_FALSE(layer->hasEntered()) << "still falling and charging";
    stepFrames(240);
    EXPECT_TRUE(layer->hasEntered());
    stepFrames(120);
    EXPECT_NE(layer->infoOf(layer->getCardNodes()[0]), nullptr);
}

TEST_F(CardsLayerTest, TheOpeningChestSmokesFlashesAndFlaresAndAllOfItIsGoneWhenTheCardsDrop) {
    // The smoke animation and the flare sheet are loaded before the layer is created, so the
    // chest's effects find their frames.
    GraphicsManager::getInstance()->preloadAnimation(CardsLayer::CHEST_SMOKE_ANIMATION, "shop_chest_smoke", 14, 0.08f);
    loadSheets({"texture_flares.plist"});
    CardsLayer* layer =
        CardsLayer::create(cards({kMaterials[0], kMaterials[1]}), false, true, "", "", "", 0, false, nullptr);
    ASSERT_NE(layer, nullptr);
    layer->addAsModal(scene);
    layer->enterWithChest(ShopData::ChestType::LEGENDARY);
    const char* const frames[] = {CardsLayer::CHEST_SMOKE_FRAME, CardsLayer::CHEST_FLASH_FRAME,
                                  CardsLayer::CHEST_CROSS_FLASH_FRAME, CardsLayer::CHEST_FLARE_FRAME};
    std::map<std::string, int> firstSeen;
    int frame = 0;
    // Stepping one frame at a time records when each sprite first appears. The limit of 600 frames
    // ends the loop if the chest never opens, and the ASSERT after it then fails.
    for (; frame < 600 && !layer->hasEntered(); ++frame) {
        stepFrames(1);
        for (engine::Node* child : layer->getContentLayer()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && !firstSeen.count(sprite->getSpriteFrameName()))
                firstSeen[sprite->getSpriteFrameName()] = frame;
        }
    }
    ASSERT_TRUE(layer->hasEntered());
    for (engine::Node* child : layer->getContentLayer()->getChildren()) {
        EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(child), nullptr) << "the chest's particles go with it";
        EXPECT_EQ(dynamic_cast<SpineSkeleton*>(child), nullptr);
    }
    // This check must stay ahead of the timing ones: operator[] on the map inserts 0 for a missing
    // name, which would pass as a very early smoke.
    for (const char* name : frames) EXPECT_EQ(firstSeen.count(name), 1u) << name;
    EXPECT_LE(firstSeen[CardsLayer::CHEST_SMOKE_FRAME], 13) << "0.2 s into the fall";
    EXPECT_EQ(firstSeen[CardsLayer::CHEST_FLASH_FRAME], firstSeen[CardsLayer::CHEST_CROSS_FLASH_FRAME]);
    EXPECT_EQ(firstSeen[CardsLayer::CHEST_FLARE_FRAME] - firstSeen[CardsLayer::CHEST_FLASH_FRAME], 30)
        << "the flare half a second after the flashes";
    // Particles and skeleton must be gone the moment the cards drop, while the flash, flare and
    // smoke sprites get one more second to disappear.
    stepFrames(60);
    for (engine::Node* child : layer->getContentLayer()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        for (const char* name : frames) {
            EXPECT_TRUE(!sprite || sprite->getSpriteFrameName() != name) << name << " still there";
        }
    }
}

TEST_F(CardsLayerTest, TheBackKeyClosesOnlyOnceTheContinueButtonIsUp) {
    CardsLayer* layer = reveal(cards({kMaterials[0]}), true, true);
    ASSERT_NE(layer, nullptr);
    // The key counts as handled even when the layer stays open, so the press is not passed on.
    // Closing begins at once on the second press, but the callback comes after the exit has
    // played.
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    EXPECT_FALSE(layer->isClosing());
    tap(layer, 0);
    stepFrames(120);
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    EXPECT_TRUE(layer->isClosing());
    stepFrames(60);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace morvane
