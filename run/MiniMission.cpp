#include "run/MiniMission.h"

#include <array>

namespace morvane {
namespace {

// Indexed by type.
const std::array<const char*, 40> KEYS = {
    "GONE_ENEMIES",          "KILL_ENEMIES",
    "LIMITED_ENEMIES",       "GONE_BIRDMANS",
    "GONE_SAMURAIS",         "GONE_SPEARMANS",
    "GONE_THROWERS",         "GONE_WIZARDS",
    "GONE_BOMBERS",          "KILL_BIRDMANS",
    "KILL_SAMURAIS",         "KILL_SPEARMANS",
    "KILL_THROWERS",         "KILL_WIZARDS",
    "KILL_BOMBERS",          "LIMITED_BIRDMANS",
    "LIMITED_SAMURAIS",      "LIMITED_SPEARMANS",
    "LIMITED_THROWERS",      "LIMITED_WIZARDS",
    "LIMITED_BOMBERS",       "LIMITED_BOSS_ENCOUNTERS",
    "GONE_SUSHIES",          "GET_SUSHIES",
    "GONE_VESSELS",          "GONE_BIRDS",
    "COLLECT_COINS",         "RECEIVED_SHOT_HITS",
    "LIMITED_SLIDE",         "DO_SLIDE",
    "LIMITED_DOUBLE_JUMP",   "DO_DOUBLE_JUMP",
    "RECEIVED_HITS",         "LIMITED_WEAPON",
    "LIMITED_POISON_VESSEL", "DO_JUMPS",
    "LIMITED_JUMPS",         "PERFORM_COMBO",
    "GET_POWERUP_BIG",       "LIMITED_POWERUP_BIG",
};

}  // namespace

std::optional<MiniMission::Type> MiniMission::findMiniMissionType(const std::string& key) {
    for (size_t type = 0; type < KEYS.size(); ++type) {
        if (key == KEYS[type]) return static_cast<Type>(type);
    }
    return std::nullopt;
}

MiniMission::Type MiniMission::miniMissionTypeFromString(const std::string& key) {
    return findMiniMissionType(key).value_or(GONE_ENEMIES);
}

std::string MiniMission::keyOfType(Type type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(KEYS.size()) ? KEYS[index] : "";
}

}  // namespace morvane
