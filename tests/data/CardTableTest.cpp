/*
 * Checks the card identifier table against a second one built here by hand from ranges and word
 * lists. The first test compares each row with this copy, and the others cover the ways in and out
 * of the table: text to id, the filter of valid ids, and the form in which a card is saved. Two
 * rules run through them: an id without an entry reads as an empty row, and a text that isn't
 * known reads as id 3, the first hero.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/CardTable.h"

using morvane::CardTable;
using Id = CardTable::Id;
using Type = CardTable::Type;
using Rarity = CardTable::Rarity;
using Class = CardTable::Class;
using Slot = CardTable::ArmourType;

namespace {

// Rarity and class are plain numbers here, compared after a cast, so the test also pins the
// numeric values of the two enums.
struct Expected {
    std::string text;
    Type type;
    int rarity;
    int cardClass;
    Slot slot;
};

// The identifier table written out from its published description, independent of the builder.
std::map<Id, Expected> expectedTable() {
    std::map<Id, Expected> table;
    const struct {
        Id id;
        const char* text;
        int rarity;
        int heroClass;
    } heroes[] = {
        {3, "CHARACTER_C1_01", 2, 1},  {4, "CHARACTER_C1_02", 3, 1},  {5, "CHARACTER_C1_03", 5, 1},
        {6, "CHARACTER_C2_01", 4, 2},  {7, "CHARACTER_C2_02", 2, 2},  {8, "CHARACTER_C2_03", 5, 2},
        {9, "CHARACTER_C3_01", 2, 3},  {10, "CHARACTER_C3_02", 3, 3}, {11, "CHARACTER_C3_03", 5, 3},
        {12, "CHARACTER_C4_01", 3, 4}, {13, "CHARACTER_C4_02", 4, 4}, {14, "CHARACTER_C4_03", 5, 4},
        {15, "CHARACTER_T_01", 3, 5},  {16, "CHARACTER_T_02", 3, 5},  {17, "CHARACTER_T_03", 3, 5},
    };
    // These heroes keep their text, rarity and class, but their type reads as NONE. The same five
    // ids come back from invalidBlueprintIds() further down.
    const std::set<Id> noKind = {5, 8, 12, 13, 14};
    for (const auto& h : heroes) {
        table[h.id] = {h.text, noKind.count(h.id) ? Type::NONE : Type::CHARACTER, h.rarity, h.heroClass, Slot::NONE};
    }
    // Class x slot -> first id of its five tiers, as the range table gives it.
    const struct {
        const char* word;
        Slot slot;
        Id first[4];
    } armour[] = {
        {"WEAPON", Slot::WEAPON, {20, 50, 80, 110}},       {"CHEST", Slot::CHEST, {25, 55, 85, 115}},
        {"WRISTBAND", Slot::WRISTBAND, {30, 60, 90, 120}}, {"HELMET", Slot::HELMET, {35, 65, 95, 125}},
        {"BOOTS", Slot::BOOTS, {40, 70, 100, 130}},        {"MAGIC", Slot::MAGIC, {45, 75, 105, 135}},
    };
    for (const auto& a : armour) {
        for (int c = 1; c <= 4; ++c) {
            for (int tier = 1; tier <= 5; ++tier) {
                // Each class and slot owns five consecutive ids, one per tier, and the tier is
                // also the rarity. Class 2 WEAPON starts at 50, so tier 3 is 50 + 3 - 1 = 52,
                // "ARMOUR_WEAPON_C2_03".
                table[a.first[c - 1] + tier - 1] = {
                    std::string("ARMOUR_") + a.word + "_C" + std::to_string(c) + "_0" + std::to_string(tier),
                    Type::ARMOUR, tier, c, a.slot};
            }
        }
    }
    table[142] = {"MATERIAL_SHARED_01", Type::MATERIAL, 1, 0, Slot::NONE};
    // Rarities of ids 143 to 151, which are materials with an empty text. Only 142, the first of
    // the shared materials, has a text of its own.
    const int textless[] = {1, 1, 1, 1, 2, 2, 3, 4, 5};
    for (int i = 0; i < 9; ++i) table[143 + i] = {"", Type::MATERIAL, textless[i], 0, Slot::NONE};
    const char* materialWords[] = {"WEAPON", "CHEST", "WRISTBAND", "HELMET", "BOOTS", "MAGIC"};
    for (int position = 0; position < 6; ++position) {
        for (int tier = 1; tier <= 5; ++tier) {
            // Five tiers for each of six words, from 152 to 181. HELMET is position 3, so its tier
            // 2 is 152 + 15 + 1 = 168. The slot stays NONE although the word names one.
            table[152 + 5 * position + tier - 1] = {
                std::string("MATERIAL_") + materialWords[position] + "_0" + std::to_string(tier), Type::MATERIAL, tier,
                0, Slot::NONE};
        }
    }
    const char* currencies[] = {"MAIN_CURRENCY",    "HARD_CURRENCY",     "TOURNAMENT_CURRENCY",
                                "UNKNOWN_MATERIAL", "UNKNOWN_BLUEPRINT", "UNKNOWN_ARMOUR"};
    for (int i = 0; i < 6; ++i) table[184 + i] = {currencies[i], Type::CURRENCY, 0, 0, Slot::NONE};
    table[0] = {"NONE", Type::NONE, 0, 0, Slot::NONE};
    return table;
}

}  // namespace

TEST(CardTable, EveryIdHasItsTextKindRarityClassAndSlot) {
    const auto expected = expectedTable();
    // The range runs past both ends of the table, so negative and too large ids are checked to
    // give the empty row too.
    for (Id id = -2; id <= 260; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        auto found = expected.find(id);
        // An id missing from the expected table, such as 18 or 182, must read as an empty row of
        // type NONE.
        const Expected want = found != expected.end() ? found->second : Expected{"", Type::NONE, 0, 0, Slot::NONE};
        const auto& row = CardTable::row(id);
        EXPECT_EQ(row.text, want.text);
        EXPECT_EQ(row.type, want.type);
        EXPECT_EQ(static_cast<int>(row.rarity), want.rarity);
        EXPECT_EQ(static_cast<int>(row.cardClass), want.cardClass);
        EXPECT_EQ(row.armourType, want.slot);
    }
}

TEST(CardTable, EveryTextReadsBackAsItsId) {
    std::set<std::string> seen;
    for (Id id = 0; id <= CardTable::LAST_ID; ++id) {
        const std::string& text = CardTable::row(id).text;
        // Textless rows can't be looked up by text, so they are left out of the round trip.
        if (text.empty()) continue;
        EXPECT_TRUE(seen.insert(text).second) << "duplicate text " << text;
        EXPECT_EQ(CardTable::idForText(text), id) << text;
        EXPECT_TRUE(CardTable::hasText(text));
    }
    // NONE, the heroes, the armour, the one named shared material, the tiered materials and the
    // currencies: 173 different texts.
    EXPECT_EQ(seen.size(), 1u + 15u + 120u + 1u + 30u + 6u);
}

// The answer 3 is ambiguous, as it is also the id of "CHARACTER_C1_01". A caller that must tell a
// real hero from an unknown text has to ask hasText() as well. The lookup is exact: lower case or
// a leading space is enough to miss.
TEST(CardTable, UnknownTextsReadAsTheFirstHeroAndNoneAsZero) {
    EXPECT_EQ(CardTable::idForText("NONE"), 0);
    for (const char* unknown : {"", "none", "CHARACTER_C1_04", "MATERIAL_SHARED_02", " MAIN_CURRENCY", "ARMOUR"}) {
        EXPECT_EQ(CardTable::idForText(unknown), 3) << unknown;
        EXPECT_FALSE(CardTable::hasText(unknown)) << unknown;
    }
}

TEST(CardTable, ValidIdentsLeaveOutTheListedRanges) {
    std::set<Id> invalid = {1, 2, 5, 8, 182, 183};
    for (Id id = 12; id <= 19; ++id) invalid.insert(id);
    for (Id id = 110; id <= 141; ++id) invalid.insert(id);
    for (Id id = 187; id <= 198; ++id) invalid.insert(id);
    for (Id id = 0; id <= 220; ++id) EXPECT_EQ(CardTable::isValidIdent(id), invalid.count(id) == 0) << id;
}

// The filter sees valid ids only. Heroes 15 to 17 are of type CHARACTER but fall in the invalid
// range 12 to 19, and the 30 class 4 armours from 110 on drop out, which leaves 120 - 30 = 90.
TEST(CardTable, ValidIdsAreAscendingAndFiltered) {
    auto heroes = CardTable::validIds([](const CardTable::Row& r) { return r.type == Type::CHARACTER; });
    EXPECT_EQ(heroes, (std::vector<Id>{3, 4, 6, 7, 9, 10, 11}));
    auto armour = CardTable::validIds([](const CardTable::Row& r) { return r.type == Type::ARMOUR; });
    ASSERT_EQ(armour.size(), 90u);
    EXPECT_EQ(armour.front(), 20);
    EXPECT_EQ(armour.back(), 109);
    auto noRarity = CardTable::validIds([](const CardTable::Row& r) { return r.rarity == Rarity::NONE; });
    // Currencies 187 to 189 are invalid. Id 0 has no rarity either and passes isValidIdent(), yet
    // it isn't listed.
    EXPECT_EQ(noRarity, (std::vector<Id>{184, 185, 186}));
    EXPECT_EQ(CardTable::invalidBlueprintIds(), (std::vector<Id>{5, 8, 12, 13, 14}));
}

// A textless material is saved by its number, as "MATERIAL_143", so it survives a save although
// its text is empty. An id with neither form gives an empty string and is skipped.
TEST(CardTable, SaveFormsReadBackForEveryCardThatHasOne) {
    for (Id id = 0; id <= CardTable::LAST_ID; ++id) {
        const std::string saved = CardTable::saveText(id);
        if (saved.empty()) continue;
        EXPECT_EQ(CardTable::idForSaveText(saved), id) << saved;
    }
    EXPECT_EQ(CardTable::saveText(142), "MATERIAL_SHARED_01");
    EXPECT_EQ(CardTable::saveText(143), "MATERIAL_143");
    EXPECT_EQ(CardTable::saveText(151), "MATERIAL_151");
    EXPECT_EQ(CardTable::saveText(1), "");
    EXPECT_EQ(CardTable::row(143).text, "");
    // The numbered form is accepted for the textless materials only: 152 has a text of its own, so
    // "MATERIAL_152" is unknown and falls back to 3.
    for (const char* other : {"MATERIAL_152", "MATERIAL_1430", "MATERIAL_", ""}) {
        EXPECT_EQ(CardTable::idForSaveText(other), 3) << other;
    }
}
