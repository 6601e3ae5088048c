/*
 * Builds one table of fixed facts for the card ids from a few compact lists and numbering
 * formulas, and answers lookups by id and by text from it. The add functions fill an array of
 * empty rows; allRows() runs them once on first use, and idsByText() then derives the reverse map
 * from the finished rows. Both stay unchanged for the rest of the run. A separate list of id
 * ranges decides which rows validIds() may offer.
 */
#include "data/CardTable.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace morvane {
namespace {

using Id = CardTable::Id;
using Type = CardTable::Type;
using Rarity = CardTable::Rarity;
using Class = CardTable::Class;
using ArmourType = CardTable::ArmourType;
using Row = CardTable::Row;
using Rows = std::array<Row, CardTable::LAST_ID + 1>;

constexpr Id FIRST_ARMOUR_ID = 20;
constexpr Id ARMOUR_IDS_PER_CLASS = 30;
constexpr Id TIERS = 5;
constexpr Id FIRST_SHARED_MATERIAL_ID = 142;
constexpr Id FIRST_SLOT_MATERIAL_ID = 152;
constexpr int ARMOUR_CLASSES = 4;

// The id order differs from the numbers of ArmourType (CHEST is at position 1 but has the value
// 3), so a position must be looked up and not cast.
struct Slot {
    ArmourType type;
    const char* word;
};
// Slot position in the id numbering -> slot and its word in the text forms.
const std::array<Slot, 6> SLOTS_IN_ID_ORDER = {{
    {ArmourType::WEAPON, "WEAPON"},
    {ArmourType::CHEST, "CHEST"},
    {ArmourType::WRISTBAND, "WRISTBAND"},
    {ArmourType::HELMET, "HELMET"},
    {ArmourType::BOOTS, "BOOTS"},
    {ArmourType::MAGIC, "MAGIC"},
}};

struct HeroRow {
    Id id;
    const char* text;
    Rarity rarity;
    Class heroClass;
};
const std::array<HeroRow, 15> HEROES = {{
    {3, "CHARACTER_C1_01", Rarity::RARE, Class::SWORDMAN},
    {4, "CHARACTER_C1_02", Rarity::EPIC, Class::SWORDMAN},
    {5, "CHARACTER_C1_03", Rarity::MYTHICAL, Class::SWORDMAN},
    {6, "CHARACTER_C2_01", Rarity::LEGENDARY, Class::SAIWOMAN},
    {7, "CHARACTER_C2_02", Rarity::RARE, Class::SAIWOMAN},
    {8, "CHARACTER_C2_03", Rarity::MYTHICAL, Class::SAIWOMAN},
    {9, "CHARACTER_C3_01", Rarity::RARE, Class::BOROLLER},
    {10, "CHARACTER_C3_02", Rarity::EPIC, Class::BOROLLER},
    {11, "CHARACTER_C3_03", Rarity::MYTHICAL, Class::BOROLLER},
    {12, "CHARACTER_C4_01", Rarity::EPIC, Class::FISTBOT},
    {13, "CHARACTER_C4_02", Rarity::LEGENDARY, Class::FISTBOT},
    {14, "CHARACTER_C4_03", Rarity::MYTHICAL, Class::FISTBOT},
    {15, "CHARACTER_T_01", Rarity::EPIC, Class::TOURNAMENT},
    {16, "CHARACTER_T_02", Rarity::EPIC, Class::TOURNAMENT},
    {17, "CHARACTER_T_03", Rarity::EPIC, Class::TOURNAMENT},
}};

// The shared materials after 142 carry no text form; only their rarities are known.
const std::array<Rarity, 9> TEXTLESS_MATERIAL_RARITIES = {
    Rarity::COMMON, Rarity::COMMON, Rarity::COMMON,    Rarity::COMMON,   Rarity::RARE,
    Rarity::RARE,   Rarity::EPIC,   Rarity::LEGENDARY, Rarity::MYTHICAL,
};

const std::array<std::pair<Id, const char*>, 6> CURRENCIES = {{
    {184, "MAIN_CURRENCY"},
    {185, "HARD_CURRENCY"},
    {186, "TOURNAMENT_CURRENCY"},
    {187, "UNKNOWN_MATERIAL"},
    {188, "UNKNOWN_BLUEPRINT"},
    {189, "UNKNOWN_ARMOUR"},
}};

// Ids outside the valid set never take part in the id queries and random draws.
const std::array<std::pair<Id, Id>, 7> INVALID_RANGES = {{
    {1, 2},
    {5, 5},
    {8, 8},
    {12, 19},
    {110, 141},
    {182, 183},
    {187, 198},
}};

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void addHeroes(Rows& rows) {
    const auto& invalid = CardTable::invalidBlueprintIds();
    for (const HeroRow& hero : HEROES) {
        bool blueprint = std::find(invalid.begin(), invalid.end(), hero.id) == invalid.end();
        rows[hero.id] = {hero.text, blueprint ? Type::CHARACTER : Type::NONE, hero.rarity, hero.heroClass,
                         ArmourType::NONE};
    }
}

void addArmour(Rows& rows) {
    for (int heroClass = 1; heroClass <= ARMOUR_CLASSES; ++heroClass) {
        for (size_t position = 0; position < SLOTS_IN_ID_ORDER.size(); ++position) {
            for (int tier = 1; tier <= TIERS; ++tier) {
                // Classes take blocks of 30 ids, slots blocks of 5 within them, tiers single ids.
                // Class 2, position 2, tier 4 gives 20 + 30 + 10 + 3 = 63, the row
                // ARMOUR_WRISTBAND_C2_04. The highest result is 20 + 90 + 25 + 4 = 139, below the
                // first material.
                Id id = FIRST_ARMOUR_ID + ARMOUR_IDS_PER_CLASS * (heroClass - 1) + TIERS * static_cast<Id>(position) +
                        (tier - 1);
                const Slot& slot = SLOTS_IN_ID_ORDER[position];
                // The casts rely on the enum values: tiers 1 to 5 are COMMON to MYTHICAL, classes
                // 1 to 4 are SWORDMAN to FISTBOT.
                rows[id] = {
                    std::string("ARMOUR_") + slot.word + "_C" + std::to_string(heroClass) + "_" + twoDigits(tier),
                    Type::ARMOUR, static_cast<Rarity>(tier), static_cast<Class>(heroClass), slot.type};
            }
        }
    }
}

void addMaterials(Rows& rows) {
    rows[FIRST_SHARED_MATERIAL_ID] = {"MATERIAL_SHARED_01", Type::MATERIAL, Rarity::COMMON, Class::NONE,
                                      ArmourType::NONE};
    // These rows get the ids 143 to 151. isTextlessMaterial() recognises them by the empty text
    // together with the kind MATERIAL.
    for (size_t i = 0; i < TEXTLESS_MATERIAL_RARITIES.size(); ++i) {
        rows[FIRST_SHARED_MATERIAL_ID + 1 + static_cast<Id>(i)] = {"", Type::MATERIAL, TEXTLESS_MATERIAL_RARITIES[i],
                                                                   Class::NONE, ArmourType::NONE};
    }
    for (size_t position = 0; position < SLOTS_IN_ID_ORDER.size(); ++position) {
        for (int tier = 1; tier <= TIERS; ++tier) {
            // Position 3 at tier 1 gives 152 + 15 + 0 = 167, MATERIAL_HELMET_01. The slot shows
            // only in the text; the armour type stays NONE.
            Id id = FIRST_SLOT_MATERIAL_ID + TIERS * static_cast<Id>(position) + (tier - 1);
            rows[id] = {std::string("MATERIAL_") + SLOTS_IN_ID_ORDER[position].word + "_" + twoDigits(tier),
                        Type::MATERIAL, static_cast<Rarity>(tier), Class::NONE, ArmourType::NONE};
        }
    }
}

void addCurrencies(Rows& rows) {
    for (const auto& [id, text] : CURRENCIES) {
        rows[id] = {text, Type::CURRENCY, Rarity::NONE, Class::NONE, ArmourType::NONE};
    }
}

// The lambda runs once, and concurrent first callers wait for it. The add functions must not call
// row() or allRows(), since entering a static's initialisation again from inside it is undefined
// behaviour. Ids that no add function fills, such as 18 or 140, keep the empty row.
const Rows& allRows() {
    static const Rows rows = [] {
        Rows built{};
        built[0].text = "NONE";
        addHeroes(built);
        addArmour(built);
        addMaterials(built);
        addCurrencies(built);
        return built;
    }();
    return rows;
}

const std::string TEXTLESS_MATERIAL_PREFIX = "MATERIAL_";

bool isTextlessMaterial(Id id) {
    const Row& row = CardTable::row(id);
    return row.type == Type::MATERIAL && row.text.empty();
}

const std::unordered_map<std::string, Id>& idsByText() {
    static const std::unordered_map<std::string, Id> map = [] {
        std::unordered_map<std::string, Id> built;
        const Rows& rows = allRows();
        for (Id id = 0; id <= CardTable::LAST_ID; ++id) {
            // Leaving out rows without text keeps the textless materials from claiming the empty
            // key. emplace() keeps the first entry, so if two rows shared a text the lower id
            // would win.
            if (!rows[id].text.empty()) built.emplace(rows[id].text, id);
        }
        return built;
    }();
    return map;
}

}  // namespace

