/*
 * Builds hero models with CharacterData::create, from an id alone or with a saved map, and checks
 * their level, worn armour, stats and saved form. The fixture fills the GameData singleton first,
 * because the expected strengths are summed from the same tables and not written as numbers. Worn
 * armour is compared as a list of ids, so its order counts as well as its content. Damaged saves
 * are checked twice over: by what the hero ends up with and by how many log lines that took.
 */
#include <gtest/gtest.h>

#include "characters/CharacterData.h"
#include "engine/io/FileUtils.h"
#include "run/GameData.h"
#include "tests/support/TestEnvironment.h"

using engine::Value;
using engine::ValueMap;
using morvane::Card;
using morvane::CharacterData;
using morvane::GameData;

namespace {

class CharacterDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::getInstance()->load(engine::FileUtils::getInstance()->getValueMapFromFile("data/data.plist"));
    }
    // Makes a new card object on each call, so two calls with the same id and level give cards
    // that are equal in value but not the same card.
    static Card* armour(Card::Id id, int level) { return Card::create(Card::armourValueMap(id, level, {})); }
    static std::vector<Card::Id> wornIds(const CharacterData* hero) {
        std::vector<Card::Id> ids;
        for (Card* card : hero->getArmourList()) ids.push_back(card->getId());
        return ids;
    }
    // Adds strengths straight from the tables. The hero is given by its zero-based row, worn
    // pieces by their one-based level, so {52, 3} reads row 2 of armour 52.
    static int strengthOf(Card::Id hero, int heroRow, const std::vector<std::pair<Card::Id, int>>& worn) {
        GameData* data = GameData::getInstance();
        int sum = data->getCharacter(hero).statsWithLevel(heroRow).strength;
        for (const auto& [id, level] : worn) sum += data->getArmour(id).statsWithLevel(level - 1).strength;
        return sum;
    }
};

}  // namespace

// Heroes 3 and 5 share a class and so share one list, while the last three classes start with no
// armour at all. A new hero is level 0, which means locked, but its pieces start at level 1.
TEST_F(CharacterDataTest, NewHeroesAreLockedAndWearTheirClassDefaults) {
    const struct {
        Card::Id id;
        Card::Class heroClass;
        std::vector<Card::Id> armour;
    } cases[] = {
        {3, Card::Class::SWORDMAN, {20, 30, 25, 45}},
        {5, Card::Class::SWORDMAN, {20, 30, 25, 45}},
        {7, Card::Class::SAIWOMAN, {50, 60, 55, 75}},
        {10, Card::Class::BOROLLER, {80, 90, 95, 85, 100}},
        {12, Card::Class::FISTBOT, {}},
        {16, Card::Class::TOURNAMENT, {}},
        {20, Card::Class::NONE, {}},
    };
    for (const auto& c : cases) {
        CharacterData* hero = CharacterData::create(c.id);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->getLevel(), 0);
        EXPECT_FALSE(hero->isUnlocked());
        EXPECT_EQ(hero->getClass(), c.heroClass) << c.id;
        EXPECT_EQ(wornIds(hero), c.armour) << c.id;
        for (Card* card : hero->getArmourList()) EXPECT_EQ(card->getLevel(), 1);
    }
}

// Levels 0 and 1 both read the hero's row 0, so unlocking changes no stat. From there the row is
// the level minus one: three upgrades give level 3 and row 2.
TEST_F(CharacterDataTest, StatsAreTheHeroRowPlusTheArmourRows) {
    CharacterData* hero = CharacterData::create(7);
    const std::vector<std::pair<Card::Id, int>> defaults = {{50, 1}, {60, 1}, {55, 1}, {75, 1}};
    EXPECT_EQ(hero->getStrength(), strengthOf(7, 0, defaults));
    hero->upgradeLevel();
    EXPECT_TRUE(hero->isUnlocked());
    EXPECT_EQ(hero->getStrength(), strengthOf(7, 0, defaults));
    hero->upgradeLevel();
    hero->upgradeLevel();
    EXPECT_EQ(hero->getStrength(), strengthOf(7, 2, defaults));
    GameData* data = GameData::getInstance();
    int toughness = data->getCharacter(7).statsWithLevel(2).toughness;
    int dexterity = data->getCharacter(7).statsWithLevel(2).dexterity;
    for (Card::Id id : {50, 60, 55, 75}) {
        toughness += data->getArmour(id).statsWithLevel(0).toughness;
        dexterity += data->getArmour(id).statsWithLevel(0).dexterity;
    }
    EXPECT_EQ(hero->getToughness(), toughness);
    EXPECT_EQ(hero->getDexterity(), dexterity);

    CharacterData* unarmoured = CharacterData::create(12);
    EXPECT_EQ(unarmoured->getStrength(), data->getCharacter(12).statsWithLevel(0).strength);
    // The preview overloads use the given armour instead.
    CharacterData::ArmourList preview{armour(52, 3)};
    // The hero still wears its four defaults here, yet none of them counts: the sum is row 2 of
    // hero 7 plus row 2 of armour 52.
    EXPECT_EQ(hero->getStrength(preview), strengthOf(7, 2, {{52, 3}}));
}

