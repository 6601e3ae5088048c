#pragma once
#include "engine/base/Color.h"

namespace morvane {

class CharacterData;

// How far a hero falls short of a level: the gaps of the attack stat (dexterity on flying levels,
// strength otherwise) and of toughness against the level's required stats, each at most 0, and the
// class the two gaps give.
class DifficultyRating {
public:
    enum Class : int { MEDIUM = 0, HARD = 1, EXTREME = 2 };

    struct Look {
        const char* key;
        const char* badge;
        engine::Color3B stroke;
    };

    int heroAttack = 0;
    int heroToughness = 0;
    int requiredAttack = 0;
    int requiredToughness = 0;
    bool flying = false;

    static DifficultyRating of(const CharacterData& hero, int requiredStrength, int requiredToughness,
                               int requiredDexterity, bool flying);
    int attackGap() const;
    int toughnessGap() const;
    // Extreme, then hard, are tested first.
    Class rate() const;
    static const Look& look(Class rated);
};

}  // namespace morvane
