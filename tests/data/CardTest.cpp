/*
 * Tests cards as objects built on top of the identifier table: their creation from a saved map or
 * from an id, saving, comparison, random draws and upgrades. A map with a text id becomes a card
 * whose type, rarity, class and slot follow from that id, while only the level comes from the map.
 * Names and descriptions are compared with the localised texts, and upgrades also read the balance
 * data and the stock, both singletons that the upgrade test fills before it asks. The draws use a
 * shared random stream, so most of them are checked by range or rarity, and one by replaying the
 * seed.
 */
#include <gtest/gtest.h>

#include "app/LocalizableManager.h"
#include "data/Card.h"
#include "data/Inventory.h"
#include "data/UnsetCard.h"
#include "engine/base/Random.h"
#include "run/GameData.h"
#include "tests/support/TestEnvironment.h"

using morvane::Card;
using morvane::UnsetCard;
using Type = Card::Type;
using Rarity = Card::Rarity;

namespace {

// Builds the saved form of a card. A negative level leaves the key out, which is also the form
// expected back from cards that don't save a level.
engine::ValueMap cardMap(const std::string& text, int level = -1) {
    engine::ValueMap map{{"id", engine::Value(text)}};
    if (level >= 0) map["level"] = engine::Value(level);
    return map;
}

}  // namespace

TEST(Card, LookupsFollowTheTableWithItsExceptions) {
    // Id 5 is a hero by its text, but its type reads as NONE. Id 15 is the opposite case: its type
    // is CHARACTER although the id isn't valid.
    EXPECT_EQ(Card::typeWithId(5), Type::NONE);
    EXPECT_EQ(Card::typeWithId(4), Type::CHARACTER);
    EXPECT_EQ(Card::typeWithId(15), Type::CHARACTER);
    EXPECT_FALSE(Card::isValidIdent(15));
    // 152 is a weapon material: the slot belongs to armour only, whatever word the text contains.
    EXPECT_EQ(Card::armourTypeWithId(152), Card::ArmourType::NONE);
    EXPECT_EQ(Card::classWithId(18), Card::Class::NONE);
    EXPECT_EQ(Card::getCardId("NONE"), Card::NONE);
    EXPECT_EQ(Card::getCardId(""), 3);
    EXPECT_EQ(Card::getCardId("NO_SUCH_CARD"), 3);
    EXPECT_EQ(Card::getDictionaryId(65), "ARMOUR_HELMET_C2_01");
    EXPECT_EQ(Card::getDictionaryId(500), "");
}

// getCardId() turns an unknown text into 3, so a check built on it alone would accept any text as
// a hero. These checks must answer false for unknown texts instead.
TEST(Card, OutsideTextsAreCheckedWithoutFallingBackToTheFirstHero) {
    EXPECT_TRUE(Card::isHeroText("CHARACTER_C1_01"));
    EXPECT_TRUE(Card::isHeroText("CHARACTER_C4_02")) << "a hero whose kind reads as none";
    for (const char* other : {"", "NONE", "CHARACTER_C1_04", "ARMOUR_WEAPON_C1_01", "MAIN_CURRENCY"}) {
        EXPECT_FALSE(Card::isHeroText(other)) << other;
    }
    EXPECT_TRUE(Card::isTextOfType("MATERIAL_MAGIC_05", Type::MATERIAL));
    EXPECT_FALSE(Card::isTextOfType("MATERIAL_MAGIC_06", Type::MATERIAL));
    EXPECT_FALSE(Card::isTextOfType("CHARACTER_C1_01", Type::MATERIAL));
    EXPECT_TRUE(Card::isArmourCardValue(engine::Value(cardMap("ARMOUR_BOOTS_C4_05", 2))));
    // In turn: a card of another type, a tier that doesn't exist, a bare text instead of a map, an
    // id given as a number, and a map without an id.
    for (const engine::Value& other :
         {engine::Value(cardMap("CHARACTER_C1_01")), engine::Value(cardMap("ARMOUR_BOOTS_C4_06")),
          engine::Value("ARMOUR_BOOTS_C4_05"), engine::Value(engine::ValueMap{{"id", engine::Value(130)}}),
          engine::Value(engine::ValueMap{})}) {
        EXPECT_FALSE(Card::isArmourCardValue(other));
    }
}

