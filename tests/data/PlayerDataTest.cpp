/*
 * Drives the player profile through its public calls and checks currencies, experience, heroes,
 * armour, cloud sections and observers. PlayerData, Inventory and DataManager are singletons that
 * share one store: a change to the profile is saved and then reported to the observers. The
 * fixture loads balance tables, inventory and profile in that order, and restart() repeats this
 * after a simulated new process to show what was really stored. Other tests make the store refuse
 * a write, or pass in a bad cloud section, and expect the old state to stay whole.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/base/RefPtr.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/RefusedStoreWrites.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WallClock.h"

using morvane::Card;
using morvane::CharacterData;
using morvane::DataManager;
using morvane::Inventory;
using morvane::PlayerData;
using namespace testsupport;

namespace {

const std::vector<Card::Id> PLAYABLE = {3, 4, 6, 7, 9, 10, 11};

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // Builds the balance tables and the data holders as the first scene does.
    void start(const std::vector<int>& levelXP = {100, 200, 300, 400}) {
        testsupport::loadProfileBalance(levelXP);
        Inventory::getInstance()->load();
        PlayerData::getInstance()->load();
    }

    // The experience table is not carried over: a test that began with its own table has to pass
    // it again, or the default of four levels is loaded.
    void restart(const std::vector<int>& levelXP = {100, 200, 300, 400}) {
        testsupport::restartProcess();
        start(levelXP);
    }

    // Fetches the singleton on each call, so the helpers keep no pointer of their own across a
    // restart.
    static PlayerData* profile() { return PlayerData::getInstance(); }
    static CharacterData* hero(Card::Id id) { return profile()->getCharacterData(id); }
    // Counts cards of level 1, which is enough for materials here.
    static int materials(Card::Id id) { return Inventory::getInstance()->numCards(id, 1); }
    // Makes a new card for each unit, so the inventory receives separate objects.
    static void giveMaterials(Card::Id id, int count) {
        for (int i = 0; i < count; ++i) Inventory::getInstance()->addCard(Card::createDefault(id));
    }
    // Builds the card from a dictionary, which allows a chosen level. The card belongs to no hero
    // and is not in the inventory.
    static Card* armourCard(Card::Id id, int level) {
        return Card::create({{"id", Card::getDictionaryId(id)}, {"level", level}});
    }
};

TEST_F(PlayerDataTest, FreshProfileHasTheDefaults) {
    EXPECT_EQ(profile()->getMainCurrency(), 1000);
    EXPECT_EQ(profile()->getHardCurrency(), 50);
    EXPECT_EQ(profile()->getTournamentCurrency(), 0);
    EXPECT_EQ(profile()->getXP(), 0);
    EXPECT_EQ(profile()->getGlobalLevel(), 1);
    EXPECT_FLOAT_EQ(profile()->getGlobalLevelPercent(), 0.0f);
    EXPECT_FALSE(profile()->isMaxGlobalLevelReached());
    ASSERT_EQ(profile()->getAllCharactersData().size(), PLAYABLE.size());
    for (Card::Id id : PLAYABLE) {
        ASSERT_NE(hero(id), nullptr) << id;
        EXPECT_FALSE(hero(id)->isUnlocked()) << id;
        EXPECT_EQ(profile()->getBlueprints(id), 0) << id;
    }
    // These three have character data and can be looked up by id, yet they are not in the list of
    // playable heroes above. Id 5 has no data at all.
    for (Card::Id id : {15, 16, 17}) {
        ASSERT_NE(hero(id), nullptr) << id;
        EXPECT_EQ(hero(id)->getLevel(), 1) << id;
    }
    EXPECT_EQ(hero(5), nullptr);
}

TEST_F(PlayerDataTest, ASaveTheStoreRefusesStoresNothingAndKeepsTheSaveTime) {
    // Moving the clock before and after the first save gives the later save a different time, so
    // an unwanted update of the timestamp would show.
    moveClock(MINUTE);
    ASSERT_TRUE(profile()->save());
    const double savedAt = DataManager::getInstance()->getLocalSaveTimestamp();
    ASSERT_GT(savedAt, 0);
    moveClock(MINUTE);
    {
        // The disk fills up when the heroes' records come, after the currencies.
        testsupport::RefusedStoreWrites full(PlayerData::charactersDataKey());
        // These changes stay in memory: the adds try to save too, but the store refuses. They are
        // made before the log capture starts, so their messages are not counted.
        profile()->addMainCurrency(500);
        profile()->addHardCurrency(7);
        testsupport::LogCapture log;
        EXPECT_FALSE(profile()->save());
        EXPECT_FALSE(profile()->didUpdate());
        // Two lines, for save() and didUpdate(), as both were refused while the capture was
        // running.
        EXPECT_EQ(log.count("KeyValueStore"), 2u);
    }
    EXPECT_EQ(DataManager::getInstance()->getLocalSaveTimestamp(), savedAt) << "the cloud check trusts this time";
    restart();
    // The currencies are written before the refused key, so reading the defaults here shows that
    // the part already written did not stay in the store.
    EXPECT_EQ(profile()->getMainCurrency(), PlayerData::DEFAULT_MAIN_CURRENCY);
    EXPECT_EQ(profile()->getHardCurrency(), PlayerData::DEFAULT_HARD_CURRENCY);

    profile()->addMainCurrency(500);
    EXPECT_TRUE(profile()->save());
    // The clock has moved on by a minute since the first save, so a save that succeeds must give a
    // greater time.
    EXPECT_GT(DataManager::getInstance()->getLocalSaveTimestamp(), savedAt);
    restart();
    EXPECT_EQ(profile()->getMainCurrency(), PlayerData::DEFAULT_MAIN_CURRENCY + 500);
}

TEST_F(PlayerDataTest, AnInventorySaveTheStoreRefusesStoresNothing) {
    giveMaterials(Card::MATERIAL_SHARED_01, 2);
    // Taken after two materials were stored, so both the time and the count of 2 describe the last
    // good save.
    const double savedAt = DataManager::getInstance()->getLocalSaveTimestamp();
    moveClock(MINUTE);
    {
        testsupport::RefusedStoreWrites full(Inventory::armourCardsKey());
        giveMaterials(Card::MATERIAL_SHARED_01, 3);
        EXPECT_FALSE(Inventory::getInstance()->saveInventory());
    }
    EXPECT_EQ(DataManager::getInstance()->getLocalSaveTimestamp(), savedAt);
    restart();
    // Five were held in memory, but the three added during the refusal are gone after the restart.
    EXPECT_EQ(materials(Card::MATERIAL_SHARED_01), 2);
}

TEST_F(PlayerDataTest, CurrenciesStopAtTheirCapsAndAtZero) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<int()> read;
        int expected;
    };
    // Cases start from 1000 coins, 50 gems and 0 tournament coins. Adding 999999 coins would give
    // 1000999 and is cut to 999999; spending 5000 of 1000 stops at 0. The large gem gain makes
    // 2000000050, which still fits a 32-bit int before it is cut.
    const std::vector<Case> cases = {
        {"coins over the cap", [] { profile()->addMainCurrency(999999); }, [] { return profile()->getMainCurrency(); },
         999999},
        {"coins spent", [] { profile()->useMainCurrency(300); }, [] { return profile()->getMainCurrency(); }, 700},
        {"coins overspent", [] { profile()->useMainCurrency(5000); }, [] { return profile()->getMainCurrency(); }, 0},
        {"gems added", [] { profile()->addHardCurrency(10); }, [] { return profile()->getHardCurrency(); }, 60},
        {"gems overspent", [] { profile()->useHardCurrency(80); }, [] { return profile()->getHardCurrency(); }, 0},
        {"gems over the cap", [] { profile()->addHardCurrency(2000000000); },
         [] { return profile()->getHardCurrency(); }, 999999},
        {"tournament coins over the cap", [] { profile()->addTournamentCurrency(500); },
         [] { return profile()->getTournamentCurrency(); }, 99},
        {"tournament coins overspent", [] { profile()->useTournamentCurrency(1); },
         [] { return profile()->getTournamentCurrency(); }, 0},
    };
    for (const Case& c : cases) {
        profile()->erase();
        // erase() leaves the tournament coins alone, so their key is deleted by hand and load()
        // reads the profile anew. Without this the coins of one case would leak into the next.
        DataManager::getInstance()->deleteValueForKey(PlayerData::tournamentCurrencyKey());
        profile()->load();
        c.change();
        EXPECT_EQ(c.read(), c.expected) << c.name;
        // The second read shows that the limited value was stored, and not merely limited when
        // read.
        restart();
        EXPECT_EQ(c.read(), c.expected) << c.name << " after a restart";
    }
}

TEST_F(PlayerDataTest, FormattedCurrencies) {
    // Brings the 50 starting gems to 99999, the largest amount written out in full. One more gem
    // switches the text to "+99999", although the amount itself goes on rising.
    profile()->addHardCurrency(99999 - 50);
    EXPECT_EQ(profile()->getFormatedHardCurrency(), "99999");
    profile()->addHardCurrency(1);
    EXPECT_EQ(profile()->getFormatedHardCurrency(), "+99999");
    EXPECT_EQ(profile()->getFormatedMainCurrency(), "1000");
    EXPECT_EQ(profile()->getFormatedTournamentCurrency(), "0");
}

// With costs of 100 and 200, level 2 is the last one and begins at 100. A gain stops counting once
// that level is reached, so 100 and then 30 stays at 100. From 50 a gain of 400 is still taken
// whole, giving 450, and the percentage is held at 100.
TEST_F(PlayerDataTest, ExperienceCurveOfTwoLevels) {
    struct Case {
        std::vector<int> gains;
        int xp;
        int level;
        float percent;
        bool maxReached;
    };
    const std::vector<Case> cases = {
        {{}, 0, 1, 0.0f, false},           {{50}, 50, 1, 50.0f, false}, {{100}, 100, 2, 0.0f, true},
        {{100, 30}, 100, 2, 0.0f, true},  // the last level is reached: experience stops
        {{50, 400}, 450, 2, 100.0f, true},
    };
    for (const Case& c : cases) {
        restart({100, 200});
        // The restart keeps what the previous case stored, so the experience has to be erased
        // before the gains are added.
        profile()->erase();
        for (int gain : c.gains) profile()->addXP(gain);
        EXPECT_EQ(profile()->getXP(), c.xp) << c.xp;
        EXPECT_EQ(profile()->getGlobalLevel(), c.level) << c.xp;
        EXPECT_FLOAT_EQ(profile()->getGlobalLevelPercent(), c.percent) << c.xp;
        EXPECT_EQ(profile()->isMaxGlobalLevelReached(), c.maxReached) << c.xp;
    }
}

TEST_F(PlayerDataTest, GainOverTwoLevelsQueuesBothOnce) {
    profile()->addXP(350);  // levels need 100, 200, 300: 350 is inside level 3
    EXPECT_EQ(profile()->getGlobalLevel(), 3);
    restart();
    EXPECT_EQ(profile()->nextAnimateGlobalLevel(), 2);

    // A cloud section that lowers the experience, then a new gain: level 2 is already queued.
    engine::ValueMap section = profile()->getCloudDictionary();
    section[PlayerData::xpKey()] = 0;
    profile()->loadCloudDictionary(section);
    EXPECT_EQ(profile()->getGlobalLevel(), 1);
    // Passes 100 and reaches level 2 a second time. The queue still holds 2 and 3 from the first
    // gain and must not take another 2.
    profile()->addXP(150);
    EXPECT_EQ(profile()->getGlobalLevel(), 2);

    std::vector<int> queued;
    // Reads the head and then removes it until -1 marks the empty queue. Reading does not take an
    // entry out, so the loop would not end without the removal.
    for (int level = profile()->nextAnimateGlobalLevel(); level != -1; level = profile()->nextAnimateGlobalLevel()) {
        queued.push_back(level);
        profile()->removeAnimateGlobalLevel();
    }
    EXPECT_EQ(queued, (std::vector<int>{2, 3}));
    profile()->removeAnimateGlobalLevel();
    EXPECT_EQ(profile()->nextAnimateGlobalLevel(), -1);
}

// The three steps cost 1, 2 and 3 blueprints. The info reports what is left to spend, while
// getBlueprints() keeps the total collected: after the last step it still gives 6. A next
// requirement of -1 means that there is no further level.
TEST_F(PlayerDataTest, BlueprintsUnlockAndLevelAHero) {
    EXPECT_FALSE(profile()->canUpgradeCharacter(3));
    profile()->addBlueprint(3);
    PlayerData::CharacterUpgradeInfo info = profile()->getCharacterUpgradeInfo(3);
    EXPECT_FALSE(info.isMaxLevel);
    EXPECT_EQ(info.available, 1);
    EXPECT_EQ(info.nextRequirement, 1);

    profile()->upgradeCharacterLevel(3);
    EXPECT_TRUE(hero(3)->isUnlocked());
    info = profile()->getCharacterUpgradeInfo(3);
    EXPECT_EQ(info.available, 0);
    EXPECT_EQ(info.nextRequirement, 2);
    profile()->upgradeCharacterLevel(3);  // not enough blueprints: nothing
    EXPECT_EQ(hero(3)->getLevel(), 1);

    // Five more leave 5 to spend, which the next two upgrades use up as 2 and 3.
    for (int i = 0; i < 5; ++i) profile()->addBlueprint(3);
    profile()->upgradeCharacterLevel(3);
    profile()->upgradeCharacterLevel(3);
    info = profile()->getCharacterUpgradeInfo(3);
    EXPECT_TRUE(info.isMaxLevel);
    EXPECT_EQ(info.nextRequirement, -1);
    restart();
    EXPECT_EQ(hero(3)->getLevel(), 3);
    EXPECT_EQ(profile()->getBlueprints(3), 6);
}

// The return value is the coins paid instead of a blueprint, so 0 means that the blueprint was
// kept. The hero counts as complete at six collected blueprints, although no upgrade was made
// here.
TEST_F(PlayerDataTest, BlueprintOfAMaxedHeroGivesCoins) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(profile()->addBlueprint(3), 0);
    EXPECT_TRUE(testsupport::analyticsEvents("heroMaxed").empty());
    EXPECT_EQ(profile()->addBlueprint(3), 0);  // the sixth completes the hero
    const auto maxed = testsupport::analyticsEvents("heroMaxed");
    ASSERT_EQ(maxed.size(), 1u);
    EXPECT_EQ(testsupport::textParameter(maxed[0], "heroMaxedName"), "senji");

    EXPECT_EQ(profile()->getMainCurrencyCompensation(3), 15);  // a tenth of 155, truncated
    EXPECT_EQ(profile()->addBlueprint(3), 15);
    EXPECT_EQ(profile()->getBlueprints(3), 6);
    // The seventh blueprint adds 15 coins to the starting 1000, and the blueprint count stays at
    // 6.
    EXPECT_EQ(profile()->getMainCurrency(), 1015);
}

TEST_F(PlayerDataTest, CardsAreRoutedByKind) {
    profile()->addCard(Card::createDefault(4));
    EXPECT_EQ(profile()->getBlueprints(4), 1);

    profile()->addCard(Card::createDefault(Card::MATERIAL_SHARED_01));
    EXPECT_EQ(materials(Card::MATERIAL_SHARED_01), 1);
    // The reference is held by the test, so the card stays alive whatever the routing does with
    // it.
    engine::RefPtr<Card> armour = Card::createDefault(21);
    profile()->addCard(armour.get());
    EXPECT_EQ(Inventory::getInstance()->numCards(21, 1), 1);

    const struct {
        Card::Id id;
        int value;
        std::function<int()> read;
        int expected;
    } currencies[] = {
        {Card::MAIN_CURRENCY, 500, [] { return profile()->getMainCurrency(); }, 1500},
        {Card::HARD_CURRENCY, 4, [] { return profile()->getHardCurrency(); }, 54},
        {Card::TOURNAMENT_CURRENCY, 7, [] { return profile()->getTournamentCurrency(); }, 7},
    };
    for (const auto& c : currencies) {
        Card* card = Card::createDefault(c.id);
        card->setValue(c.value);
        // A currency card adds its value to the matching balance, so coins go from 1000 to 1500.
        // It returns 0, as there is no blueprint to compensate.
        EXPECT_EQ(profile()->addCard(card), 0);
        EXPECT_EQ(c.read(), c.expected) << c.id;
    }
    // Comparing whole sections catches a change in whatever field of the profile the unknown card
    // might have touched.
    const engine::ValueMap before = profile()->getCloudDictionary();
    profile()->addCard(Card::createDefault(Card::UNKNOWN_ARMOUR));
    EXPECT_EQ(profile()->getCloudDictionary(), before);
}

TEST_F(PlayerDataTest, HeroesComeByTopStrengthWithTiesById) {
    std::vector<Card::Id> order;
    for (CharacterData* model : profile()->getAllCharactersData()) order.push_back(model->getId());
    // Hero 10 stands before 9, so strength decides first and the id serves for equal strengths.
    EXPECT_EQ(order, (std::vector<Card::Id>{7, 4, 6, 3, 10, 9, 11}));
}

TEST_F(PlayerDataTest, EquippingAWornCardSwapsThePieces) {
    // Both pieces are held here because they change owners below, and the checks compare the very
    // same objects.
    engine::RefPtr<Card> weaponOf3 = hero(3)->getArmour(Card::ArmourType::WEAPON);
    engine::RefPtr<Card> weaponOf4 = hero(4)->getArmour(Card::ArmourType::WEAPON);
    ASSERT_TRUE(weaponOf3 && weaponOf4);
    EXPECT_EQ(profile()->getCharacterUsingArmour(weaponOf4.get()), 4);

    profile()->changeArmour(3, weaponOf4.get());
    EXPECT_EQ(hero(3)->getArmour(Card::ArmourType::WEAPON), weaponOf4.get());
    EXPECT_EQ(hero(4)->getArmour(Card::ArmourType::WEAPON), weaponOf3.get());
    // The pieces go straight from hero to hero; a swap that also left a copy in the inventory
    // would duplicate armour.
    EXPECT_TRUE(Inventory::getInstance()->getArmourCards(0).empty());
    EXPECT_EQ(profile()->getCharacterUsingArmour(weaponOf3.get()), 4);
}

TEST_F(PlayerDataTest, EquippingFromTheInventory) {
    // An empty slot: the card leaves the inventory and nothing comes back.
    engine::RefPtr<Card> helmet = Card::createDefault(35);
    Inventory::getInstance()->addCard(helmet.get());
    profile()->changeArmour(3, helmet.get());
    EXPECT_EQ(hero(3)->getArmour(Card::ArmourType::HELMET), helmet.get());
    EXPECT_TRUE(Inventory::getInstance()->getArmourCards(0).empty());

    // A worn slot: the old piece goes to the inventory.
    engine::RefPtr<Card> oldWeapon = hero(3)->getArmour(Card::ArmourType::WEAPON);
    engine::RefPtr<Card> newWeapon = Card::createDefault(21);
    Inventory::getInstance()->addCard(newWeapon.get());
    profile()->changeArmour(3, newWeapon.get());
    EXPECT_EQ(hero(3)->getArmour(Card::ArmourType::WEAPON), newWeapon.get());
    // The worn piece must come back as the same object, and the new weapon must have left, so the
    // inventory holds exactly one armour card.
    const auto bag = Inventory::getInstance()->getArmourCards(0);
    ASSERT_EQ(bag.size(), 1u);
    EXPECT_EQ(bag[0], oldWeapon.get());

    // The cards are rebuilt from the store after this, so the checks turn from object identity to
    // ids. Weapon 20, the replaced one, must still be in the inventory.
    restart();
    EXPECT_EQ(hero(3)->getArmour(Card::ArmourType::WEAPON)->getId(), 21);
    EXPECT_EQ(hero(3)->getArmour(Card::ArmourType::HELMET)->getId(), 35);
    EXPECT_EQ(Inventory::getInstance()->numCards(20, 1), 1);
}

// Unlike changeArmour(), which returns a replaced piece to the inventory, removal discards the
// piece.
TEST_F(PlayerDataTest, RemovingArmourKeepsItOutOfTheInventory) {
    profile()->removeArmour(3, Card::ArmourType::WEAPON);
    EXPECT_EQ(hero(3)->getArmour(Card::ArmourType::WEAPON), nullptr);
    EXPECT_TRUE(Inventory::getInstance()->getArmourCards(0).empty());
}

TEST_F(PlayerDataTest, UpgradingArmourWithinAndAcrossATier) {
    engine::RefPtr<Card> weapon = hero(3)->getArmour(Card::ArmourType::WEAPON);  // id 20, two levels
    // The two upgrades cost 2 and 3 of this material, so five are used up exactly: 5, then 3, then
    // 0.
    giveMaterials(152, 5);

    PlayerData::TierChange change = profile()->upgradeCardLevel(weapon.get());
    EXPECT_FALSE(change.changes);
    EXPECT_EQ(weapon->getId(), 20);
    EXPECT_EQ(weapon->getLevel(), 2);
    EXPECT_EQ(materials(152), 3);

    // Asks in advance without changing the card: at level 2, the last of this tier, the next
    // upgrade moves to a new id.
    change = profile()->willChangeTier(weapon.get());
    EXPECT_TRUE(change.changes);
    change = profile()->upgradeCardLevel(weapon.get());
    EXPECT_TRUE(change.changes);
    EXPECT_EQ(change.current, 20);
    EXPECT_EQ(change.next, 21);
    // The same card object is changed in place, from id 20 level 2 to id 21 level 1, so the hero's
    // slot needs no update.
    EXPECT_EQ(weapon->getId(), 21);
    EXPECT_EQ(weapon->getLevel(), 1);
    EXPECT_EQ(materials(152), 0);

    restart();
    EXPECT_EQ(hero(3)->getArmour(Card::ArmourType::WEAPON)->getId(), 21);
}

TEST_F(PlayerDataTest, ArmourUpgradesThatCannotHappenSpendNothing) {
    testsupport::LogCapture log;
    // Without the materials.
    engine::RefPtr<Card> weapon = hero(3)->getArmour(Card::ArmourType::WEAPON);
    EXPECT_FALSE(profile()->upgradeCardLevel(weapon.get()).changes);
    EXPECT_EQ(weapon->getLevel(), 1);

    // The top tier at its last level would become another slot's first tier.
    engine::RefPtr<Card> topTier = armourCard(24, 1);
    // The material is supplied so that the refusal can come from the tier limit and not from a
    // lack of material.
    giveMaterials(156, 1);
    EXPECT_FALSE(profile()->willChangeTier(topTier.get()).changes);
    EXPECT_FALSE(profile()->upgradeCardLevel(topTier.get()).changes);
    EXPECT_EQ(topTier->getId(), 24);
    EXPECT_EQ(materials(156), 1);
    // One line for each refused upgrade; asking willChangeTier() adds none.
    EXPECT_EQ(log.count("armour upgrade refused"), 2u);
}

// Coins, experience, blueprints, unlocked heroes, pending cards and the used notice go back to
// their starting state. Tournament coins, the queue of level-up animations and the first-time flag
// stay.
TEST_F(PlayerDataTest, EraseRestoresTheDefaultsAndKeepsWhatSurvives) {
    profile()->addMainCurrency(500);
    profile()->addTournamentCurrency(9);
    profile()->addXP(150);
    profile()->addBlueprint(3);
    profile()->upgradeCharacterLevel(3);
    profile()->setPendingCards({Card::createDefault(4)}, false, false, "1", "1", "1", 2, false);
    profile()->setChallengeNotificatorAsUsed();
    profile()->setChallengeNotFirstTime();

    profile()->erase();
    EXPECT_EQ(profile()->getMainCurrency(), 1000);
    EXPECT_EQ(profile()->getXP(), 0);
    EXPECT_EQ(profile()->getGlobalLevel(), 1);
    EXPECT_EQ(profile()->getBlueprints(3), 0);
    EXPECT_FALSE(hero(3)->isUnlocked());
    EXPECT_TRUE(profile()->getPendingCards().cards.empty());
    EXPECT_EQ(DataManager::getInstance()->getBoolForKey(PlayerData::challengeNotificatorKey(hero(3)), false), false);

    EXPECT_EQ(profile()->getTournamentCurrency(), 9);
    // The gain of 150 queued level 2, and that entry stays although the global level is back at 1.
    EXPECT_EQ(profile()->nextAnimateGlobalLevel(), 2);
    EXPECT_FALSE(profile()->isChallengeFirstTime());
    restart();
    EXPECT_EQ(profile()->getMainCurrency(), 1000);
    EXPECT_EQ(profile()->getTournamentCurrency(), 9);
}

TEST_F(PlayerDataTest, CloudSectionReadsBackEqual) {
    profile()->addMainCurrency(1234);
    profile()->useHardCurrency(7);
    profile()->addTournamentCurrency(3);
    profile()->addXP(120);
    profile()->addBlueprint(6);
    profile()->upgradeCharacterLevel(6);
    // Gives the section an empty slot, so that reading back also has to restore missing armour and
    // not fall back to the hero's starting piece.
    profile()->removeArmour(6, Card::ArmourType::MAGIC);
    profile()->setChallengeNotificatorAsUsed();
    const engine::ValueMap section = profile()->getCloudDictionary();
    // Hero 6 was unlocked when the notices were marked as used, and hero 3 was not, so the section
    // must carry both states.
    EXPECT_TRUE(section.at(PlayerData::challengeNotificatorKey(hero(6))).asBool());
    EXPECT_FALSE(section.at(PlayerData::challengeNotificatorKey(hero(3))).asBool());
    EXPECT_TRUE(section.at(PlayerData::challengeFirstTimeKey()).asBool());

    profile()->erase();
    // Changes the first-time flag, which erase() leaves alone, so that loading the section has to
    // bring this value back as well.
    profile()->setChallengeNotFirstTime();
    // Makes sure the profile really differs before the load; otherwise the equality below would
    // prove nothing.
    EXPECT_NE(profile()->getCloudDictionary(), section);
    profile()->loadCloudDictionary(section);
    EXPECT_EQ(profile()->getCloudDictionary(), section);
    restart();
    EXPECT_EQ(profile()->getCloudDictionary(), section);
    EXPECT_EQ(profile()->getMainCurrency(), 2234);
    EXPECT_EQ(hero(6)->getArmour(Card::ArmourType::MAGIC), nullptr);
}

TEST_F(PlayerDataTest, CloudSectionWithMissingKeysTakesTheDefaults) {
    profile()->addMainCurrency(10);
    // An empty section is accepted. It counts as a profile with no values, so the ten added coins
    // are lost and the balance returns to 1000.
    profile()->loadCloudDictionary(engine::ValueMap());
    EXPECT_EQ(profile()->getMainCurrency(), 1000);
    EXPECT_EQ(profile()->getHardCurrency(), 50);
    EXPECT_FALSE(hero(3)->isUnlocked());
}

TEST_F(PlayerDataTest, BadCloudSectionIsRefusedWhole) {
    profile()->addMainCurrency(10);
    const engine::ValueMap good = profile()->getCloudDictionary();
    // A case spoils one entry of a good section: out of range, of the wrong type, or wrong inside
    // a nested map. The coin value 1000000 is just one above the cap of 999999.
    const struct {
        const char* name;
        std::function<void(engine::ValueMap&)> spoil;
    } cases[] = {
        {"negative coins", [](engine::ValueMap& m) { m[PlayerData::mainCurrencyKey()] = -5; }},
        {"coins over the cap", [](engine::ValueMap& m) { m[PlayerData::mainCurrencyKey()] = 1000000; }},
        {"experience as text", [](engine::ValueMap& m) { m[PlayerData::xpKey()] = "lots"; }},
        {"blueprints not a map", [](engine::ValueMap& m) { m[PlayerData::blueprintsKey()] = 3; }},
        {"negative blueprints",
         [](engine::ValueMap& m) { m[PlayerData::blueprintsKey()].asValueMap()["CHARACTER_C1_01"] = -1; }},
        {"hero not a map",
         [](engine::ValueMap& m) { m[PlayerData::charactersDataKey()].asValueMap()["CHARACTER_C1_01"] = "x"; }},
        {"notice as text", [](engine::ValueMap& m) { m[PlayerData::challengeFirstTimeKey()] = "no"; }},
    };
    for (const auto& c : cases) {
        engine::ValueMap bad = good;
        bad[PlayerData::hardCurrencyKey()] = 7;  // a good change beside the bad one is refused too
        c.spoil(bad);
        // Created anew for each case, so the count of one belongs to the section loaded just
        // below.
        testsupport::LogCapture log;
        profile()->loadCloudDictionary(bad);
        EXPECT_EQ(log.count("cloud profile refused"), 1u) << c.name;
        // The gems must be back at their old amount too: no entry may be applied before the whole
        // section has been checked.
        EXPECT_EQ(profile()->getCloudDictionary(), good) << c.name;
    }
}

// Writes an entry such as "first:1005/1005" when told, with the stored coins before the slash and
// the coins in memory after it. Equal numbers show that the save came before the notice.
class RecordingObserver : public morvane::PlayerDataObserver {
public:
    // Keeps a reference to the journal, so the journal must outlive the observer. The tests
    // declare it first for that reason.
    RecordingObserver(std::vector<std::string>& journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}
    // Unregisters on destruction so that the profile keeps no dangling pointer. An observer may
    // have been removed earlier, so removing it a second time must be harmless.
    ~RecordingObserver() { PlayerData::getInstance()->removeObserver(this); }

    void playerDataDidUpdate(PlayerData* data) override {
        // Reads the store directly; -1 would show that no coins had been saved yet.
        const int saved = DataManager::getInstance()->getIntegerForKey(PlayerData::mainCurrencyKey(), -1);
        _journal.push_back(_name + ":" + std::to_string(saved) + "/" + std::to_string(data->getMainCurrency()));
        if (onTold) onTold(this);
    }

    // Optional step run after the entry is written, with which a test changes the list of
    // observers in the middle of a notification.
    std::function<void(RecordingObserver*)> onTold;

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

TEST_F(PlayerDataTest, ObserversAreToldAfterTheSaveInRegistrationOrder) {
    std::vector<std::string> journal;
    RecordingObserver first(journal, "first");
    RecordingObserver second(journal, "second");
    profile()->addObserver(&first);
    profile()->addObserver(&second);
    profile()->addMainCurrency(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1005/1005", "second:1005/1005"}));

    profile()->removeObserver(&first);
    journal.clear();
    profile()->useMainCurrency(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"second:1000/1000"}));

    // Pending records and notices change without telling anyone.
    journal.clear();
    // Neither record goes through the notification, so a screen that shows them cannot rely on an
    // observer call to learn of the change.
    profile()->setPendingTrophy(3, Card::Rarity::RARE);
    profile()->setChallengeNotFirstTime();
    EXPECT_TRUE(journal.empty());
}

// The list changes twice during one round: the first observer removes itself, and the second
// destroys the third before its turn. The loop that tells them must neither skip the next observer
// nor call the destroyed one.
TEST_F(PlayerDataTest, ObserverMayRemoveItselfOrDieWhileTold) {
    std::vector<std::string> journal;
    RecordingObserver leaving(journal, "leaving");
    RecordingObserver killer(journal, "killer");
    auto victim = std::make_unique<RecordingObserver>(journal, "victim");
    RecordingObserver last(journal, "last");
    leaving.onTold = [](RecordingObserver* self) { PlayerData::getInstance()->removeObserver(self); };
    // Destroying the victim also unregisters it through its destructor. In the second round the
    // pointer is already empty and reset() does nothing.
    killer.onTold = [&victim](RecordingObserver*) { victim.reset(); };
    for (RecordingObserver* observer : {&leaving, &killer, victim.get(), &last}) profile()->addObserver(observer);

    profile()->addHardCurrency(1);
    // Gems were added, so the coins in the entries stay at 1000. "last" is still told although two
    // observers before it have left.
    EXPECT_EQ(journal, (std::vector<std::string>{"leaving:1000/1000", "killer:1000/1000", "last:1000/1000"}));
    journal.clear();
    profile()->addHardCurrency(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"killer:1000/1000", "last:1000/1000"}));
}

}  // namespace
