/*
 * Holds the fixed table of hero kinds, the arithmetic that turns saved stats into fight values,
 * and the lookups into the table. Both lookups scan it in order and hand out pointers to its own
 * entries, so callers share them and must not free them.
 */
#include "characters/HeroKind.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "characters/Character.h"

namespace morvane {
namespace {

// Multiplies in 64 bits, because an int product could overflow before it was clamped: 30,000,000 x
// 100 is 3,000,000,000 and comes back as 2,147,483,647.
int heldProduct(int stat, int factor) {
    const int64_t product = static_cast<int64_t>(stat) * factor;
    return static_cast<int>(
        std::clamp<int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// In field order: a strength of 12 gives 60 damage, and a toughness of 8 gives 800 hit points.
constexpr HeroKind::StatFormulas BASE = {5, 100, 0.3f, 3};

// In the order of their entity types.
const std::array<HeroKind, HeroKind::COUNT> KINDS = {{
    {3, 3, Character::GENRE_MALE, BASE},                  // swordman blue
    {4, 3, Character::GENRE_MALE, BASE},                  // swordman green
    {6, 4, Character::GENRE_FEMALE, BASE},                // saiwoman pink
    {7, 4, Character::GENRE_ROBOT, BASE},                 // saiwoman yellow
    {9, 4, Character::GENRE_MALE, BASE},                  // boroller green
    {10, 4, Character::GENRE_MALE, BASE},                 // boroller blue
    {11, 4, Character::GENRE_FEMALE, BASE},               // boroller yellow
    {15, 4, Character::GENRE_ROBOT, {9, 65, 0.25f, 4}},   // tournament blue
    {16, 4, Character::GENRE_ROBOT, {5, 150, 0.35f, 3}},  // tournament green
    {17, 4, Character::GENRE_ROBOT, {7, 100, 0.3f, 3}},   // tournament pink
}};

}  // namespace

const HeroKind::StatFormulas HeroKind::BASE_FORMULAS = BASE;

int HeroKind::StatFormulas::damage(int strength) const { return heldProduct(strength, damagePerStrength); }

int HeroKind::StatFormulas::maxHP(int toughness) const { return heldProduct(toughness, hitPointsPerToughness); }

float HeroKind::StatFormulas::shurikenCooldown(int dexterity) const {
    // With the base of 0.3 s, a dexterity of 200 leaves 0.24 s, and from about 1000 on the
    // cooldown is 0.
    return std::max(0.0f, shurikenCooldownBase - static_cast<float>(dexterity) * COOLDOWN_PER_DEXTERITY);
}

float HeroKind::StatFormulas::shurikenDamage(int dexterity) const {
    return static_cast<float>(heldProduct(dexterity, shurikenDamagePerDexterity));
}

const std::array<HeroKind, HeroKind::COUNT>& HeroKind::all() { return KINDS; }

const HeroKind* HeroKind::withCardId(Card::Id id) {
    auto found = std::find_if(KINDS.begin(), KINDS.end(), [id](const HeroKind& kind) { return kind.ident == id; });
    return found == KINDS.end() ? nullptr : &*found;
}

const HeroKind* HeroKind::withEntityType(AEClassification::Type type) {
    auto found =
        std::find_if(KINDS.begin(), KINDS.end(), [type](const HeroKind& kind) { return kind.entityType() == type; });
    // NONE is refused even if an entry should map to it, and `found` is dereferenced only once it
    // is known not to be the end.
    return type == AEClassification::NONE || found == KINDS.end() ? nullptr : &*found;
}

}  // namespace morvane
