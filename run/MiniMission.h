#pragma once
#include <optional>
#include <string>

#include "engine/base/Ref.h"

namespace morvane {

// A side objective that grades a run.
class MiniMission : public engine::Ref {
public:
    enum Type : int {
        GONE_ENEMIES = 0,
        KILL_ENEMIES,
        LIMITED_ENEMIES,
        GONE_BIRDMANS,
        GONE_SAMURAIS,
        GONE_SPEARMANS,
        GONE_THROWERS,
        GONE_WIZARDS,
        GONE_BOMBERS,
        KILL_BIRDMANS,
        KILL_SAMURAIS,
        KILL_SPEARMANS,
        KILL_THROWERS,
        KILL_WIZARDS,
        KILL_BOMBERS,
        LIMITED_BIRDMANS,
        LIMITED_SAMURAIS,
        LIMITED_SPEARMANS,
        LIMITED_THROWERS,
        LIMITED_WIZARDS,
        LIMITED_BOMBERS,
        LIMITED_BOSS_ENCOUNTERS,
        GONE_SUSHIES,
        GET_SUSHIES,
        GONE_VESSELS,
        GONE_BIRDS,
        COLLECT_COINS,
        RECEIVED_SHOT_HITS,
        LIMITED_SLIDE,
        DO_SLIDE,
        LIMITED_DOUBLE_JUMP,
        DO_DOUBLE_JUMP,
        RECEIVED_HITS,
        LIMITED_WEAPON,
        LIMITED_POISON_VESSEL,
        DO_JUMPS,
        LIMITED_JUMPS,
        PERFORM_COMBO,
        GET_POWERUP_BIG,
        LIMITED_POWERUP_BIG,
    };

    // The type a level file names; an unknown key is GONE_ENEMIES.
    static Type miniMissionTypeFromString(const std::string& key);
    // The same lookup without the fallback.
    static std::optional<Type> findMiniMissionType(const std::string& key);
    // The level-file key of a type ("" outside the table).
    static std::string keyOfType(Type type);
};

}  // namespace morvane
