/*
 * Plays one continuous session through the shop, the armory and the tournament, then restarts the
 * process and checks what was kept. Each stage feeds the next: the chest fills the inventory, the
 * armory equips a piece from it, and the credited points decide the place read after the restart.
 * Values compared across the restart are copied or retained in locals first, because the data
 * singletons are loaded again. The scene pointer is replaced midway, so layers made before the
 * restart must not be used after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "characters/CharacterData.h"
#include "characters/SpineCache.h"
#include "data/EventsData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "meta/ArmoryLayer.h"
#include "meta/CardNode.h"
#include "meta/CardsLayer.h"
#include "meta/EventsLayer.h"
#include "meta/EventsPrizeLayer.h"
#include "meta/ShopLayer.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/MetaFixture.h"
#include "tests/support/WallClock.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

constexpr Card::Id kHero = Card::CHARACTER_C1_01;

// One player's way through the meta screens with real taps where a player taps: the shop's gem chest
// bought and revealed card by card, a won armour piece equipped in the armory, a tournament entered
// (the run's points credited as its end credits them), and a relaunch after the tournament's end that
// keeps everything and hands out the prize of the final place.
class MetaSessionTest : public testsupport::MetaFixture {
protected:
    template <typename Screen>
    Screen* show(Screen* screen) {
        // A null from create() is passed through, so the caller's ASSERT_NE reports it instead of
        // a crash here.
        if (!screen) return nullptr;
        screen->addAsModal(scene);
        stepFrames(90);
        return screen;
    }
    // Searches the scene's direct children, so a null result doubles as proof that the reveal has
    // closed.
    CardsLayer* reveal() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<CardsLayer*>(child)) return layer;
        }
        return nullptr;
    }
    static void tapCard(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        // The centre is taken in the node's own space and converted to world space, so the tap
        // lands on it wherever its parents stand; a 100 by 60 node is tapped at its local (50,
        // 30).
        testsupport::tapAt(node->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height)));
    }
    // Runs at the start and again after the restart, so both halves go through the same load
    // order, balance first. The catalogue gets the medium tournament level that the test enters.
    static void reload() {
        morvane::GameData::getInstance()->load(metaBalance());
        Inventory::getInstance()->load();
        PlayerData::getInstance()->load();
        ShopData::getInstance()->load();
        testsupport::loadLevelCatalogue({{"TOURNAMENT_MODE", "medium", "1"}});
    }
};

TEST_F(MetaSessionTest, ShopArmoryTournamentAndARelaunchThatKeepsEverything) {
    reload();
    profile()->addBlueprint(kHero);
    profile()->upgradeCharacterLevel(kHero);
    hold(1000, 200);

    // The shop: the gem chest, its cards tapped one by one.
    ShopLayer* shop = show(ShopLayer::create());
    ASSERT_NE(shop, nullptr);
    shop->getTabButton(ShopLayer::CHESTS_TAB)->activate();
    shop->getChestButton(ShopData::ChestType::PREMIUM)->activate();
    ASSERT_TRUE(answerTop(Popup::BUY_CHEST));
    // The gem chest costs 40 of the 200 gems held.
    EXPECT_EQ(profile()->getHardCurrency(), 160);
    stepFrames(360);
    CardsLayer* cards = reveal();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->getCardNodes().size(), 5u);
    for (CardNode* node : cards->getCardNodes()) {
        tapCard(node);
        stepFrames(20);
    }
    stepFrames(180);
    EXPECT_TRUE(profile()->getPendingCards().cards.empty()) << "every card was granted";
    ASSERT_TRUE(cards->canClose());
    tapCard(cards->getContinueButton());
    stepFrames(60);
    EXPECT_EQ(reveal(), nullptr);
    shop->dismiss(true);
    stepFrames(60);

    // The armory: a swordman's piece from the bag onto the hero.
    Card* piece = nullptr;
    // The loop runs to the end, but the !piece test keeps the first match.
    for (Card* card : Inventory::getInstance()->getArmourCards(Inventory::UNSORTED)) {
        if (card->getClass() == Card::Class::SWORDMAN && !piece) piece = card;
    }
    // The bag may hold no swordman armour, so one is added and the armory stage does not depend on
    // what the chest gave.
    if (!piece) {
        piece = Card::createDefault(35);
        Inventory::getInstance()->addCard(piece);
    }
    // Holds a reference through the restart, so the piece's type and id can still be read after
    // the inventory is loaded again.
    engine::RefPtr<Card> equipped(piece);
    NavigationManager::getInstance()->setCharacter(kHero);
    ArmoryLayer* armory = show(ArmoryLayer::create());
    ASSERT_NE(armory, nullptr);
    armory->goToCharacterAndCategory(kHero, piece->getArmourType());
    // Stops at the last index at the latest, so the arrow is not pressed past the end: with 3
    // cards the index ends at 2 or earlier. The assertion below then decides whether the card
    // reached is the wanted one.
    while (armory->getIndex() + 1 < static_cast<int>(armory->getCardList().size()) &&
           armory->getCardList().at(static_cast<size_t>(armory->getIndex())) != piece) {
        armory->getRightArrow()->activate();
    }
    ASSERT_EQ(armory->getCard()->getCard(), piece);
    armory->getEquipButton()->activate();
    ASSERT_TRUE(answerTop(Popup::CHANGE_ARMOUR));
    EXPECT_EQ(profile()->getCharacterData(kHero)->getArmour(piece->getArmourType()), piece);
    armory->dismiss(true);
    stepFrames(60);

    // The tournament: entered at the medium difficulty, the run's points credited.
    EventsData* events = EventsData::getInstance();
    events->setNotFirstTime();
    EventsLayer* tournament = show(EventsLayer::create());
    ASSERT_NE(tournament, nullptr);
    const int tickets = events->getAvailableTickets();
    tournament->getRankUpButton()->activate();
    stepFrames(40);
    ASSERT_EQ(tournament->getDifficultyButtons().size(), 3u);
    // The first of the three buttons is the medium difficulty, as the worldId check below
    // confirms.
    tournament->getDifficultyButtons()[0]->activate();
    EXPECT_EQ(events->getAvailableTickets(), tickets - 1);
    EXPECT_EQ(NavigationManager::getInstance()->mode, LevelLoader::Info::TOURNAMENT_MODE);
    EXPECT_EQ(NavigationManager::getInstance()->worldId, "medium");
    EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);
    events->addPointsToPlayer(100000);
    // Balances are noted after the chest and the tournament entry, so they are the last ones
    // before the restart.
    const int coinsBefore = profile()->getMainCurrency();
    const int gemsBefore = profile()->getHardCurrency();

    // The tournament's time runs out while the game is away; the relaunch keeps everything.
    testsupport::moveClock((EventsData::TOURNAMENT_DURATION + 60) * 1000.0);
    testsupport::restartProcess();
    // Calls the UiTest set-up by name; the skeletons, data, scene and sheets are then brought back
    // one after the other below.
    UiTest::SetUp();
    for (const char* skeleton : {"spine_chests", "spine_shop"}) {
        ASSERT_TRUE(SpineCache::getInstance()->addSkeletonData(skeleton, ""));
    }
    reload();
    scene = testsupport::runUiScene({"texture_modal.plist", "texture_cards_01.plist", "texture_cloud.plist"});
    loadSheets({"texture_armory.plist", "texture_shop.plist", "texture_cardslayer.plist", "texture_events.plist",
                "texture_cards_02.plist", "texture_flags.plist"});
    Card* worn = profile()->getCharacterData(kHero)->getArmour(equipped->getArmourType());
    ASSERT_NE(worn, nullptr);
    // Compared by id and not by pointer, so the check holds even if loading builds new Card
    // objects.
    EXPECT_EQ(worn->getId(), equipped->getId()) << "the equipped piece survives the relaunch";
    EXPECT_EQ(profile()->getMainCurrency(), coinsBefore);
    EXPECT_EQ(profile()->getHardCurrency(), gemsBefore);
    const EventsData::Tournament finished = EventsData::getInstance()->loadTournamentForPrizes();
    // A timestamp above 0 marks a finished tournament whose prize is still due; the same call must
    // give 0 once the prize is handed out.
    ASSERT_GT(finished.timestamp, 0) << "the finished tournament waits for its prize";
    EXPECT_EQ(EventsPrizeLayer::finalPosition(finished), 1) << "the standings";

    EventsLayer* after = EventsLayer::create();
    ASSERT_NE(after, nullptr);
    after->addAsModal(scene);
    stepFrames(300);
    testsupport::tapAt(engine::Vec2(512, 384));
    stepFrames(60);
    EXPECT_EQ(EventsData::getInstance()->loadTournamentForPrizes().timestamp, 0);
    EXPECT_FALSE(profile()->getPendingCards().cards.empty()) << "the prize cards are on the reveal";
    // Scans the collected log for failed lookups. ADD_FAILURE does not stop the loop, so each
    // offending line is listed.
    for (const std::string& line : log.lines()) {
        if (line.find("not found") != std::string::npos) ADD_FAILURE() << line;
    }
}

}  // namespace
}  // namespace morvane
