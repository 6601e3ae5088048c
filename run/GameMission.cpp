#include "run/GameMission.h"

#include <array>
#include <utility>

#include "stages/StageLoader.h"

namespace morvane {
namespace {

const char* const BOSS_KEY = "KILL_BOSS";

const std::array<std::pair<const char*, GameMission::Type>, 11> KEYED_TYPES = {{
    {"KILL_ENEMIES", GameMission::KILL_ENEMIES},
    {"SURVIVE", GameMission::SURVIVE},
    {"COLLECT", GameMission::COLLECT},
    {"DESTROY", GameMission::DESTROY},
    {"KILL_BIRDMANS", GameMission::KILL_BIRDMANS},
    {"KILL_SAMURAIS", GameMission::KILL_SAMURAIS},
    {"KILL_SPEARMANS", GameMission::KILL_SPEARMANS},
    {"KILL_THROWERS", GameMission::KILL_THROWERS},
    {"KILL_WIZARDS", GameMission::KILL_WIZARDS},
    {"KILL_BOMBERS", GameMission::KILL_BOMBERS},
    {"TUTORIAL", GameMission::TUTORIAL},
}};

}  // namespace

std::optional<GameMission::Type> GameMission::findMissionType(const std::string& key, const std::string& stage) {
    if (key == BOSS_KEY) {
        const int bossStage = StageLoader::getStageNumber(StageLoader::getStageForBossSkinning(stage));
        if (bossStage == 0) return std::nullopt;
        return static_cast<Type>(KILL_BOSS_TOWER + bossStage - 1);
    }
    for (const auto& [name, type] : KEYED_TYPES) {
        if (key == name) return type;
    }
    return std::nullopt;
}

GameMission::Type GameMission::missionTypeFromString(const std::string& key, const std::string& stage) {
    return findMissionType(key, stage).value_or(KILL_ENEMIES);
}

}  // namespace morvane
