/*
 * Runs the chest belt against the shop, profile and tutorial singletons that it reads and changes.
 * A typical test brings a chest of the wanted kind to the front, builds the belt, presses the
 * front button, and reads the gems, the pending cards and the logged event. The shop's state is
 * prepared before belt(), so the node meets it from its first frame. Waiting is simulated by
 * moving the clock and stepping frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/NavigationManager.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "meta/CardNode.h"
#include "meta/CardsLayer.h"
#include "meta/ChestConveyorBelt.h"
#include "platform/AdManager.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/MetaFixture.h"
#include "tests/support/WallClock.h"
#include "ui/GameLabel.h"
#include "ui/PriceLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class ChestConveyorBeltTest : public testsupport::MetaFixture {
protected:
    // Two frames run before the node is handed over, so its first updates are done when a test
    // reads a label or presses a button. Returns null if creation fails.
    ChestConveyorBelt* belt() {
        ChestConveyorBelt* made = ChestConveyorBelt::create();
        if (!made) return nullptr;
        scene->addChild(made);
        made->setPosition(512, 200);
        stepFrames(2);
        return made;
    }
    static ShopData* shop() { return ShopData::getInstance(); }
    // The belt moved on to the first chest of that kind.
    static void frontKind(ShopData::ChestType type) {
        // Starts from 0 each time, so repeated calls land on the same chest. Without a match the
        // index stays at BELT_LENGTH - 1, so a test that depends on the kind should assert it, as
        // the premium one does. Only the index is written here; readiness and countdown stay as
        // they were.
        for (int index = 0; index < ShopData::BELT_LENGTH; ++index) {
            shop()->beltIndex = index;
            if (shop()->getCurrentConveyorBeltChest() == type) return;
        }
    }
    static std::vector<Card::Id> pendingIds() {
        // Keeps the stored order, which the test of the fixed cards compares position by position.
        std::vector<Card::Id> ids;
        for (Card* card : profile()->getPendingCards().cards) ids.push_back(card->getId());
        return ids;
    }
};

TEST_F(ChestConveyorBeltTest, TheFrontChestTravelsLeftAsItsWaitRunsDown) {
    const struct {
        double left, full;
        float x;
    } cases[] = {{1000, 1000, 0.68f}, {500, 1000, 0.55f}, {0, 1000, 0.16f}, {-5, 1000, 0.16f}, {10, 0, 0.42f}};
    for (const auto& c : cases) {
        const engine::Vec2 place = ChestConveyorBelt::frontPlace(c.left, c.full);
        EXPECT_NEAR(place.x, c.x, 1e-5) << c.left << " of " << c.full;
        EXPECT_FALSE(std::isnan(place.x));
    }
}

TEST_F(ChestConveyorBeltTest, AWaitingChestCostsTheGemsOfItsTimeLeftAndMovesTheBeltOn) {
    frontKind(ShopData::ChestType::NORMAL);
    // Opening one chest leaves the shop waiting for the next. It can also move the belt, so
    // frontKind has to bring a NORMAL chest to the front again.
    shop()->userOpenConveyorBeltChest();
    frontKind(ShopData::ChestType::NORMAL);
    testsupport::stepOneSecond();
    ChestConveyorBelt* made = belt();
    ASSERT_NE(made, nullptr);
    ASSERT_FALSE(shop()->chestReady);
    // Computed from the same countdown the label was built from, with no frame in between; a step
    // here could change the price.
    const int price = ShopData::getGemCostWithTimeToFreeChest(ShopData::ChestType::NORMAL, shop()->chestCountdown);
    ASSERT_GT(price, 0);
    EXPECT_EQ(made->getPriceLabel()->getString(), std::to_string(price));
    EXPECT_NE(made->getGemIcon(), nullptr);
    EXPECT_TRUE(made->getTimerPlate()->isVisible());
    // The second number is the gems. It has to cover the price, and after the purchase 500 - price
    // must be left.
    hold(0, 500);
    const int index = shop()->beltIndex;
    made->getFrontChestButton()->activate();
    EXPECT_EQ(profile()->getHardCurrency(), 500 - price);
    const Event event = lastEvent("openChestCoin");
    EXPECT_EQ(stringOf(event, "transactionType"), "BUY");
    EXPECT_EQ(stringOf(event, "transactionName"), "coin");
    EXPECT_EQ(pendingIds().size(), 3u);
    EXPECT_NE(shop()->beltIndex, index);
}

TEST_F(ChestConveyorBeltTest, AReadyChestOrOneInATutorialOpensForFree) {
    // Covers the two ways to a free chest one at a time: first a wait that has run out, then a
    // running tutorial with the chest not ready yet.
    for (bool tutorial : {false, true}) {
        frontKind(ShopData::ChestType::NORMAL);
        shop()->userOpenConveyorBeltChest();
        frontKind(ShopData::ChestType::NORMAL);
        // One second more than the free time keeps the check off the exact boundary. The tutorial
        // round leaves the clock alone, so chestReady is false and only the tutorial can make the
        // chest free.
        if (!tutorial)
            testsupport::moveClockAndStep(
                ShopData::getConveyorBeltFreeChestTimeWithType(ShopData::ChestType::NORMAL, shop()->beltIndex) +
                testsupport::SECOND);
        ChestConveyorBelt* made = belt();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(shop()->chestReady, !tutorial);
        // With no gems at all, an opening cannot have been paid for.
        hold(0, 0);
        // Switched on just for the press and off right after it, so the frames below and later
        // tests do not run inside a tutorial.
        TutorialManager::getInstance()->running = tutorial;
        made->getFrontChestButton()->activate();
        TutorialManager::getInstance()->running = false;
        const Event event = lastEvent("openChestCoinFree");
        ASSERT_TRUE(event.has_value()) << tutorial;
        EXPECT_EQ(stringOf(event, "transactionType"), "REWARD");
        EXPECT_TRUE(linesOf(event, "productsSpent").empty());
        made->removeFromParent();
        stepFrames(1);
    }
}

TEST_F(ChestConveyorBeltTest, TheFirstGemChestBeforeTheArmoryTutorialHoldsTheFixedCards) {
    frontKind(ShopData::ChestType::PREMIUM);
    ASSERT_EQ(shop()->getCurrentConveyorBeltChest(), ShopData::ChestType::PREMIUM);
    ChestConveyorBelt* made = belt();
    ASSERT_NE(made, nullptr);
    hold(0, 1000);
    // Read after hold has set the balance, so the difference below comes from the chest alone.
    const int coins = profile()->getMainCurrency();
    made->getFrontChestButton()->activate();
    const std::vector<Card::Id> ids = pendingIds();
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_TRUE(ids[0] == 35 || ids[0] == 65);
    // Only the first card may vary, between 35 and 65; the other four must come in exactly this
    // order.
    EXPECT_EQ(std::vector<Card::Id>(ids.begin() + 1, ids.end()), (std::vector<Card::Id>{142, 143, 144, 145}));
    EXPECT_GE(profile()->getMainCurrency() - coins, 10) << "the coin bonus";
}

TEST_F(ChestConveyorBeltTest, ClosingTheRevealStartsTheArmoryTutorialOnlyRightAfterTheChestTutorial) {
    const struct {
        bool chestDone, armoryDone;
        TutorialManager::Id started;
    } cases[] = {{true, false, TutorialManager::EQUIP_ARMOUR},
                 {false, false, TutorialManager::NONE},
                 {true, true, TutorialManager::NONE}};
    for (const auto& c : cases) {
        TutorialManager* tutorials = TutorialManager::getInstance();
        // Each case builds its done marks from nothing, and currentId is cleared by hand, so the
        // outcome of one case cannot pass for that of the next.
        tutorials->erase();
        if (c.chestDone) tutorials->setTutorialDone(TutorialManager::CHESTS);
        if (c.armoryDone) tutorials->setTutorialDone(TutorialManager::EQUIP_ARMOUR);
        tutorials->currentId = TutorialManager::NONE;
        frontKind(ShopData::ChestType::NORMAL);
        ChestConveyorBelt* made = belt();
        ASSERT_NE(made, nullptr);
        hold(0, 1000);
        made->getFrontChestButton()->activate();
        // The reveal is expected on top of the scene as its last child; if another node were
        // there, the cast would give null and the test would stop.
        CardsLayer* reveal = dynamic_cast<CardsLayer*>(scene->getChildren().back());
        ASSERT_NE(reveal, nullptr);
        // The reveal gets time to bring its cards in, and each pressed card gets 90 frames of its
        // own, because canClose must be true once the loop ends.
        stepFrames(360);
        for (CardNode* node : reveal->getCardNodes()) {
            ASSERT_NE(reveal->infoOf(node), nullptr);
            reveal->infoOf(node)->button->activate();
            stepFrames(90);
        }
        ASSERT_TRUE(reveal->canClose());
        EXPECT_EQ(tutorials->currentId, TutorialManager::NONE) << "nothing starts before the reveal closes";
        reveal->close();
        stepFrames(60);
        EXPECT_EQ(tutorials->currentId, c.started) << c.chestDone << c.armoryDone;
        // The first case leaves a tutorial running, and a running tutorial makes chests free,
        // which would change the next case.
        tutorials->running = false;
        made->removeFromParent();
        stepFrames(1);
    }
}

TEST_F(ChestConveyorBeltTest, AWatchedVideoHalvesTheWaitWithABlockingMoveAndAnInterruptedOneChangesNothing) {
    frontKind(ShopData::ChestType::LEGENDARY);
    shop()->userOpenConveyorBeltChest();
    frontKind(ShopData::ChestType::LEGENDARY);
    testsupport::stepOneSecond();
    ChestConveyorBelt* made = belt();
    ASSERT_NE(made, nullptr);
    const double before = shop()->chestCountdown;
    made->videoEnded(AdManager::INTERRUPTED);
    EXPECT_EQ(made->getMoveTime(), 0.0f);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    made->videoEnded(AdManager::WATCHED);
    // The countdown goes on while the test runs, hence the tolerance of two seconds around the
    // half.
    EXPECT_NEAR(shop()->chestCountdown, before / 2, 2 * testsupport::SECOND);
    EXPECT_FLOAT_EQ(made->getMoveTime(), ChestConveyorBelt::MOVE_SECONDS);
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled());
    made->setVisible(false);
    stepFrames(30);
    EXPECT_FLOAT_EQ(made->getMoveTime(), ChestConveyorBelt::MOVE_SECONDS) << "hidden: the move time stands still";
    made->setVisible(true);
    // Visible again, the belt has 150 frames to finish the move. Interaction must come back then,
    // or the player would stay locked out.
    stepFrames(150);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    EXPECT_EQ(made->getMoveTime(), 0.0f);
}

TEST_F(ChestConveyorBeltTest, TheTweenCountsDownToNoTimeAndFree) {
    ChestConveyorBelt* made = belt();
    ASSERT_NE(made, nullptr);
    made->updateTweenAction(0.0f, ChestConveyorBelt::TWEEN_KEY);
    EXPECT_EQ(made->getTimerLabel()->getString(), ChestConveyorBelt::NO_TIME);
    EXPECT_EQ(made->getPriceLabel()->getString(), "FREE");
    // A tween under another key must be ignored; if it were taken, 5000 would replace the text for
    // no time.
    made->updateTweenAction(5000.0f, "other");
    EXPECT_EQ(made->getTimerLabel()->getString(), ChestConveyorBelt::NO_TIME);
}

}  // namespace
}  // namespace morvane
