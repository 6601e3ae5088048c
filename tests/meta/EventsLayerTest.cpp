/*
 * Opens the tournament screen over a test scene and follows its paths: the board, the ticket
 * dialog, the chest, the start of a run and the prizes of a finished tournament. The screen works
 * on the events data and the profile, so tests put tickets, coins or a stored tournament in place
 * first and check the same singletons afterwards. While a reveal is open the screen is not idle,
 * and the tournament's end has to wait for it. Frames are stepped between presses to let one
 * screen go before the next is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/SpineSkeleton.h"
#include "data/DataManager.h"
#include "data/EventsData.h"
#include "data/PlayerData.h"
#include "meta/CardNode.h"
#include "meta/CardsLayer.h"
#include "meta/EventsLayer.h"
#include "meta/EventsPrizeLayer.h"
#include "meta/EventsRow.h"
#include "tests/support/MetaFixture.h"
#include "tests/support/WallClock.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class EventsLayerTest : public testsupport::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        events()->setNotFirstTime();
    }
    static EventsData* events() { return EventsData::getInstance(); }
    // Returns the layer after 90 frames, when its entry is over. The test of the finished
    // tournament builds the layer itself, because it has to look at the screen earlier than that.
    EventsLayer* open() {
        EventsLayer* layer = EventsLayer::create();
        if (!layer) return nullptr;
        layer->addAsModal(scene);
        stepFrames(90);
        return layer;
    }
    // Can only lower the count: with fewer tickets than asked for, the loop does nothing.
    static void keepTickets(int count) {
        while (events()->getAvailableTickets() > count) events()->consumeTicket();
    }
};

TEST_F(EventsLayerTest, TheBoardHasARowPerParticipantAndOnlyThePlayersRowGlows) {
    EventsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getRows().size(), events()->getPlayers().size());
    int glowing = 0;
    for (engine::Sprite* row : layer->getRows()) {
        EXPECT_NE(row->getChildByName(EventsRow::POSITION_NAME), nullptr);
        EXPECT_NE(row->getChildByName(EventsRow::NUMBER_NAME), nullptr);
        glowing += row->getChildByName(EventsRow::BLENDER_NAME) ? 1 : 0;
        EXPECT_EQ(row->getChildByName("arrow"), nullptr) << "the stored places match the points";
    }
    EXPECT_EQ(glowing, 1);
    EXPECT_TRUE(layer->isIdle());
}

TEST_F(EventsLayerTest, ArrowsTellWhoRoseFellOrStayed) {
    // The first number is the new index counted from 0, the second the old place counted from 1.
    // Index 2 is place 3, so 5 is a rise and 3 is no change; index 4 is place 5, a fall from 2.
    EXPECT_EQ(EventsLayer::arrowFrame(2, 5), "events_position_up.png") << "from 5 to 3";
    EXPECT_EQ(EventsLayer::arrowFrame(2, 3), "events_position_stay.png");
    EXPECT_EQ(EventsLayer::arrowFrame(4, 2), "events_position_down.png");
}

TEST_F(EventsLayerTest, APrizeGivesItsCardsInOrderWithTheLaterCardsOfATypeRarer) {
    EventsData::Prize prize;
    prize.coins = 20000;
    prize.materials = 2;
    prize.blueprints = 2;
    prize.gems = 100;
    prize.armour = 1;
    const std::vector<EventsLayer::PrizeCard> cards = EventsLayer::prizeCards(prize);
    // Coins and gems make one card each whatever the amount, while materials, blueprints and
    // armour make one card per piece: 1 + 2 + 2 + 1 + 1 = 7. Materials therefore sit at 1 and 2,
    // blueprints at 3 and 4, gems at 5 and armour at 6.
    ASSERT_EQ(cards.size(), 7u);
    EXPECT_EQ(cards[0].currency, Card::MAIN_CURRENCY);
    EXPECT_EQ(cards[0].amount, 20000);
    EXPECT_EQ(cards[1].type, Card::Type::MATERIAL);
    EXPECT_EQ(cards[1].rarities, (std::vector<Card::Rarity>{Card::Rarity::RARE, Card::Rarity::EPIC}));
    EXPECT_EQ(cards[2].rarities.size(), 3u);
    EXPECT_EQ(cards[3].type, Card::Type::CHARACTER);
    EXPECT_EQ(cards[5].currency, Card::HARD_CURRENCY);
    EXPECT_EQ(cards[6].type, Card::Type::ARMOUR);
    // A prize with nothing in it gives no cards at all, not cards with an amount of 0.
    EXPECT_TRUE(EventsLayer::prizeCards(EventsData::Prize()).empty());
}

TEST_F(EventsLayerTest, RankUpWithoutTicketsOpensTheTicketsDialogWhosePaidRefillFillsTheStore) {
    keepTickets(0);
    EventsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->getRankUpButton()->activate();
    ASSERT_NE(Popup::getTopPopup(), nullptr);
    EXPECT_EQ(Popup::getTopPopup()->getConfig().type, Popup::TICKETS);
    hold(0, 100);
    ASSERT_TRUE(answerTop(Popup::TICKETS, 0, true));
    EXPECT_EQ(events()->getAvailableTickets(), EventsData::MAX_TICKETS);
    // The refill costs 15 of the 100 gems and is one price for the whole store, here from 0 to 5
    // tickets.
    EXPECT_EQ(profile()->getHardCurrency(), 85);
    EXPECT_EQ(linesOf(lastEvent("buy"), "productsReceived"), (std::vector<std::string>{"LIFES_torneo:ENERGY:5"}));
    // The dialog needs time to leave before the button is pressed again. With tickets in store the
    // same button now offers the difficulties.
    stepFrames(70);
    layer->getRankUpButton()->activate();
    stepFrames(40);
    EXPECT_EQ(layer->getDifficultyButtons().size(), 3u);
    EXPECT_NE(layer->getStrengthStat(), nullptr);
}

TEST_F(EventsLayerTest, TheChestWithoutTournamentCoinsSpendsNothing) {
    EventsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Spends exactly what is there, so the balance is 0 whatever the profile started with.
    profile()->useTournamentCurrency(profile()->getTournamentCurrency());
    layer->getChestButton()->activate();
    EXPECT_FALSE(lastEvent("openChestTournament").has_value());
    profile()->addTournamentCurrency(10);
    layer->getChestButton()->activate();
    // A chest costs 5 tournament coins, so 5 of the 10 remain.
    EXPECT_EQ(profile()->getTournamentCurrency(), 5);
    EXPECT_EQ(profile()->getPendingCards().cards.size(), 4u);
    EXPECT_FALSE(layer->isIdle()) << "the reveal runs";
}

// The tournament's end while the chest's reveal is open rebuilds the screen only at a tick after the
// reveal has closed.
TEST_F(EventsLayerTest, TheTournamentsEndWaitsForTheChestsRevealToClose) {
    EventsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    int rebuilt = 0;
    // The callback only counts and rebuilds nothing. The ended tournament therefore stays in
    // place, and later ticks may report it again.
    layer->setRestartCallback([&rebuilt] { ++rebuilt; });
    profile()->addTournamentCurrency(10);
    layer->getChestButton()->activate();
    CardsLayer* reveal = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (!reveal) reveal = dynamic_cast<CardsLayer*>(child);
    }
    ASSERT_NE(reveal, nullptr);
    // The duration is in seconds and the clock in milliseconds, hence the factor 1000. The 5 extra
    // seconds bring timeLeft below zero.
    testsupport::moveClockAndStep((EventsData::TOURNAMENT_DURATION + 5) * 1000.0);
    ASSERT_LT(events()->timeLeft, 0);
    stepFrames(360);
    EXPECT_EQ(rebuilt, 0) << "the reveal runs";
    for (CardNode* node : reveal->getCardNodes()) {
        ASSERT_NE(reveal->infoOf(node), nullptr);
        reveal->infoOf(node)->button->activate();
        stepFrames(90);
    }
    EXPECT_EQ(rebuilt, 0) << "the reveal waits to be closed";
    reveal->close();
    // Covers both the closing of the reveal and the next tick, since the rebuild comes from a tick
    // and not from close itself.
    stepFrames(120);
    EXPECT_TRUE(layer->isIdle());
    EXPECT_GE(rebuilt, 1) << "a tick once the screen is idle again";
}

TEST_F(EventsLayerTest, ADifficultyWithoutLevelsStartsNoRunAndKeepsTheTicket) {
    EventsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const int tickets = events()->getAvailableTickets();
    // A run that cannot start must fail before the ticket is taken; otherwise the player would pay
    // for nothing.
    EXPECT_FALSE(layer->startRun("extreme"));
    EXPECT_EQ(events()->getAvailableTickets(), tickets);
}

TEST_F(EventsLayerTest, AFinishedTournamentShowsItsResultsThenItsPrizeCards) {
    EventsData::Tournament finished = events()->getTournament();
    for (EventsData::Player& player : finished.players) {
        // Bots are placed from ident + 2, so ident 0 comes second and place 1 is left to the
        // player.
        player.position = player.is_bot ? (player.ident + 2) : 1;
    }
    // Must not be 0: an entry whose prize has been taken reads back with timestamp 0, as checked
    // further down.
    finished.timestamp = 100;
    finished.has_been_played = true;
    // Stored before the screen is created, so that the screen finds an unclaimed prize when it
    // opens.
    DataManager::getInstance()->setValueMapForKey(EventsData::tournamentDataForPrizeKey(),
                                                  EventsData::valueMapFromTournament(finished));
    EventsLayer* layer = EventsLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->addAsModal(scene);
    stepFrames(40);
    EventsPrizeLayer* results = nullptr;
    for (engine::Node* child : layer->getChildren()) {
        if (!results) results = dynamic_cast<EventsPrizeLayer*>(child);
    }
    // The results may hang on the layer or on its content layer, so both are searched and the
    // first match is kept.
    for (engine::Node* child : layer->getContentLayer()->getChildren()) {
        if (!results) results = dynamic_cast<EventsPrizeLayer*>(child);
    }
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getKeeper()->getLastAnimation(3), "ZZZ CONVERSATION THUG LIFE INTRO");
    // True means the press was consumed, so it does not go on to whatever lies below, even though
    // the results stay open.
    EXPECT_TRUE(results->didTapAndroidBackButton()) << "taken, though too early to close";
    EXPECT_FALSE(results->isDismissing());
    stepFrames(120);
    ASSERT_TRUE(results->canDismiss());
    results->didTapAndroidBackButton();
    // The second press must not hand out the prize again; the card count at the end has to match
    // one prize for place 1.
    results->didTapAndroidBackButton();
    stepFrames(60);
    EXPECT_EQ(events()->loadTournamentForPrizes().timestamp, 0) << "the prize was taken";
    EXPECT_EQ(stringOf(lastEvent("endTournament"), "transactionType"), "REWARD");
    EXPECT_EQ(static_cast<int>(profile()->getPendingCards().cards.size()),
              static_cast<int>(EventsLayer::prizeCards(events()->getPrizeWithPosition(1)).size()));
}

}  // namespace
}  // namespace morvane