TEST(Card, IdQueriesListValidIdsAscending) {
    std::vector<Card::Id> materials;
    for (Card::Id id = 142; id <= 181; ++id) materials.push_back(id);
    EXPECT_EQ(Card::idsWithType(Type::MATERIAL), materials);
    EXPECT_EQ(Card::idsWithType(Type::CHARACTER), (std::vector<Card::Id>{3, 4, 6, 7, 9, 10, 11}));
    // A type without cards gives an empty list.
    EXPECT_EQ(Card::idsWithType(Type::GEM_PACK), std::vector<Card::Id>{});
    EXPECT_EQ(Card::idsWithRarity(Rarity::NONE), (std::vector<Card::Id>{184, 185, 186}));
    // 151 is the textless shared material of the top rarity, the other six are the fifth tier of
    // each word. An empty text doesn't keep a material out of the queries.
    EXPECT_EQ(Card::idsWithRarityAndType(Rarity::MYTHICAL, Type::MATERIAL),
              (std::vector<Card::Id>{151, 156, 161, 166, 171, 176, 181}));
    EXPECT_EQ(Card::idsWithRaritiesAndType({Rarity::RARE, Rarity::EPIC}, Type::CHARACTER),
              (std::vector<Card::Id>{3, 4, 7, 9, 10}));
}

TEST(Card, CreationFillsEveryFieldAndCurrencyValues) {
    Card* armour = Card::create(cardMap("ARMOUR_CHEST_C1_05", 4));
    ASSERT_NE(armour, nullptr);
    // Class 1 CHEST starts at 25, so tier 5 is 25 + 4 = 29.
    EXPECT_EQ(armour->getId(), 29);
    EXPECT_EQ(armour->getType(), Type::ARMOUR);
    EXPECT_EQ(armour->getRarity(), Rarity::MYTHICAL);
    EXPECT_EQ(armour->getArmourType(), Card::ArmourType::CHEST);
    EXPECT_EQ(armour->getClass(), Card::Class::SWORDMAN);
    EXPECT_EQ(armour->getLevel(), 4);
    EXPECT_EQ(armour->getValue(), 0);
    auto* texts = morvane::LocalizableManager::getInstance();
    EXPECT_EQ(armour->getName(), texts->getStringForKey("ARMOUR_CHEST_C1_05"));
    EXPECT_EQ(armour->getDescription(), texts->getStringForKey("ARMOUR_CHEST_C1_05_DESCRIPTION"));
    EXPECT_EQ(Card::createDefault(20)->getLevel(), 1);
    // A hero's description is a format filled with the hero's name.
    const std::string name = texts->getStringForKey("CHARACTER_C2_02");
    EXPECT_EQ(Card::createDefault(7)->getDescription(),
              texts->getFormattedStringForKey("CHARACTER_C2_02_DESCRIPTION %s", {name}));
    EXPECT_NE(Card::createDefault(7)->getDescription().find(name), std::string::npos);

    // The amount is drawn anew for each card, so the bounds are checked over 50 cards. Both ends
    // of each range are allowed.
    for (int i = 0; i < 50; ++i) {
        int coins = Card::createDefault(Card::MAIN_CURRENCY)->getValue();
        EXPECT_GE(coins, 400);
        EXPECT_LE(coins, 600);
        int gems = Card::createDefault(Card::HARD_CURRENCY)->getValue();
        EXPECT_GE(gems, 2);
        EXPECT_LE(gems, 5);
    }
    EXPECT_EQ(Card::createDefault(Card::TOURNAMENT_CURRENCY)->getValue(), 0);
    EXPECT_EQ(Card::createDefault(142)->getValue(), 0);
    // A shared material without a text form still keeps its id through its saved form.
    Card* textless = Card::createDefault(147);
    EXPECT_EQ(textless->getId(), 147);
    EXPECT_EQ(textless->getType(), Type::MATERIAL);
    // The text of 147 is empty, so the map must carry the numbered form for the card to be read
    // back.
    EXPECT_EQ(textless->getValueMap(), cardMap("MATERIAL_147"));
}

TEST(Card, SavedFormCarriesTheLevelOfArmourOnly) {
    EXPECT_EQ(Card::create(cardMap("ARMOUR_WEAPON_C1_01", 3))->getValueMap(), cardMap("ARMOUR_WEAPON_C1_01", 3));
    // A level given to a material is dropped on saving.
    EXPECT_EQ(Card::create(cardMap("MATERIAL_WEAPON_02", 3))->getValueMap(), cardMap("MATERIAL_WEAPON_02"));
    // The static form writes id, level and the materials list without needing a card object.
    EXPECT_EQ(Card::armourValueMap(20, 2, {engine::Value(1)}),
              (engine::ValueMap{{"id", engine::Value("ARMOUR_WEAPON_C1_01")},
                                {"level", engine::Value(2)},
                                {"materials", engine::Value(engine::ValueVector{engine::Value(1)})}}));
}

