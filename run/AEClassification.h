#pragma once

#include "data/CardTable.h"

namespace morvane {

// The type number and category of every thing that lives in a run.
class AEClassification {
public:
    // 1 to 66; 0 is no type.
    using Type = int;
    static constexpr Type NONE = 0;
    static constexpr Type LAST_TYPE = 66;

    enum Category : int {
        NO_CATEGORY = 0,
        CHARACTER = 1,
        CHARACTER_SHOT = 2,
        ENEMY = 3,
        ENEMY_SHOT = 4,
        COLLECTIBLE = 5,
        OBSTACLE = 6,
        DAMAGE_AREA = 7,
        OTHER = 8,
    };

    // The category of a type; none outside 1 to 66.
    static Category getCategoryFromType(Type type);
    // The hero type a hero card plays as; none for other cards.
    static Type getTypeFromCardId(CardTable::Id id);
};

}  // namespace morvane
