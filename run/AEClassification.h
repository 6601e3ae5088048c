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

    // Enemy kinds the missions count together.
    enum class Group : int {
        BIRDMEN,   // 15, 18
        SAMURAI,   // 16, 20, 25
        SPEARMEN,  // 17, 19
        THROWERS,  // 21, 22, 26
        WIZARDS,   // 23
        BOMBERS,   // 24, 27
    };

    // The category of a type; none outside 1 to 66.
    static Category getCategoryFromType(Type type);
    static bool isInGroup(Type type, Group group);
    // The tower, dragon, Annubis and samurai bosses and their alternates: 29 to 36.
    static bool isBossType(Type type) { return type >= FIRST_BOSS && type <= LAST_BOSS; }
    static constexpr Type FIRST_BOSS = 29;
    static constexpr Type LAST_BOSS = 36;
    // The hero type a hero card plays as; none for other cards.
    static Type getTypeFromCardId(CardTable::Id id);
};

}  // namespace morvane