// A changed card keeps nothing of its upgrades: the level goes from 5 back to 1, and the rarity is
// read again for the new id.
TEST(Card, ChangeCardRecomputesAtLevelOne) {
    Card* card = Card::create(cardMap("ARMOUR_WEAPON_C1_01", 4));
    card->upgradeLevel();
    EXPECT_EQ(card->getLevel(), 5);
    card->changeCard(21);
    EXPECT_EQ(card->getId(), 21);
    EXPECT_EQ(card->getLevel(), 1);
    EXPECT_EQ(card->getRarity(), Rarity::RARE);
}

TEST(Card, CompareAndEqualityByKind) {
    Card* weapon3 = Card::create(cardMap("ARMOUR_WEAPON_C1_01", 3));
    Card* weapon1 = Card::create(cardMap("ARMOUR_WEAPON_C1_01", 1));
    Card* strongerWeapon = Card::create(cardMap("ARMOUR_WEAPON_C1_03", 1));
    Card* chest = Card::create(cardMap("ARMOUR_CHEST_C1_01", 3));
    // The first value tells whether the two can be compared, here by sharing a slot. The second is
    // the other card minus this one: level 1 - 3 = -2.
    EXPECT_EQ(weapon3->compareWith(weapon1), std::make_pair(true, -2));
    // When the rarities differ they decide, not the levels: 3 - 1 = 2, although the other card's
    // level is lower.
    EXPECT_EQ(weapon3->compareWith(strongerWeapon), std::make_pair(true, 2));
    EXPECT_EQ(weapon3->compareWith(chest), std::make_pair(false, 0));
    // Equal armour needs the same level as well as the same id.
    EXPECT_FALSE(weapon3->isEqual(weapon1));
    EXPECT_TRUE(weapon3->isEqual(Card::create(cardMap("ARMOUR_WEAPON_C1_01", 3))));
    EXPECT_TRUE(Card::createDefault(152)->isEqual(Card::createDefault(152)));
    EXPECT_TRUE(Card::createDefault(3)->isEqual(Card::createDefault(3)));
    // Two NONE cards aren't equal, even though their ids match.
    EXPECT_FALSE(Card::createDefault(0)->isEqual(Card::createDefault(0)));
    EXPECT_TRUE(Card::createDefault(184)->useValueAsName());
    EXPECT_TRUE(Card::createDefault(189)->useValueAsName());
    EXPECT_FALSE(Card::createDefault(183)->useValueAsName());
}

TEST(Card, RandomDrawsPickAmongTheCandidates) {
    for (int i = 0; i < 100; ++i) {
        Card::Id hero = Card::randomCard(Rarity::RARE, Type::CHARACTER);
        // The valid heroes of this rarity. A hundred rounds make a wrong candidate likely to show
        // up.
        EXPECT_TRUE(hero == 3 || hero == 7 || hero == 9) << hero;
        Card::Id some = Card::randomCard({Rarity::EPIC}, Type::ARMOUR);
        EXPECT_EQ(Card::rarityWithId(some), Rarity::EPIC);
        EXPECT_EQ(Card::typeWithId(some), Type::ARMOUR);
        EXPECT_EQ(Card::rarityWithId(Card::randomCard(Rarity::LEGENDARY)), Rarity::LEGENDARY);
        EXPECT_NE(Card::randomCard(), Card::NONE);
    }
    // No currency has this rarity, so there is no candidate and the draw returns NONE.
    EXPECT_EQ(Card::randomCard(Rarity::MYTHICAL, Type::CURRENCY), Card::NONE);
}