// A piece whose type is not worn yet goes to the end, as helmet 35 does. One whose type is worn
// takes over that position, so chest 27 lands at index 2, where 25 was.
TEST_F(CharacterDataTest, ChangingArmourReplacesInPlaceOrAppends) {
    CharacterData* hero = CharacterData::create(3);
    Card* helmet = armour(35, 1);
    hero->changeArmour(helmet);
    EXPECT_EQ(wornIds(hero), (std::vector<Card::Id>{20, 30, 25, 45, 35}));
    EXPECT_TRUE(hero->hasEquipped(helmet));
    Card* betterChest = armour(27, 2);
    hero->changeArmour(betterChest);
    EXPECT_EQ(wornIds(hero), (std::vector<Card::Id>{20, 30, 27, 45, 35}));
    EXPECT_EQ(hero->getArmour(Card::ArmourType::CHEST), betterChest);
    // hasEquippedSameCard compares id and level, so another card object with 27 at level 2 matches
    // and one at level 1 does not. hasEquipped asks for the very same object and refuses the equal
    // copy.
    EXPECT_TRUE(hero->hasEquippedSameCard(armour(27, 2)));
    EXPECT_FALSE(hero->hasEquippedSameCard(armour(27, 1)));
    EXPECT_FALSE(hero->hasEquipped(armour(27, 2)));
    // Re-equipping the worn card keeps it alive.
    hero->changeArmour(betterChest);
    EXPECT_EQ(hero->getArmour(Card::ArmourType::CHEST)->getId(), 27);

    hero->removeArmour(Card::ArmourType::WEAPON);
    EXPECT_EQ(hero->getArmour(Card::ArmourType::WEAPON), nullptr);
    // Removing a type that is no longer worn changes nothing. The first removal closed the gap, so
    // 30 now leads the list.
    hero->removeArmour(Card::ArmourType::WEAPON);
    EXPECT_EQ(wornIds(hero), (std::vector<Card::Id>{30, 27, 45, 35}));
}

// The armour is saved under slot names, so the map does not keep the order in which pieces were
// put on. Loading sets the order by slot, and the restored hero must save to an equal map.
TEST_F(CharacterDataTest, SavedFormRoundTripsInSlotOrder) {
    CharacterData* hero = CharacterData::create(9);
    hero->upgradeLevel();
    hero->upgradeLevel();
    hero->changeArmour(armour(97, 3));
    const ValueMap saved = hero->getValueMap();
    EXPECT_EQ(saved.at("id").asString(), "CHARACTER_C3_01");
    EXPECT_EQ(saved.at("level").asInt(), 2);
    EXPECT_EQ(saved.at("armour").asValueMap().at("HELMET"),
              Value(ValueMap{{"id", Value("ARMOUR_HELMET_C3_03")}, {"level", Value(3)}}));

    CharacterData* restored = CharacterData::create(9, saved);
    EXPECT_EQ(restored->getId(), 9);
    EXPECT_EQ(restored->getLevel(), 2);
    EXPECT_EQ(restored->getValueMap(), saved);
    // Slots come back in the order weapon, helmet, chest, wristband, boots, magic.
    EXPECT_EQ(wornIds(restored), (std::vector<Card::Id>{80, 97, 85, 90, 100}));

    // The boots entry has no level and is still accepted. Slots missing from the armour map stay
    // empty and are not filled with class defaults, so just 81 and 100 are worn, weapon first.
    ValueMap bootsFirst{
        {"id", Value("CHARACTER_C3_01")},
        {"level", Value(1)},
        {"armour",
         Value(ValueMap{{"BOOTS", Value(ValueMap{{"id", Value("ARMOUR_BOOTS_C3_01")}})},
                        {"WEAPON", Value(ValueMap{{"id", Value("ARMOUR_WEAPON_C3_02")}, {"level", Value(2)}})}})}};
    EXPECT_EQ(wornIds(CharacterData::create(9, bootsFirst)), (std::vector<Card::Id>{81, 100}));
    // The hero's card reports the saved level 1 but writes just its id.
    EXPECT_EQ(CharacterData::create(9, bootsFirst)->getCard()->getValueMap(),
              (ValueMap{{"id", Value("CHARACTER_C3_01")}}));
    EXPECT_EQ(CharacterData::create(9, bootsFirst)->getCard()->getLevel(), 1);
}

