#pragma once
#include <array>

#include "data/Card.h"
#include "run/AEClassification.h"

namespace morvane {

// One playable hero kind: the card it is, how many strikes its slash combo has, the genre its voice
// sounds are named with, and the factors that turn its saved stats into damage, hit points and
// shuriken values. Every hero of a run is one of the ten kinds; only the tournament kinds have
// factors of their own.
struct HeroKind {
    // damage = strength x damagePerStrength; hit points = toughness x hitPointsPerToughness;
    // shuriken cooldown = cooldownBase - dexterity x 0.0003 s; shuriken damage = dexterity x
    // shurikenDamagePerDexterity.
    struct StatFormulas {
        int damagePerStrength;
        int hitPointsPerToughness;
        float shurikenCooldownBase;
        int shurikenDamagePerDexterity;

        static constexpr float COOLDOWN_PER_DEXTERITY = 0.0003f;

        // Products beyond the int range are held at its ends.
        int damage(int strength) const;
        int maxHP(int toughness) const;
        // Never below 0: a very dexterous hero throws as often as it can, not "before" it threw.
        float shurikenCooldown(int dexterity) const;
        float shurikenDamage(int dexterity) const;
    };
    // The formulas of every kind but the tournament ones.
    static const StatFormulas BASE_FORMULAS;

    Card::Id ident;
    int numSlashes;
    const char* genre;
    StatFormulas formulas;

    // The entity type the kind is made as (1 to 10).
    AEClassification::Type entityType() const { return AEClassification::getTypeFromCardId(ident); }

    static constexpr size_t COUNT = 10;
    static const std::array<HeroKind, COUNT>& all();
    // Null for a card or type that no kind plays (ids 5, 8 and 12 to 14 are no heroes).
    static const HeroKind* withCardId(Card::Id id);
    static const HeroKind* withEntityType(AEClassification::Type type);
};

}  // namespace morvane