TEST(Card, WeightedDrawFollowsTheRunningSumOfTheLrand48Stream) {
    // A single weight takes every draw; a zero weight never does.
    for (int i = 0; i < 50; ++i) {
        // The position in the list stands for the rarity, starting at COMMON, so the third weight
        // is EPIC.
        EXPECT_EQ(Card::rarityWithId(Card::randomCard(std::vector<float>{0.0f, 0.0f, 1.0f})), Rarity::EPIC);
    }
    // r in [0, 1]: with the sum below r every time the last weighted rarity is drawn.
    for (int i = 0; i < 50; ++i) {
        // Six weights reach one place past MYTHICAL, and that last place stands for cards without
        // a rarity.
        EXPECT_EQ(Card::rarityWithId(Card::randomCard(std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})),
                  Rarity::NONE);
        EXPECT_EQ(Card::rarityWithId(Card::randomCard(std::vector<float>{0.0f, 1e-9f})), Rarity::RARE);
    }
    // The shared generator and a local copy start from the same seed, so the copy foretells the
    // draw. The rarity must take the first number of the stream: any earlier use of the generator
    // would shift it.
    engine::random::rand48().seed(7);
    engine::random::Rand48 copy(7);
    // Scales a 31-bit number to a fraction. The largest values round up to 2^31 as a float, so r
    // can be exactly 1, which is why a draw can pass the whole sum.
    const float r = static_cast<float>(copy.nextLong()) * 0x1p-31f;
    const Rarity expected = r < 0.5f ? Rarity::COMMON : Rarity::RARE;
    EXPECT_EQ(Card::rarityWithId(Card::randomCard(std::vector<float>{0.5f, 0.5f})), expected);
}

TEST(Card, UpgradeNeedsTheListedMaterialsOfTheLevelInStock) {
    // ARMOUR_WEAPON_C1_01: two levels; the first step takes two weapon materials, the last none.
    using engine::Value;
    // The number of stats entries sets the highest level, here 2. Each materials entry is the
    // price of the step up from the level at the same position, counted from 1.
    const engine::ValueVector stats{Value(engine::ValueMap{{"strength", Value(1)}}),
                                    Value(engine::ValueMap{{"strength", Value(2)}})};
    const engine::ValueVector materials{Value(engine::ValueMap{{"MATERIAL_WEAPON_01", Value(2)}}),
                                        Value(engine::ValueMap{})};
    morvane::GameData::getInstance()->load(engine::ValueMap{
        {"armours", Value(engine::ValueVector{Value(engine::ValueMap{{"name", Value("ARMOUR_WEAPON_C1_01")},
                                                                     {"type", Value("WEAPON")},
                                                                     {"stats", Value(stats)},
                                                                     {"materials", Value(materials)}})})}});
    morvane::Inventory* inventory = morvane::Inventory::getInstance();
    inventory->load();
    // One weapon material in stock for the first pass. The price is two, so no case can be
    // upgraded yet.
    inventory->addCard(Card::createDefault(152));

    // Expected answers per id and level. Above the highest level a card still counts as at its
    // maximum; level 0 is below it but can't be upgraded, whatever is in stock.
    const struct {
        Card::Id id;
        int level;
        bool atMax;
        bool canUpgradeWithOne;
        bool canUpgradeWithTwo;
    } cases[] = {
        {20, 1, false, false, true},  {20, 2, true, false, false}, {20, 3, true, false, false},
        {20, 0, false, false, false}, {21, 1, true, false, false},  // 21 has no balance record
    };
    for (int held = 1; held <= 2; ++held) {
        for (const auto& c : cases) {
            Card* card = Card::create(cardMap(Card::getDictionaryId(c.id), c.level));
            SCOPED_TRACE(std::to_string(c.id) + " level " + std::to_string(c.level) + " held " + std::to_string(held));
            EXPECT_EQ(card->isAtMaxLevel(), c.atMax);
            EXPECT_EQ(card->canUpgradeLevel(), held == 1 ? c.canUpgradeWithOne : c.canUpgradeWithTwo);
        }
        // Adds the second material after the first pass, so that only the stock differs between
        // the passes: 20 at level 1 turns from false to true, the others stay false.
        inventory->addCard(Card::createDefault(152));
    }
}

// A placeholder for an empty slot: it has an armour slot but reads as no card in all else, with
// level 0 where a default card starts at 1.
TEST(UnsetCard, HoldsOnlyItsSlot) {
    UnsetCard* unset = UnsetCard::create(Card::ArmourType::MAGIC);
    ASSERT_NE(unset, nullptr);
    EXPECT_EQ(unset->getId(), Card::NONE);
    EXPECT_EQ(unset->getArmourType(), Card::ArmourType::MAGIC);
    EXPECT_EQ(unset->getLevel(), 0);
    EXPECT_EQ(unset->getType(), Type::NONE);
    EXPECT_EQ(unset->getName(), "");
}