TEST_F(CharacterDataTest, SavedFormsThatNameWrongCardsAreRefused) {
    // Four entries are refused with one log line each: the unknown hero id, a hero card as weapon,
    // an unknown helmet and a magic entry that is text instead of a map. The id passed to create
    // wins, level 3 is kept, and the valid chest 26 is still worn.
    ValueMap corrupt{{"id", Value("NOT_A_HERO")},
                     {"level", Value(3)},
                     {"armour", Value(ValueMap{{"WEAPON", Value(ValueMap{{"id", Value("CHARACTER_C1_01")}})},
                                               {"HELMET", Value(ValueMap{{"id", Value("FUTURE_HELMET")}})},
                                               {"CHEST", Value(ValueMap{{"id", Value("ARMOUR_CHEST_C1_02")}})},
                                               {"MAGIC", Value("ARMOUR_MAGIC_C1_01")}})}};
    testsupport::LogCapture log;
    CharacterData* hero = CharacterData::create(4, corrupt);
    EXPECT_EQ(hero->getId(), 4);
    EXPECT_EQ(hero->getLevel(), 3);
    EXPECT_EQ(wornIds(hero), (std::vector<Card::Id>{26}));
    EXPECT_EQ(log.count("CharacterData"), 4u);
}

TEST_F(CharacterDataTest, ASavedSlotHoldingAnotherSlotsPieceNeverDoublesThatSlot) {
    // The WEAPON slot is read first and holds helmet 36, which is worn as a helmet. When the
    // HELMET slot then offers 35, that type is taken, so 35 is dropped with a log line and the
    // strength counts one helmet.
    ValueMap twoHelmets{{"id", Value("CHARACTER_C1_01")},
                        {"level", Value(1)},
                        {"armour", Value(ValueMap{{"WEAPON", Value(ValueMap{{"id", Value("ARMOUR_HELMET_C1_02")}})},
                                                  {"HELMET", Value(ValueMap{{"id", Value("ARMOUR_HELMET_C1_01")}})},
                                                  {"BOOTS", Value(ValueMap{{"id", Value("ARMOUR_BOOTS_C1_01")}})}})}};
    testsupport::LogCapture log;
    CharacterData* hero = CharacterData::create(3, twoHelmets);
    EXPECT_EQ(wornIds(hero), (std::vector<Card::Id>{36, 40}));
    EXPECT_EQ(log.count("already worn"), 1u);
    EXPECT_EQ(hero->getStrength(), strengthOf(3, 0, {{36, 1}, {40, 1}}));
}

TEST_F(CharacterDataTest, ANegativeSavedLevelIsReadAsLocked) {
    testsupport::LogCapture log;
    // The level is raised to 0 when it is read. Kept at -4, one upgrade would give -3 and the hero
    // would stay locked.
    CharacterData* hero = CharacterData::create(6, ValueMap{{"id", Value("CHARACTER_C2_01")}, {"level", Value(-4)}});
    EXPECT_EQ(hero->getLevel(), 0);
    EXPECT_FALSE(hero->isUnlocked());
    EXPECT_EQ(log.count("read as locked"), 1u);
    hero->upgradeLevel();
    EXPECT_TRUE(hero->isUnlocked()) << "one upgrade unlocks it, as for any locked hero";
}
