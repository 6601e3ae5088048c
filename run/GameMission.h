#pragma once
#include <optional>
#include <string>

#include "engine/base/Ref.h"

namespace morvane {

// The condition that wins a level.
class GameMission : public engine::Ref {
public:
    enum Type : int {
        KILL_ENEMIES = 0,
        SURVIVE = 1,
        COLLECT = 2,
        DESTROY = 3,
        KILL_BIRDMANS = 4,
        KILL_SAMURAIS = 5,
        KILL_SPEARMANS = 6,
        KILL_THROWERS = 7,
        KILL_WIZARDS = 8,
        KILL_BOMBERS = 9,
        KILL_BOSS_TOWER = 10,
        KILL_BOSS_DRAGON = 11,
        KILL_BOSS_ANNUBIS = 12,
        KILL_BOSS_SAMURAI = 13,
        KILL_BOSS_TOWER_ALTERNATE = 14,
        KILL_BOSS_DRAGON_ALTERNATE = 15,
        KILL_BOSS_ANNUBIS_ALTERNATE = 16,
        KILL_BOSS_SAMURAI_ALTERNATE = 17,
        TUTORIAL = 18,
    };

    // The type a level file names; "KILL_BOSS" is the boss of the stage's boss skin. Anything else,
    // and "KILL_BOSS" on a stage without a boss, is KILL_ENEMIES.
    static Type missionTypeFromString(const std::string& key, const std::string& stage);
    // The same lookup without the fallback: none for an unknown key or a boss mission without a boss.
    static std::optional<Type> findMissionType(const std::string& key, const std::string& stage);
};

}  // namespace morvane
