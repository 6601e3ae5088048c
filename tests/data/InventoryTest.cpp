/*
 * Checks the inventory of armour cards and materials together with its storage, cloud section and
 * observers. Armour is a list of card objects in the order they were added, while materials are
 * one count for each id from 142 to 181. Adding a card, or using materials successfully, updates
 * memory, saves through DataManager and then tells the observers. Some tests write prepared data
 * into the store before loading, and others restart the process to prove that saved data can be
 * read back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Utilities.h"
#include "data/DataManager.h"
#include "data/Inventory.h"
#include "engine/base/Clock.h"
#include "tests/support/TestEnvironment.h"

using morvane::Card;
using morvane::DataManager;
using morvane::Inventory;
using morvane::InventoryObserver;

namespace {

// Builds the card from a map like the ones in a save, with the id as its text key, because
// createDefault() takes no level.
Card* armourCard(Card::Id id, int level) {
    return Card::create(
        engine::ValueMap{{"id", engine::Value(Card::getDictionaryId(id))}, {"level", engine::Value(level)}});
}

struct CountingObserver : InventoryObserver {
    virtual ~CountingObserver() = default;
    void inventoryDidUpdate(Inventory* inventory) override {
        ++told;
        // The hook comes last and no member is used after it, since a hook may delete the very
        // observer that runs it.
        if (onTold) onTold(inventory);
    }
    int told = 0;
    std::function<void(Inventory*)> onTold;
};

// Unregisters itself on destruction, which a plain CountingObserver does not do; that one has to
// be removed by hand before it is deleted.
struct UnregisteringObserver : CountingObserver {
    ~UnregisteringObserver() override { Inventory::getInstance()->removeObserver(this); }
};

// Loading is left to the tests, because some must fill the store before the inventory reads it.
class InventoryTest : public ::testing::Test {
protected:
    Inventory* inventory() { return Inventory::getInstance(); }
    void restart() {
        testsupport::restartProcess();
        inventory()->load();
    }
    std::string storedText(const std::string& key) { return DataManager::getInstance()->getStringForKey(key); }
};

}  // namespace

TEST_F(InventoryTest, FreshInventoryHoldsEveryMaterialAtZeroAndNoArmour) {
    inventory()->load();
    // Ids 142 to 181 make 40 materials, and one that is not held still has an entry with count 0.
    EXPECT_EQ(inventory()->getMaterials().size(), 40u);
    for (Card::Id id = 142; id <= 181; ++id) EXPECT_EQ(inventory()->numCards(id, 1), 0) << id;
    EXPECT_TRUE(inventory()->getArmourCards(0).empty());
    EXPECT_EQ(inventory()->numCards(3, 1), 0);
}

TEST_F(InventoryTest, AddRemoveAndCountCards) {
    inventory()->load();
    Card* first = armourCard(20, 2);
    Card* second = armourCard(20, 2);
    inventory()->addCard(first);
    inventory()->addCard(second);
    inventory()->addCard(armourCard(20, 3));
    inventory()->addCard(Card::createDefault(152));
    inventory()->addCard(Card::createDefault(152));
    EXPECT_EQ(inventory()->numCards(20, 2), 2);
    EXPECT_EQ(inventory()->numCards(20, 3), 1);
    // The level is ignored for materials, so asking for level 7 still counts both cards.
    EXPECT_EQ(inventory()->numCards(152, 7), 2);
    EXPECT_TRUE(inventory()->existMaterialCards(152, 2));
    EXPECT_FALSE(inventory()->existMaterialCards(152, 3));

    // Armour is matched by object, not by id and level: removing `first` twice leaves its twin
    // `second` alone. Materials are matched by id, so a newly made card takes one off the count.
    inventory()->removeCard(first);
    EXPECT_EQ(inventory()->numCards(20, 2), 1);
    EXPECT_EQ(inventory()->getArmourCards(0)[0], second);
    inventory()->removeCard(first);
    EXPECT_EQ(inventory()->numCards(20, 2), 1);
    inventory()->removeCard(Card::createDefault(152));
    EXPECT_EQ(inventory()->numCards(152, 1), 1);
}

TEST_F(InventoryTest, EveryChangeSavesThenTellsObservers) {
    inventory()->load();
    CountingObserver observer;
    inventory()->addObserver(&observer);
    observer.onTold = [this](Inventory*) {
        // This runs while the observer is being told, so finding the new count in the store proves
        // that the save came first. The other 39 materials are saved as 0, so the 1 must come from
        // the added card.
        EXPECT_NE(storedText(Inventory::materialCardsKey()).find("<integer>1</integer>"), std::string::npos);
    };
    engine::Clock::getInstance()->advanceSeconds(5);
    inventory()->addCard(Card::createDefault(142));
    EXPECT_EQ(observer.told, 1);
    EXPECT_DOUBLE_EQ(DataManager::getInstance()->getLocalSaveTimestamp(),
                     engine::Clock::getInstance()->nowMilliseconds());
    observer.onTold = nullptr;
    // A currency card changes nothing but still saves and tells.
    inventory()->addCard(Card::createDefault(Card::MAIN_CURRENCY));
    EXPECT_EQ(observer.told, 2);
    inventory()->removeObserver(&observer);
    inventory()->addCard(Card::createDefault(142));
    EXPECT_EQ(observer.told, 2);
}

TEST_F(InventoryTest, UsingMoreMaterialsThanHeldChangesAndWritesNothing) {
    inventory()->load();
    for (int i = 0; i < 4; ++i) inventory()->addCard(Card::createDefault(160));
    CountingObserver observer;
    inventory()->addObserver(&observer);
    const std::string savedMaterials = storedText(Inventory::materialCardsKey());
    const double savedAt = DataManager::getInstance()->getLocalSaveTimestamp();
    // With the clock moved on, a save would show in the time stamp even if the stored text came
    // out the same.
    engine::Clock::getInstance()->advanceSeconds(5);

    // The amount is checked before anything is taken: asking for 5 of 4 takes none, not 4. A
    // negative amount is refused too, as subtracting it would add cards.
    EXPECT_FALSE(inventory()->useMaterialCards(160, 5));
    EXPECT_FALSE(inventory()->useMaterialCards(160, -1));
    EXPECT_EQ(inventory()->numCards(160, 1), 4);
    EXPECT_EQ(observer.told, 0);
    EXPECT_EQ(storedText(Inventory::materialCardsKey()), savedMaterials);
    EXPECT_EQ(DataManager::getInstance()->getLocalSaveTimestamp(), savedAt);

    EXPECT_TRUE(inventory()->useMaterialCards(160, 4));
    EXPECT_EQ(inventory()->numCards(160, 1), 0);
    EXPECT_EQ(observer.told, 1);
    inventory()->removeObserver(&observer);
}

TEST_F(InventoryTest, SortsACopyByTheAskedCriteria) {
    inventory()->load();
    Card* rare3 = armourCard(21, 3);  // rarity 2
    Card* legendary1 = armourCard(23, 1);
    Card* rare5 = armourCard(51, 5);
    for (Card* card : {rare3, legendary1, rare5}) inventory()->addCard(card);

    auto byRarityAndLevel = inventory()->getArmourCards(Inventory::BY_RARITY_AND_LEVEL);
    // Rarity counts first and level second, both from high to low: the legendary card leads
    // despite level 1, then level 5 precedes level 3.
    EXPECT_EQ(byRarityAndLevel.raw(), (std::vector<Card*>{legendary1, rare5, rare3}));
    auto byRarity = inventory()->getArmourCards(Inventory::BY_RARITY);
    // Cards of equal rarity keep the order they were added in.
    EXPECT_EQ(byRarity.raw(), (std::vector<Card*>{legendary1, rare3, rare5}));
    // Values that name no sort order give the order of adding. Coming after the sorted calls, this
    // also shows that those left the inventory's own list untouched.
    for (int unsorted : {0, 1, 7}) {
        EXPECT_EQ(inventory()->getArmourCards(unsorted).raw(), (std::vector<Card*>{rare3, legendary1, rare5}));
    }
}

TEST_F(InventoryTest, SavesAndReloadsAcrossARestart) {
    inventory()->load();
    inventory()->addCard(armourCard(20, 2));
    inventory()->addCard(armourCard(95, 4));
    // 143 and 151 are saved under keys built from their ids; with one shared key their counts of 1
    // and 2 would overwrite each other.
    for (Card::Id id : {142, 143, 151, 151, 181}) inventory()->addCard(Card::createDefault(id));

    restart();
    auto cards = inventory()->getArmourCards(0);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->getId(), 20);
    EXPECT_EQ(cards[0]->getLevel(), 2);
    EXPECT_EQ(cards[1]->getId(), 95);
    EXPECT_EQ(cards[1]->getLevel(), 4);
    EXPECT_EQ(inventory()->getMaterials().size(), 40u);
    const std::vector<std::pair<Card::Id, int>> counts = {{142, 1}, {143, 1}, {144, 0}, {151, 2}, {181, 1}};
    for (const auto& [id, count] : counts) EXPECT_EQ(inventory()->numCards(id, 1), count) << id;
}

TEST_F(InventoryTest, TextlessMaterialsGetTheirOwnKeysAndNothingLandsOnAHero) {
    EXPECT_EQ(Inventory::materialKey(142), "MATERIAL_SHARED_01");
    EXPECT_EQ(Inventory::materialKey(143), "MATERIAL_143");
    EXPECT_EQ(Inventory::materialIdForKey("MATERIAL_151"), 151);
    // A number key must be exactly what materialKey() writes for that id. 152 is saved as
    // MATERIAL_WEAPON_01, so MATERIAL_152 is refused, and so are a leading zero and a trailing
    // letter.
    for (const char* notAMaterial :
         {"", "MATERIAL_152", "MATERIAL_0143", "MATERIAL_", "CHARACTER_C1_01", "MATERIAL_1a"}) {
        EXPECT_EQ(Inventory::materialIdForKey(notAMaterial), Card::NONE) << notAMaterial;
    }

    // An old save holding the empty key and a hero key: both are dropped with one line.
    DataManager::getInstance()->setValueMapForKey(Inventory::materialCardsKey(),
                                                  engine::ValueMap{{"", engine::Value(9)},
                                                                   {"CHARACTER_C1_01", engine::Value(4)},
                                                                   {"MATERIAL_WEAPON_01", engine::Value(3)},
                                                                   {"MATERIAL_SHARED_01", engine::Value("many")}});
    testsupport::LogCapture log;
    inventory()->load();
    EXPECT_EQ(log.count("Inventory"), 1u);
    EXPECT_EQ(inventory()->numCards(152, 1), 3);
    // A count that is text instead of a number is read as 0.
    EXPECT_EQ(inventory()->numCards(142, 1), 0);
    EXPECT_EQ(inventory()->getMaterials().count(3), 0u);
    inventory()->saveInventory();
    const engine::ValueMap saved = DataManager::getInstance()->getValueMapForKey(Inventory::materialCardsKey());
    // Saving writes the map anew from the counts in memory instead of merging, so the dropped keys
    // leave the store too.
    EXPECT_EQ(saved.size(), 40u);
    EXPECT_FALSE(saved.contains(""));
    EXPECT_FALSE(saved.contains("CHARACTER_C1_01"));
}

TEST_F(InventoryTest, SavedArmourThatIsNoArmourIsDropped) {
    // Only the first entry is usable. The others are an unknown id, a character, and bare text
    // where a map is expected; they are skipped without losing the good one.
    engine::ValueVector list{
        engine::Value(engine::ValueMap{{"id", engine::Value("ARMOUR_BOOTS_C2_03")}, {"level", engine::Value(2)}}),
        engine::Value(engine::ValueMap{{"id", engine::Value("FUTURE_ARMOUR")}, {"level", engine::Value(1)}}),
        engine::Value(engine::ValueMap{{"id", engine::Value("CHARACTER_C2_01")}}),
        engine::Value("ARMOUR_BOOTS_C2_03"),
    };
    // The list sits inside a map, under the same key that the map itself is stored with.
    DataManager::getInstance()->setValueMapForKey(Inventory::armourCardsKey(),
                                                  engine::ValueMap{{Inventory::armourCardsKey(), engine::Value(list)}});
    testsupport::LogCapture log;
    inventory()->load();
    auto cards = inventory()->getArmourCards(0);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->getId(), 72);
    EXPECT_EQ(log.count("no armour card"), 1u);
}

TEST_F(InventoryTest, EraseAndCloudSection) {
    inventory()->load();
    inventory()->addCard(armourCard(30, 1));
    inventory()->addCard(Card::createDefault(170));
    // This is a copy, so it still holds the cards after erase() and can be loaded back.
    const engine::ValueMap cloud = inventory()->getCloudDictionary();
    EXPECT_EQ(cloud.at(Inventory::materialCardsKey()).asValueMap().at("MATERIAL_HELMET_04").asInt(), 1);
    EXPECT_EQ(cloud.at(Inventory::armourCardsKey()).asValueMap().at(Inventory::armourCardsKey()).asValueVector().size(),
              1u);

    CountingObserver observer;
    inventory()->addObserver(&observer);
    inventory()->erase();
    EXPECT_EQ(storedText(Inventory::armourCardsKey()), "");
    EXPECT_EQ(inventory()->numCards(170, 1), 0);
    EXPECT_TRUE(inventory()->getArmourCards(0).empty());

    inventory()->loadCloudDictionary(cloud);
    // Neither erase() nor loadCloudDictionary() tells observers, unlike addCard().
    EXPECT_EQ(observer.told, 0);
    EXPECT_EQ(inventory()->numCards(170, 1), 1);
    EXPECT_EQ(inventory()->numCards(30, 1), 1);
    // The restarted inventory reads from the store, so loading the section must also have saved
    // it.
    restart();
    EXPECT_EQ(inventory()->numCards(170, 1), 1);
    EXPECT_EQ(inventory()->numCards(30, 1), 1);
    // Loading replaces what is held rather than adding to it, so an empty section leaves no
    // armour.
    inventory()->loadCloudDictionary(engine::ValueMap{});
    EXPECT_EQ(inventory()->numCards(30, 1), 0);
}

TEST_F(InventoryTest, ObserversMayRemoveThemselvesOrOthersWhileTold) {
    inventory()->load();
    CountingObserver first, second, third;
    auto* late = new CountingObserver();
    // Changes the list during a round of telling: `first` drops itself and adds `late`. The
    // removal must not make the round skip `second`, and `late` is not told before the next
    // change.
    first.onTold = [&](Inventory* inv) {
        inv->removeObserver(&first);
        inv->addObserver(late);
    };
    // Removing an observer whose turn has not come takes effect in the same round, so `third` is
    // not told.
    second.onTold = [&](Inventory* inv) { inv->removeObserver(&third); };
    for (CountingObserver* observer : {&first, &second, &third}) inventory()->addObserver(observer);

    inventory()->addCard(Card::createDefault(142));
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);
    EXPECT_EQ(third.told, 0);
    EXPECT_EQ(late->told, 0);

    // Observers unregister when destroyed: one destroyed while told, another destroyed by it.
    inventory()->removeObserver(late);
    delete late;
    auto* victim = new UnregisteringObserver();
    auto* doomed = new UnregisteringObserver();
    inventory()->addObserver(doomed);
    inventory()->addObserver(victim);
    doomed->onTold = [&](Inventory*) {
        // The lambda and its captures live inside the observer being deleted. So `doomed` is
        // cleared through them first, and the delete goes through a local pointer as the last
        // step.
        UnregisteringObserver* self = doomed;
        doomed = nullptr;
        delete victim;
        delete self;
    };
    second.onTold = nullptr;
    inventory()->addCard(Card::createDefault(142));
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(second.told, 2);
    inventory()->removeObserver(&second);
}
