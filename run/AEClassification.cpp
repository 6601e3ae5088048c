/*
 * Answers questions about type numbers from constant tables: which category a type falls in,
 * whether it belongs to a mission group, and which hero a card plays as. Input outside a table
 * gives the none value or false, not an error.
 */
#include "run/AEClassification.h"

#include <array>
#include <cstdint>

namespace morvane {
namespace {

// Types 1 to 66 in consecutive runs of one category: {last type of the run, category}.
constexpr std::array<std::pair<AEClassification::Type, AEClassification::Category>, 8> CATEGORY_RUNS = {{
    {10, AEClassification::CHARACTER},
    {14, AEClassification::CHARACTER_SHOT},
    {37, AEClassification::ENEMY},
    {45, AEClassification::ENEMY_SHOT},
    {52, AEClassification::COLLECTIBLE},
    {60, AEClassification::OBSTACLE},
    {62, AEClassification::DAMAGE_AREA},
    {66, AEClassification::OTHER},
}};

// Hero cards 3 to 17 and the hero type each plays as.
constexpr CardTable::Id FIRST_HERO_CARD = 3;
// Indexed by card id minus 3: card 15 reads index 12 and gives type 8, while card 5 reads index 2
// and gives 0, no hero.
constexpr std::array<uint8_t, 15> TYPE_OF_HERO_CARD = {1, 2, 0, 3, 4, 0, 5, 6, 7, 0, 0, 0, 8, 9, 10};

struct GroupTypes {
    AEClassification::Group group;
    std::array<AEClassification::Type, 3> types;  // 0 fills the rest
};

constexpr std::array<GroupTypes, 6> GROUPS = {{
    {AEClassification::Group::BIRDMEN, {15, 18, 0}},
    {AEClassification::Group::SAMURAI, {16, 20, 25}},
    {AEClassification::Group::SPEARMEN, {17, 19, 0}},
    {AEClassification::Group::THROWERS, {21, 22, 26}},
    {AEClassification::Group::WIZARDS, {23, 0, 0}},
    {AEClassification::Group::BOMBERS, {24, 27, 0}},
}};

}  // namespace

bool AEClassification::isInGroup(Type type, Group group) {
    // The group rows are padded with 0, so without this test type 0 would count as a member of
    // BIRDMEN.
    if (type == NONE) return false;
    for (const GroupTypes& row : GROUPS) {
        if (row.group != group) continue;
        for (Type member : row.types) {
            if (member == type) return true;
        }
    }
    return false;
}

AEClassification::Category AEClassification::getCategoryFromType(Type type) {
    if (type < 1 || type > LAST_TYPE) return NO_CATEGORY;
    // The first run whose last type is not below the given one wins, so the rows must stay in
    // ascending order: 15 passes 10 and 14 and stops at 37, ENEMY.
    for (const auto& [last, category] : CATEGORY_RUNS) {
        if (type <= last) return category;
    }
    return NO_CATEGORY;
}

AEClassification::Type AEClassification::getTypeFromCardId(CardTable::Id id) {
    const int index = id - FIRST_HERO_CARD;
    if (index < 0 || index >= static_cast<int>(TYPE_OF_HERO_CARD.size())) return NONE;
    return TYPE_OF_HERO_CARD[index];
}

}  // namespace morvane
