/*
 * Exercises the shop's two timed parts: a shelf of six cards redrawn by the day, and a belt of
 * free chests, each with its own wait. Both keep a start time in the DataManager and work out
 * their countdowns from the wall clock, so the tests move a fake clock, tick, and compare.
 * Restarting shows which state was stored and which was only held in memory. The draw rules are
 * random and are checked over many draws with a tolerance.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/WallClock.h"

using morvane::Card;
using morvane::DataManager;
using morvane::PlayerData;
using morvane::ShopData;
using morvane::ShopDataObserver;
using ChestType = morvane::ShopData::ChestType;
using namespace testsupport;

namespace {

struct CountingShopObserver : ShopDataObserver {
    void shopDataDidRerollCards(ShopData*) override { ++told; }
    int told = 0;
};

// Each test starts with a loaded shop; several read and set the shop's public fields directly to
// reach a state that would otherwise take many steps.
class ShopDataTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // The shop loads last because its first load already draws a shelf, which depends on the
    // balance data and on what the player has unlocked.
    static void start() {
        loadSampleBalance();
        morvane::Inventory::getInstance()->load();
        PlayerData::getInstance()->load();
        shop()->load();
    }
    static void restart() {
        testsupport::restartProcess();
        start();
    }
    static ShopData* shop() { return ShopData::getInstance(); }
    // Card ids in shelf order; comparing two such lists tells whether the shelf was left alone.
    static std::vector<Card::Id> shelfIds() {
        std::vector<Card::Id> ids;
        for (const auto& info : shop()->getShelf()) ids.push_back(info.ident);
        return ids;
    }
    // Opens chests until the belt stands at `index`.
    static void walkBeltTo(int index) {
        while (shop()->beltIndex != index) shop()->userOpenConveyorBeltChest();
    }
};

}  // namespace

TEST_F(ShopDataTest, FirstRunDrawsTheShelfNowAndTheFirstChestIsReady) {
    EXPECT_TRUE(shop()->loaded);
    ASSERT_EQ(shop()->getShelf().size(), 6u);
    EXPECT_DOUBLE_EQ(shop()->rerollTimestamp, wallClockNow());
    EXPECT_DOUBLE_EQ(shop()->rerollCountdown, DAY);
    EXPECT_FALSE(DataManager::getInstance()->getValueMapForKey("SHOP_CARDS_KEY").empty());

    EXPECT_EQ(shop()->beltIndex, 0);
    EXPECT_EQ(shop()->getCurrentConveyorBeltChest(), ChestType::PREMIUM);
    // The first chest has no wait, so it can be opened without moving the clock.
    EXPECT_TRUE(shop()->chestReady);

    // Opening moves the belt to the next chest, starts that chest's wait and stores the new index
    // at once.
    shop()->userOpenConveyorBeltChest();
    EXPECT_EQ(shop()->getCurrentConveyorBeltChest(), ChestType::NORMAL);
    EXPECT_FALSE(shop()->chestReady);
    EXPECT_DOUBLE_EQ(shop()->chestCountdown, 2 * MINUTE);
    EXPECT_EQ(DataManager::getInstance()->getIntegerForKey("SHOP_CONVEYOR_BELT_CHEST_INDEX_KEY"), 1);

    // The two steps stop at 1 min 59 s and 2 min 1 s, on either side of the two-minute wait.
    moveClockAndStep(2 * MINUTE - SECOND);
    EXPECT_FALSE(shop()->chestReady);
    moveClockAndStep(2 * SECOND);
    EXPECT_TRUE(shop()->chestReady);

    shop()->userOpenConveyorBeltChest();
    EXPECT_EQ(shop()->getCurrentConveyorBeltChest(), ChestType::LEGENDARY);
    EXPECT_DOUBLE_EQ(shop()->chestCountdown, 10 * MINUTE);
}

TEST_F(ShopDataTest, BeltWalksItsSequenceWithItsWaitsAndLoopsToSix) {
    const ChestType sequence[18] = {ChestType::PREMIUM, ChestType::NORMAL,    ChestType::LEGENDARY, ChestType::NORMAL,
                                    ChestType::NORMAL,  ChestType::PREMIUM,   ChestType::NORMAL,    ChestType::NORMAL,
                                    ChestType::PREMIUM, ChestType::NORMAL,    ChestType::PREMIUM,   ChestType::NORMAL,
                                    ChestType::NORMAL,  ChestType::LEGENDARY, ChestType::NORMAL,    ChestType::NORMAL,
                                    ChestType::NORMAL,  ChestType::PREMIUM};
    // The first six waits go by position; from position 6 on, the wait depends on the kind of
    // chest alone.
    const double firstWaits[6] = {0, 2 * MINUTE, 10 * MINUTE, 30 * MINUTE, HOUR, 2 * HOUR};
    const std::map<ChestType, double> kindWaits = {
        {ChestType::NORMAL, 3 * HOUR}, {ChestType::PREMIUM, 8 * HOUR}, {ChestType::LEGENDARY, 12 * HOUR}};
    for (int index = 0; index < 18; ++index) {
        walkBeltTo(index);
        EXPECT_EQ(shop()->getCurrentConveyorBeltChest(), sequence[index]) << index;
        // After position 17 the belt continues at 6, so the first six positions are passed only
        // once.
        EXPECT_EQ(shop()->getNextConveyorBeltChest(), sequence[index < 17 ? index + 1 : 6]) << index;
        const double wait = index < 6 ? firstWaits[index] : kindWaits.at(sequence[index]);
        // Position 0 is where the belt starts, not reached by opening a chest, so its countdown is
        // left out here and its wait is checked through the static function below.
        if (index > 0) {
            EXPECT_DOUBLE_EQ(shop()->chestCountdown, wait) << index;
        }
        EXPECT_DOUBLE_EQ(ShopData::getConveyorBeltFreeChestTimeWithType(sequence[index], index), wait) << index;
    }
    // The loop ended at position 17: the next chest is at 6 and the one after it at 7.
    EXPECT_EQ(shop()->getDoubleNextConveyorBeltChest(), sequence[7]);
    shop()->userOpenConveyorBeltChest();
    EXPECT_EQ(shop()->beltIndex, 6);
    EXPECT_DOUBLE_EQ(shop()->chestCountdown, 3 * HOUR);

    // A position outside the table of first waits falls back to the wait of the kind. A tournament
    // chest has no wait of its own and gives 0.
    EXPECT_DOUBLE_EQ(ShopData::getConveyorBeltFreeChestTimeWithType(ChestType::PREMIUM, -1), 8 * HOUR);
    EXPECT_DOUBLE_EQ(ShopData::getConveyorBeltFreeChestTimeWithType(ChestType::TOURNAMENT, 9), 0.0);
    // An index beyond the belt is read as position 6, the start of the loop.
    shop()->beltIndex = 40;
    EXPECT_EQ(shop()->calculateConveyorBeltIndexes(false).current, 6);
}

TEST_F(ShopDataTest, HalvingTheWaitAndPayingGems) {
    walkBeltTo(8);  // a premium chest: 8 hours
    // Half of the 8 h wait is over. Halving applies to the 4 h that remain, not to the full wait,
    // and leaves 2 h.
    moveClockAndStep(4 * HOUR);
    EXPECT_DOUBLE_EQ(shop()->chestCountdown, 4 * HOUR);
    shop()->reduceConveyorBeltChestTimeByHalf();
    EXPECT_DOUBLE_EQ(shop()->chestCountdown, 2 * HOUR);
    // The clock does not move here, so the same 2 h after the restart show that the shortened wait
    // was stored.
    restart();
    EXPECT_DOUBLE_EQ(shop()->chestCountdown, 2 * HOUR);

    moveClockAndStep(2 * HOUR + SECOND);
    ASSERT_TRUE(shop()->chestReady);
    // A chest that is ready has nothing left to halve, so the call must leave the start time as it
    // is.
    const double before = shop()->beltTimestamp;
    shop()->reduceConveyorBeltChestTimeByHalf();
    EXPECT_DOUBLE_EQ(shop()->beltTimestamp, before);

    // The price is proportional to the time left, with each started unit charged in full. A normal
    // chest costs 15 gems for 10800 s, which is one gem per 720 s, so 721 s cost 2. Premium comes
    // to 480 s per gem and legendary to 432 s, so a single second still costs 1. A negative time
    // costs nothing.
    const struct {
        ChestType type;
        double left;
        int gems;
    } costs[] = {{ChestType::NORMAL, 3 * HOUR, 15},      {ChestType::PREMIUM, 8 * HOUR, 60},
                 {ChestType::LEGENDARY, 12 * HOUR, 100}, {ChestType::LEGENDARY, SECOND, 1},
                 {ChestType::NORMAL, 721 * SECOND, 2},   {ChestType::TOURNAMENT, 2.5 * SECOND, 3},
                 {ChestType::PREMIUM, -SECOND, 0}};
    for (const auto& c : costs) EXPECT_EQ(ShopData::getGemCostWithTimeToFreeChest(c.type, c.left), c.gems) << c.left;
}

TEST_F(ShopDataTest, ClockSetBackLengthensTheChestsWaitByAsMuch) {
    walkBeltTo(6);  // a normal chest: 3 hours
    const double waitStart = shop()->beltTimestamp;
    moveClockAndStep(HOUR);
    // The clock now stands 4 h before the start of the wait. With the 3 h of the chest this makes
    // 7 h, and the stored start is not touched.
    moveClock(-5 * HOUR);
    stepOneSecond();
    EXPECT_DOUBLE_EQ(shop()->chestCountdown, 7 * HOUR);
    EXPECT_FALSE(shop()->chestReady);
    EXPECT_DOUBLE_EQ(DataManager::getInstance()->getDoubleForKey("SHOP_CONVEYOR_BELT_CHEST_TIMESTAMP_KEY"), waitStart);
    moveClockAndStep(7 * HOUR + SECOND);
    EXPECT_TRUE(shop()->chestReady);
}

TEST_F(ShopDataTest, SkippingTheTutorialChests) {
    // The case without a finished tutorial has to come first, since nothing in the loop takes the
    // finished state back. Once it is finished, positions below 6 jump to 6 and later ones stay.
    const struct {
        bool tutorialDone;
        int index;
        int after;
    } cases[] = {{false, 2, 2}, {true, 2, 6}, {true, 9, 9}, {true, 0, 6}};
    for (const auto& c : cases) {
        if (c.tutorialDone) morvane::TutorialManager::getInstance()->setTutorialDone(4);
        walkBeltTo(c.index);
        shop()->trySkipTutorialChests();
        EXPECT_EQ(shop()->beltIndex, c.after) << c.index;
        EXPECT_EQ(DataManager::getInstance()->getIntegerForKey("SHOP_CONVEYOR_BELT_CHEST_INDEX_KEY"), c.after);
        // Set by hand because opening chests does not lead back below 6; without it, walking to
        // position 2 after a skip would loop forever.
        shop()->beltIndex = 0;
    }
}

TEST_F(ShopDataTest, BeltTickWritesOnlyAChange) {
    walkBeltTo(3);
    // With the key removed, any write by the tick would show up. It stays missing until a chest is
    // opened, which stores the new index 4.
    DataManager::getInstance()->deleteValueForKey("SHOP_CONVEYOR_BELT_CHEST_INDEX_KEY");
    moveClockAndStep(MINUTE);
    EXPECT_EQ(DataManager::getInstance()->getIntegerForKey("SHOP_CONVEYOR_BELT_CHEST_INDEX_KEY", -1), -1);
    shop()->userOpenConveyorBeltChest();
    EXPECT_EQ(DataManager::getInstance()->getIntegerForKey("SHOP_CONVEYOR_BELT_CHEST_INDEX_KEY", -1), 4);
}

TEST_F(ShopDataTest, ShelfDrawRules) {
    // Level 3 unlocks the common and rare cards, and with them the first blueprints.
    while (PlayerData::getInstance()->getGlobalLevel() < 3) PlayerData::getInstance()->addXP(50);
    ASSERT_EQ(PlayerData::getInstance()->getGlobalLevel(), 3);
    const std::set<Card::Rarity> unlocked = {Card::Rarity::COMMON, Card::Rarity::RARE};
    const Card::Class starterClass = Card::classWithId(3);
    std::map<int, int> gemSlots;
    // With 400 draws the standard deviation of a gem share is at most 0.02, so the tolerance of
    // 0.06 is three of them or more.
    const int draws = 400;
    for (int draw = 0; draw < draws; ++draw) {
        shop()->userRerollCards();
        ASSERT_EQ(shop()->getShelf().size(), 6u);
        for (int slot = 0; slot < 6; ++slot) {
            const ShopData::CardInfo info = shop()->getCardInfo(slot);
            ASSERT_EQ(info.slot, slot);
            const auto price = morvane::GameData::getInstance()->getShopCardPrice(info.ident);
            // The currency decides which of the card's two prices applies: the hard price for
            // gems, the soft price otherwise.
            EXPECT_EQ(info.price, info.currency == ShopData::GEMS ? price.hardPrice : price.softPrice);
            // The comparison adds 1 for a gem offer and 0 otherwise, starting from the zero that
            // the map creates.
            gemSlots[slot] += info.currency == ShopData::GEMS;
            EXPECT_TRUE(unlocked.count(Card::rarityWithId(info.ident))) << info.ident;
            // The slot fixes the kind of card: 0 to 3 hold 5 to 10 pieces of a material, 4 holds a
            // single piece of armour, and 5 holds three of a hero's blueprints.
            if (slot < 4) {
                EXPECT_EQ(Card::typeWithId(info.ident), Card::Type::MATERIAL);
                EXPECT_GE(info.remain, 5);
                EXPECT_LE(info.remain, 10);
            } else if (slot == 4) {
                EXPECT_EQ(Card::typeWithId(info.ident), Card::Type::ARMOUR);
                // No hero of another class has been unlocked here, so the armour has to fit the
                // starter class, whatever the player's level.
                EXPECT_EQ(Card::classWithId(info.ident), starterClass) << info.ident;
                const Card::ArmourType kind = Card::armourTypeWithId(info.ident);
                if (Card::rarityWithId(info.ident) == Card::Rarity::COMMON) {
                    EXPECT_TRUE(kind == Card::ArmourType::HELMET || kind == Card::ArmourType::BOOTS) << info.ident;
                }
                EXPECT_EQ(info.remain, 1);
            } else {
                EXPECT_EQ(Card::typeWithId(info.ident), Card::Type::CHARACTER);
                EXPECT_EQ(info.remain, 3);
            }
        }
    }
    // Materials are seldom sold for gems, armour and blueprints mostly.
    const double expectedGemShare[6] = {0.20, 0.20, 0.20, 0.20, 0.95, 0.85};
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_NEAR(gemSlots[slot] / double(draws), expectedGemShare[slot], 0.06) << slot;
    }
}

TEST_F(ShopDataTest, ArmourOfEveryUnlockedClassGoesOnSale) {
    PlayerData::getInstance()->getCharacterData(9)->upgradeLevel();  // a class-3 hero; the player stays at level 1
    std::set<Card::Class> classes;
    // Enough draws for both classes to turn up with near certainty.
    for (int draw = 0; draw < 200; ++draw) {
        shop()->userRerollCards();
        const Card::Id armour = shop()->getCardInfo(4).ident;
        classes.insert(Card::classWithId(armour));
        // Class 3 keeps its rarity-1 magic item on sale, not its boots.
        if (Card::classWithId(armour) == Card::Class::BOROLLER) {
            EXPECT_EQ(Card::armourTypeWithId(armour) == Card::ArmourType::HELMET ||
                          Card::armourTypeWithId(armour) == Card::ArmourType::MAGIC,
                      true)
                << armour;
        }
    }
    // Comparing the whole set also shows that no armour of a class without an unlocked hero was
    // offered.
    EXPECT_EQ(classes, (std::set<Card::Class>{Card::Class::SWORDMAN, Card::Class::BOROLLER}));
}

TEST_F(ShopDataTest, NothingUnlockedLeavesEmptySoldOutSlots) {
    testsupport::LogCapture log;
    // Empty balance data leaves the draw without candidates. The shelf still gets its six slots,
    // each holding NONE and counting as sold out, so callers can rely on the size.
    morvane::GameData::getInstance()->load(engine::ValueMap{});
    shop()->userRerollCards();
    ASSERT_EQ(shop()->getShelf().size(), 6u);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(shop()->getCardInfo(slot).ident, Card::NONE);
        EXPECT_TRUE(shop()->areAllCardsBought(slot));
    }
    // The restart loads the sample balance again, so a fresh draw would find cards. The slot is
    // still NONE, which shows that the empty shelf was stored and read back.
    restart();
    EXPECT_EQ(shop()->getCardInfo(5).ident, Card::NONE);
}

TEST_F(ShopDataTest, ShelfDaysCatchUpAndKeepTheirTimeOfDay) {
    CountingShopObserver observer;
    shop()->addObserver(&observer);
    const double dayStart = shop()->rerollTimestamp;
    const std::vector<Card::Id> first = shelfIds();

    moveClockAndStep(DAY - 2 * SECOND);
    EXPECT_EQ(observer.told, 0);
    EXPECT_EQ(shelfIds(), first);

    moveClockAndStep(2 * DAY + 2 * HOUR + 2 * SECOND);  // 3 days and 2 hours after the day start
    // Three days have passed but the shelf is drawn, and the observer told, just once. The day
    // start moves by three whole days and keeps its time of day.
    EXPECT_EQ(observer.told, 1);
    EXPECT_DOUBLE_EQ(shop()->rerollTimestamp, dayStart + 3 * DAY);
    // The countdown is read after a further tick: two hours into the day, 22 h are left.
    stepOneSecond();
    EXPECT_DOUBLE_EQ(shop()->rerollCountdown, 22 * HOUR);

    shop()->removeObserver(&observer);
}

TEST_F(ShopDataTest, RestartOnAnotherDayRedrawsOnceFromTheStoredDayStart) {
    const double dayStart = shop()->rerollTimestamp;
    moveClock(3 * DAY + 2 * HOUR);
    restart();
    EXPECT_DOUBLE_EQ(shop()->rerollTimestamp, dayStart + 3 * DAY);
    // Zero means that no further day is due, counted from the day start that was moved on during
    // the restart.
    EXPECT_EQ(shop()->rerollsSinceLastReroll(), 0);
}

TEST_F(ShopDataTest, DayStartInTheFutureKeepsTheShelf) {
    const double dayStart = shop()->rerollTimestamp;
    const std::vector<Card::Id> first = shelfIds();
    moveClock(-10 * HOUR);
    restart();
    // Ten hours before the day start counts as -1 days, rounded down. A negative number must not
    // redraw the shelf or move its start.
    EXPECT_EQ(shop()->rerollsSinceLastReroll(), -1);
    EXPECT_EQ(shelfIds(), first);
    EXPECT_DOUBLE_EQ(shop()->rerollTimestamp, dayStart);

    // This lands exactly one day after the day start, and the shelf still stands. The redraw comes
    // one second later.
    moveClockAndStep(10 * HOUR + DAY);
    EXPECT_EQ(shelfIds(), first);
    moveClockAndStep(SECOND);
    EXPECT_DOUBLE_EQ(shop()->rerollTimestamp, dayStart + DAY);
}

TEST_F(ShopDataTest, ShelfAndBeltSurviveARestart) {
    // Lowers the stock of one slot first, so the comparison below covers a changed shelf and not
    // just the drawn one.
    shop()->userBoughtCards(0, 2);
    walkBeltTo(4);
    const std::vector<ShopData::CardInfo> shelf = shop()->getShelf();
    const double beltStart = shop()->beltTimestamp;
    moveClockAndStep(MINUTE);
    restart();
    ASSERT_EQ(shop()->getShelf().size(), shelf.size());
    for (size_t i = 0; i < shelf.size(); ++i) {
        const ShopData::CardInfo& info = shop()->getShelf()[i];
        EXPECT_EQ(info.slot, shelf[i].slot);
        EXPECT_EQ(info.ident, shelf[i].ident);
        EXPECT_EQ(info.remain, shelf[i].remain);
        EXPECT_EQ(info.price, shelf[i].price);
        EXPECT_EQ(info.currency, shelf[i].currency);
    }
    EXPECT_EQ(shop()->beltIndex, 4);
    EXPECT_DOUBLE_EQ(shop()->beltTimestamp, beltStart);
    // Position 4 waits one hour, and the minute that passed before the restart still counts.
    EXPECT_DOUBLE_EQ(shop()->chestCountdown, HOUR - MINUTE);

    shop()->erase();
    for (const char* key :
         {"SHOP_CARDS_KEY", "SHOP_CONVEYOR_BELT_CHEST_INDEX_KEY", "SHOP_CONVEYOR_BELT_CHEST_TIMESTAMP_KEY"}) {
        // The fallback text comes back only if the key is gone.
        EXPECT_EQ(DataManager::getInstance()->getStringForKey(key, "absent"), "absent") << key;
    }
}

TEST_F(ShopDataTest, UnreadableStoredShelfIsRefusedWithOneLine) {
    // Each entry breaks one rule: a day start given as text, a slot outside 0 to 5, a card id
    // given as a number, and a negative stock.
    const std::vector<engine::ValueMap> bad = {
        {{"reroll_timestamp", "soon"}, {"cards", engine::ValueVector{}}},
        {{"reroll_timestamp", wallClockNow()},
         {"cards", engine::ValueVector{engine::ValueMap{{"slot", 9}, {"ident", "NONE"}}}}},
        {{"reroll_timestamp", wallClockNow()},
         {"cards", engine::ValueVector{engine::ValueMap{{"slot", 1}, {"ident", 4}}}}},
        {{"reroll_timestamp", wallClockNow()},
         {"cards", engine::ValueVector{engine::ValueMap{{"slot", 1}, {"remain", -2}, {"ident", "NONE"}}}}},
    };
    for (const auto& map : bad) {
        DataManager::getInstance()->setValueMapForKey("SHOP_CARDS_KEY", map);
        testsupport::LogCapture log;
        shop()->loadCards();
        // One line per refused shelf, and the shop still has six slots to show afterwards.
        EXPECT_EQ(log.count("ShopData"), 1u);
        EXPECT_EQ(shop()->getShelf().size(), 6u);
    }
}

TEST_F(ShopDataTest, BlueprintsOfACompleteHeroAreNoLongerSold) {
    while (PlayerData::getInstance()->getGlobalLevel() < 3) PlayerData::getInstance()->addXP(50);
    shop()->userRerollCards();
    shop()->userBoughtCards(5, 1);
    EXPECT_EQ(shop()->getCardInfo(5).remain, 2);
    // Asks for more than the slot can hold (10 at most); the stock stops at 0 instead of going
    // negative.
    shop()->userBoughtCards(1, 50);
    EXPECT_EQ(shop()->getCardInfo(1).remain, 0);
    EXPECT_TRUE(shop()->areAllCardsBought(1));
    // Slot 7 does not exist: it does not count as sold out, and its card is NONE.
    EXPECT_FALSE(shop()->areAllCardsBought(7));
    EXPECT_EQ(shop()->getCardInfo(7).ident, Card::NONE);

    const Card::Id hero = shop()->getCardInfo(5).ident;
    PlayerData* profile = PlayerData::getInstance();
    // The shop watches the profile and would clear the slot as soon as the hero is complete.
    // Detaching it keeps the 2 blueprints on sale, so that a purchase for a complete hero can be
    // tried.
    profile->removeObserver(shop());
    while (!profile->blueprintsMaxedOutForCharacter(hero)) profile->addBlueprint(hero);
    // The purchase is refused and the stock stays at 2, because the hero can take no more
    // blueprints.
    shop()->userBoughtCards(5, 1);
    EXPECT_EQ(shop()->getCardInfo(5).remain, 2);
    // Delivers by hand the update that was held back. The shop then empties the slot and stores
    // it, as the restart confirms.
    shop()->playerDataDidUpdate(profile);
    EXPECT_EQ(shop()->getCardInfo(5).remain, 0);
    restart();
    EXPECT_EQ(shop()->getCardInfo(5).remain, 0);
}

TEST_F(ShopDataTest, ObserversAreToldPerRegistration) {
    CountingShopObserver once, twice;
    shop()->addObserver(&once);
    shop()->addObserver(&twice);
    shop()->addObserver(&twice);
    shop()->userRerollCards();
    EXPECT_EQ(once.told, 1);
    EXPECT_EQ(twice.told, 2);
    // A single removal drops both registrations of this observer.
    shop()->removeObserver(&twice);
    shop()->userRerollCards();
    EXPECT_EQ(once.told, 2);
    EXPECT_EQ(twice.told, 2);
    shop()->removeObserver(&once);
}

TEST_F(ShopDataTest, WeightedDrawFollowsTheShopOddsAndTheChestModifiers) {
    const Card::Id common = Card::idsWithRarityAndType(Card::Rarity::COMMON, Card::Type::MATERIAL).front();
    const Card::Id rare = Card::idsWithRarityAndType(Card::Rarity::RARE, Card::Type::MATERIAL).front();
    // Shop weights 0.25 and 0.15; with the legendary chest's modifiers 0.025 and 0.075.
    const struct {
        bool chestOdds;
        ChestType type;
        double commonShare;
    } cases[] = {{false, ChestType::LEGENDARY, 0.625},
                 {true, ChestType::LEGENDARY, 0.25},
                 {true, static_cast<ChestType>(9), 0.625}};
    for (const auto& c : cases) {
        int commons = 0;
        for (int i = 0; i < 4000; ++i)
            commons += ShopData::getRandomCard({common, rare}, c.chestOdds, c.type) == common;
        EXPECT_NEAR(commons / 4000.0, c.commonShare, 0.03) << static_cast<int>(c.type);
    }
    // With nothing to choose from, the draw returns NONE.
    EXPECT_EQ(ShopData::getRandomCard({}, false, ChestType::NORMAL), Card::NONE);
    EXPECT_EQ(ShopData::getRandomCard({Card::NONE, 160}, false, ChestType::NORMAL),
              160);  // no weight at all but the last
}

TEST_F(ShopDataTest, ChestKindsAreNoNumbers) {
    // A chest kind handed where a card id or a plain number is taken does not compile.
    EXPECT_FALSE((std::is_convertible_v<ChestType, int>));
    EXPECT_FALSE((std::is_convertible_v<ChestType, Card::Id>));
    // The number behind the kind is fixed as well; the table of chest facts builds its kinds from
    // plain numbers.
    EXPECT_EQ(static_cast<int>(ChestType::TOURNAMENT), 3);
}

TEST_F(ShopDataTest, ChestKindFacts) {
    // The last two rows are numbers outside the known kinds: they give no cards and a neutral
    // scale of 1.
    const struct {
        int type;
        int cards;
        float scale;
    } kinds[] = {{0, 3, 1.5f}, {1, 5, 1.8f}, {2, 7, 2.0f}, {3, 4, 1.8f}, {4, 0, 1.0f}, {-1, 0, 1.0f}};
    for (const auto& k : kinds) {
        const auto type = static_cast<ChestType>(k.type);
        EXPECT_EQ(ShopData::getNumCardsWithChestType(type), k.cards) << k.type;
        EXPECT_FLOAT_EQ(ShopData::getScaleWithChestTypeAndScale(type, 2.0f), k.scale) << k.type;
    }
    const Card::Id material = Card::idsWithRarityAndType(Card::Rarity::COMMON, Card::Type::MATERIAL).front();
    EXPECT_TRUE(ShopData::isCardAvailableForChest(material, ChestType::TOURNAMENT));
    // An unknown kind offers nothing, even a card that a tournament chest would take.
    EXPECT_FALSE(ShopData::isCardAvailableForChest(material, static_cast<ChestType>(4)));
    // Currency has a card id too but is not a card that a chest can draw.
    EXPECT_FALSE(ShopData::isCardAvailableForChest(Card::MAIN_CURRENCY, ChestType::NORMAL));
}
