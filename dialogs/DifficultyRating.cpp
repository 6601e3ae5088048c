/*
 * Compares a hero's stats with a level's requirements and turns the shortfall into a class with
 * its look. The static of picks the stat pair that counts, the gap methods cut surpluses off, and
 * rate tests the gaps against a table.
 */
#include "dialogs/DifficultyRating.h"

#include <algorithm>

#include "characters/CharacterData.h"

namespace morvane {
namespace {

// The limits of a class: a summed gap below `sum` or either gap below `single`.
struct Limit {
    DifficultyRating::Class rated;
    int sum;
    int single;
};
// Strictest first: gaps past the extreme limits also pass the hard ones, so the reverse order
// would never yield EXTREME.
const Limit kLimits[] = {{DifficultyRating::EXTREME, -11, -6}, {DifficultyRating::HARD, -6, -3}};

// Indexed by the Class value, so the rows must keep the enum's order.
const DifficultyRating::Look kLooks[] = {
    {"DIFFICULTY_MEDIUM", "modal_popup_difficulty_medium_background.png", {132, 28, 0}},
    {"DIFFICULTY_HARD", "modal_popup_difficulty_hard_background.png", {115, 15, 11}},
    {"DIFFICULTY_EXTREME", "modal_popup_difficulty_extreme_background.png", {67, 0, 105}},
};

}  // namespace

DifficultyRating DifficultyRating::of(const CharacterData& hero, int requiredStrength, int requiredToughness,
                                      int requiredDexterity, bool flying) {
    DifficultyRating rating;
    rating.flying = flying;
    rating.heroAttack = flying ? hero.getDexterity() : hero.getStrength();
    rating.heroToughness = hero.getToughness();
    rating.requiredAttack = flying ? requiredDexterity : requiredStrength;
    rating.requiredToughness = requiredToughness;
    return rating;
}

// Capped at 0 so that surplus attack cannot make up for missing toughness: 9 against 14 gives -5,
// 20 against 14 gives 0.
int DifficultyRating::attackGap() const { return std::min(heroAttack - requiredAttack, 0); }

int DifficultyRating::toughnessGap() const { return std::min(heroToughness - requiredToughness, 0); }

DifficultyRating::Class DifficultyRating::rate() const {
    const int attack = attackGap();
    const int toughness = toughnessGap();
    for (const Limit& limit : kLimits) {
        // The comparisons are strict: gaps of -3 and -3 stay MEDIUM, -4 and 0 are HARD, -7 and 0
        // are EXTREME.
        if (attack + toughness < limit.sum || attack < limit.single || toughness < limit.single) return limit.rated;
    }
    return MEDIUM;
}

const DifficultyRating::Look& DifficultyRating::look(Class rated) {
    return kLooks[std::clamp(static_cast<int>(rated), 0, static_cast<int>(EXTREME))];
}

}  // namespace morvane