const CardTable::Row& CardTable::row(Id id) {
    static const Row empty;
    return id >= 0 && id <= LAST_ID ? allRows()[id] : empty;
}

CardTable::Id CardTable::idForText(const std::string& text) {
    const auto& map = idsByText();
    auto found = map.find(text);
    // A result of 3 is also the true id of CHARACTER_C1_01; hasText() tells the two cases apart.
    return found == map.end() ? UNKNOWN_TEXT_ID : found->second;
}

bool CardTable::hasText(const std::string& text) { return idsByText().count(text) > 0; }

std::string CardTable::saveText(Id id) {
    return isTextlessMaterial(id) ? TEXTLESS_MATERIAL_PREFIX + std::to_string(id) : row(id).text;
}

CardTable::Id CardTable::idForSaveText(const std::string& text) {
    // Slot materials such as MATERIAL_WEAPON_01 have the prefix too, so a miss in the loop falls
    // through to the ordinary lookup. Comparing whole texts instead of parsing a number keeps
    // MATERIAL_0143 or MATERIAL_20 from reading as a shared material.
    if (text.compare(0, TEXTLESS_MATERIAL_PREFIX.size(), TEXTLESS_MATERIAL_PREFIX) == 0) {
        for (Id id = 0; id <= LAST_ID; ++id) {
            if (isTextlessMaterial(id) && saveText(id) == text) return id;
        }
    }
    return idForText(text);
}

bool CardTable::isValidIdent(Id id) {
    return std::none_of(INVALID_RANGES.begin(), INVALID_RANGES.end(),
                        [id](const auto& range) { return id >= range.first && id <= range.second; });
}

const std::vector<CardTable::Id>& CardTable::invalidBlueprintIds() {
    static const std::vector<Id> ids = {5, 8, 12, 13, 14};
    return ids;
}

std::vector<CardTable::Id> CardTable::validIds(const std::function<bool(const Row&)>& keep) {
    std::vector<Id> ids;
    // Starting at 1 leaves out the NONE row, which isValidIdent() itself accepts. `keep` must hold
    // a callable, as an empty std::function throws when called.
    for (Id id = 1; id <= LAST_ID; ++id) {
        if (isValidIdent(id) && keep(row(id))) ids.push_back(id);
    }
    return ids;
}

}  // namespace morvane
