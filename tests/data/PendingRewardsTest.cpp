/*
 * Exercises the records that wait in the data store until a screen shows them: reward cards,
 * trophies, level-up animations and challenge notices. The tests write through the PlayerData
 * singleton or put a raw record under its key, then read back, often after a simulated restart.
 * The fixture loads the balance tables, the inventory and the profile before a test and again
 * after a restart, so values read then have come from the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TestEnvironment.h"

using morvane::Card;
using morvane::DataManager;
using morvane::PlayerData;

namespace {

class PendingRewardsTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    static void start() {
        testsupport::loadProfileBalance();
        morvane::Inventory::getInstance()->load();
        PlayerData::getInstance()->load();
    }
    // Restarting alone is not enough: the holders are loaded again through start() before a test
    // may use them.
    static void restart() {
        testsupport::restartProcess();
        start();
    }
    static PlayerData* profile() { return PlayerData::getInstance(); }

    // Keeps the order of the cards, so comparisons against the result check order and duplicates
    // as well as content.
    static std::vector<Card::Id> ids(const PlayerData::PendingCards& pending) {
        std::vector<Card::Id> found;
        for (Card* card : pending.cards) found.push_back(card->getId());
        return found;
    }
};

TEST_F(PendingRewardsTest, NothingPendingAtFirst) {
    const PlayerData::PendingCards pending = profile()->getPendingCards();
    EXPECT_TRUE(pending.cards.empty());
    EXPECT_FALSE(pending.keepVectorSize);
    EXPECT_FALSE(pending.allFree);
    EXPECT_EQ(pending.mode, "");
    EXPECT_EQ(pending.levelState, 0);
    EXPECT_FALSE(pending.hasContinued);
    // An empty trophy record reads as the pair NONE and 0, and an empty level-up queue reads as
    // -1.
    EXPECT_EQ(profile()->getPendingTrophy(), std::make_pair(Card::NONE, 0));
    EXPECT_EQ(profile()->nextAnimateGlobalLevel(), -1);
}

TEST_F(PendingRewardsTest, PendingCardsSurviveARestartWithTheirValues) {
    Card* coins = Card::createDefault(Card::MAIN_CURRENCY);
    // A coin card made afresh gets a value from 400 to 600, so reading 4 after the restart shows
    // that the stored value was restored and not drawn again.
    coins->setValue(4);
    Card* gems = Card::createDefault(Card::HARD_CURRENCY);
    gems->setValue(4);
    profile()->setPendingCards({Card::createDefault(21), coins, gems}, true, false, "1", "2", "3", 2, true);
    restart();

    const PlayerData::PendingCards pending = profile()->getPendingCards();
    EXPECT_EQ(ids(pending), (std::vector<Card::Id>{21, Card::MAIN_CURRENCY, Card::HARD_CURRENCY}));
    EXPECT_EQ(pending.cards[1]->getValue(), 4);
    EXPECT_EQ(pending.cards[2]->getValue(), 4);
    EXPECT_TRUE(pending.keepVectorSize);
    EXPECT_FALSE(pending.allFree);
    // Joining the three texts checks them in one go: "1", "2" and "3" must come back in their own
    // fields to give "123".
    EXPECT_EQ(pending.mode + pending.world + pending.level, "123");
    EXPECT_EQ(pending.levelState, 2);
    EXPECT_TRUE(pending.hasContinued);
}

TEST_F(PendingRewardsTest, EmptyCardListKeepsTheFlagsAndStrings) {
    profile()->setPendingCards({}, false, true, "2", "1", "4", 1, false);
    const engine::ValueMap stored = DataManager::getInstance()->getValueMapForKey(PlayerData::pendingCardsKey());
    // An empty list must still be stored as a vector, so the record keeps its shape and its flags
    // remain readable.
    ASSERT_TRUE(stored.contains("cards"));
    EXPECT_EQ(stored.at("cards").getType(), engine::Value::Type::VECTOR);
    const PlayerData::PendingCards pending = profile()->getPendingCards();
    EXPECT_TRUE(pending.cards.empty());
    EXPECT_TRUE(pending.allFree);
    EXPECT_EQ(pending.world, "1");
    EXPECT_EQ(pending.levelState, 1);
}

// The record holds cards in two lists and has no entry for the level state or for continuing, so
// those two must fall back to 0 and false.
TEST_F(PendingRewardsTest, OlderRecordWithCardIdsIsStillRead) {
    const engine::ValueMap older = {
        {"card_ids", engine::ValueVector{"CHARACTER_C1_02", "MAIN_CURRENCY", "NOT_A_CARD"}},
        {"cards", engine::ValueVector{engine::ValueMap{{"id", "MATERIAL_SHARED_01"}, {"value", 0}}}},
        {"keep_vector_size", false},
        {"all_free", true},
        {"mode", "1"},
        {"world", "1"},
        {"level", "2"},
    };
    DataManager::getInstance()->setValueMapForKey(PlayerData::pendingCardsKey(), older);
    const PlayerData::PendingCards pending = profile()->getPendingCards();
    // Ids of "card_ids" come first; a text that is no card reads as the first hero.
    EXPECT_EQ(ids(pending), (std::vector<Card::Id>{4, Card::MAIN_CURRENCY, 3, Card::MATERIAL_SHARED_01}));
    EXPECT_GE(pending.cards[1]->getValue(), 400);  // a coin card made afresh takes a new value
    EXPECT_LE(pending.cards[1]->getValue(), 600);
    EXPECT_EQ(pending.cards[0]->getValue(), 0);
    EXPECT_EQ(pending.levelState, 0);
    EXPECT_FALSE(pending.hasContinued);
    EXPECT_TRUE(pending.allFree);
}

TEST_F(PendingRewardsTest, EveryPendingCardComesBackAsItself) {
    // The shared materials 143 to 151 have no text form of their own; they are saved by save id.
    engine::RefVector<Card*> cards;
    std::vector<Card::Id> expected;
    // Takes the first, a middle and the last id of the range 143 to 151, the id just below it, and
    // a hero and an armour card for comparison.
    for (Card::Id id : {Card::Id{142}, Card::Id{143}, Card::Id{147}, Card::Id{151}, Card::Id{4}, Card::Id{21}}) {
        cards.pushBack(Card::createDefault(id));
        expected.push_back(id);
    }
    profile()->setPendingCards(cards, false, false, "1", "1", "1", 0, false);
    restart();
    EXPECT_EQ(ids(profile()->getPendingCards()), expected);
    // A card restored under the right id could still be built as the wrong kind, so the type is
    // checked against the id too.
    for (Card* card : profile()->getPendingCards().cards) {
        EXPECT_EQ(card->getType(), Card::typeWithId(card->getId())) << card->getId();
    }
}

// Both lists mix the two ways of writing an id. The result is 144 and 4 from "card_ids", followed
// by 150 and the shared material from "cards".
TEST_F(PendingRewardsTest, SaveIdsAndTextFormsAreBothRead) {
    const engine::ValueMap stored = {
        {"card_ids", engine::ValueVector{"MATERIAL_144", "CHARACTER_C1_02"}},
        {"cards", engine::ValueVector{engine::ValueMap{{"id", "MATERIAL_150"}, {"value", 0}},
                                      engine::ValueMap{{"id", "MATERIAL_SHARED_01"}, {"value", 0}}}},
        {"keep_vector_size", false},
        {"all_free", false},
        {"mode", "1"},
        {"world", "1"},
        {"level", "1"},
    };
    DataManager::getInstance()->setValueMapForKey(PlayerData::pendingCardsKey(), stored);
    EXPECT_EQ(ids(profile()->getPendingCards()), (std::vector<Card::Id>{144, 4, 150, Card::MATERIAL_SHARED_01}));
}

TEST_F(PendingRewardsTest, PendingTrophyIsSetAndCleared) {
    profile()->setPendingTrophy(6, Card::Rarity::LEGENDARY);
    restart();
    // The rarity comes back as a plain number, and LEGENDARY reads as 4.
    EXPECT_EQ(profile()->getPendingTrophy(), std::make_pair(Card::Id{6}, 4));
    // Setting NONE clears the record; there is no separate call for it here.
    profile()->setPendingTrophy(Card::NONE, Card::Rarity::NONE);
    EXPECT_EQ(profile()->getPendingTrophy(), std::make_pair(Card::NONE, 0));
}

TEST_F(PendingRewardsTest, TrophiesOfScreensRunningAtOnceWaitInLineAcrossARestart) {
    using Trophies = std::vector<std::pair<Card::Id, int>>;
    profile()->addPendingTrophy(6, Card::Rarity::COMMON);
    profile()->addPendingTrophy(6, Card::Rarity::RARE);
    // The same hero and rarity is already waiting, so this third call adds nothing and the line
    // stays at two entries.
    profile()->addPendingTrophy(6, Card::Rarity::COMMON);
    restart();
    EXPECT_EQ(profile()->getPendingTrophies(), (Trophies{{6, 1}, {6, 2}}));
    profile()->removePendingTrophy(6, Card::Rarity::COMMON);
    EXPECT_EQ(profile()->getPendingTrophy(), std::make_pair(Card::Id{6}, 2)) << "the next one comes first";
    // No EPIC trophy is waiting, so this removal must leave the RARE one in place for the next
    // call.
    profile()->removePendingTrophy(6, Card::Rarity::EPIC);
    profile()->removePendingTrophy(6, Card::Rarity::RARE);
    EXPECT_TRUE(profile()->getPendingTrophies().empty());
    EXPECT_EQ(profile()->getPendingTrophy(), std::make_pair(Card::NONE, 0));
}

TEST_F(PendingRewardsTest, LevelUpQueuePopsInOrder) {
    // Writes the queue straight into the store, which avoids having to earn the experience for
    // levels 3 and 4.
    DataManager::getInstance()->setValueMapForKey(PlayerData::animationLevelKey(),
                                                  {{"VECTOR", engine::ValueVector{3, 4}}});
    EXPECT_EQ(profile()->nextAnimateGlobalLevel(), 3);
    profile()->removeAnimateGlobalLevel();
    EXPECT_EQ(profile()->nextAnimateGlobalLevel(), 4);
    profile()->removeAnimateGlobalLevel();
    EXPECT_EQ(profile()->nextAnimateGlobalLevel(), -1);
    // Removing from an empty queue must do no harm, and the next read still gives -1.
    profile()->removeAnimateGlobalLevel();
    EXPECT_EQ(profile()->nextAnimateGlobalLevel(), -1);
}

TEST_F(PendingRewardsTest, ChallengeNoticeIsDueForUnlockedHeroesOnly) {
    // A stored false means that the notice has not been used. Hero 4 is still locked, so it does
    // not count yet.
    DataManager::getInstance()->setBoolForKey(PlayerData::challengeNotificatorKey(profile()->getCharacterData(4)),
                                              false);
    EXPECT_FALSE(profile()->canShowChallengeNotificator());  // nobody unlocked

    // One blueprint is enough for the first upgrade, which unlocks the hero.
    profile()->addBlueprint(3);
    profile()->upgradeCharacterLevel(3);
    EXPECT_TRUE(profile()->canShowChallengeNotificator());
    // Marks the notice as used for hero 3, which is unlocked. The check on hero 4 below shows that
    // a locked hero keeps its notice for later.
    profile()->setChallengeNotificatorAsUsed();
    EXPECT_FALSE(profile()->canShowChallengeNotificator());
    EXPECT_FALSE(DataManager::getInstance()->getBoolForKey(
        PlayerData::challengeNotificatorKey(profile()->getCharacterData(4)), false));

    profile()->addBlueprint(4);
    profile()->upgradeCharacterLevel(4);
    restart();
    // Hero 3 has used its notice, so the one now due belongs to hero 4, which was unlocked after
    // the marking.
    EXPECT_TRUE(profile()->canShowChallengeNotificator());
    EXPECT_EQ(PlayerData::challengeNotificatorKey(profile()->getCharacterData(4)),
              "PLAYERDATA_CHALLENGE_NOTIFICATOR_CHARACTER_C1_02");
}

TEST_F(PendingRewardsTest, ChallengeFirstTimeUntilCleared) {
    EXPECT_TRUE(profile()->isChallengeFirstTime());
    profile()->setChallengeNotFirstTime();
    // The cleared flag must be stored, since a fresh load would otherwise report a first time
    // again.
    restart();
    EXPECT_FALSE(profile()->isChallengeFirstTime());
}

}  // namespace
