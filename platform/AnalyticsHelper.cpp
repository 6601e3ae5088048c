#include "platform/AnalyticsHelper.h"

#include <map>

#include "run/GameData.h"

namespace morvane {
namespace {

const std::map<std::string, std::string> HERO_NAMES = {
    {"CHARACTER_C1_01", "senji"},  {"CHARACTER_C1_02", "kira"},  {"CHARACTER_C2_01", "hana"},
    {"CHARACTER_C2_02", "tetsu"},  {"CHARACTER_C3_01", "shiro"}, {"CHARACTER_C3_02", "bonzu"},
    {"CHARACTER_C3_03", "akane"},  {"CHARACTER_T_01", "kanchi"}, {"CHARACTER_T_02", "ginje"},
    {"CHARACTER_T_03", "asimo"},
};

const char* const RANK_NAMES[] = {"4-s", "3-a", "2-b", "1-c"};

const std::map<int, std::string> MISSION_KINDS = {
    {DailyMission::GET_COINS, "GetCoins"},   {DailyMission::DO_CRITICALS, "DoCriticals"},
    {DailyMission::KILL_ENEMIES, "KillEnemies"}, {DailyMission::KILL_ENEMIES_JUMPING, "KillEnemiesJumping"},
    {DailyMission::OPEN_CHESTS, "OpenChests"}, {DailyMission::BUY_CARDS, "BuyCards"},
    {DailyMission::SELL_CARDS, "SellCards"},   {DailyMission::UPGRADE, "Upgrade"},
    {DailyMission::GET_SUSHIES, "GetSushies"},
};

std::string missionKind(const DailyMission& mission) {
    if (mission.type == DailyMission::GET_RANK) {
        const std::string hero = GameData::getInstance()->getCharacter(mission.character_id).name;
        return "GetRank." + AnalyticsHelper::getMissionRank(mission.rank) + "." +
               AnalyticsHelper::getCharacterAnalyticsName(hero) + "." + mission.world + "." + mission.level;
    }
    auto named = MISSION_KINDS.find(mission.type);
    if (named != MISSION_KINDS.end()) return named->second;
    return mission.type >= DailyMission::COMPLETE_MISSIONS && mission.type <= DailyMission::METERS
               ? "CompleteMissions"
               : "";
}

}  // namespace

std::string AnalyticsHelper::getMissionRank(Rank rank) {
    const int index = static_cast<int>(rank);
    return index >= 0 && index <= 3 ? RANK_NAMES[index] : "";
}

std::string AnalyticsHelper::getCharacterAnalyticsName(const std::string& heroKey) {
    auto found = HERO_NAMES.find(heroKey);
    return found == HERO_NAMES.end() ? "" : found->second;
}

std::string AnalyticsHelper::getDailyMissionId(const DailyMission& mission) {
    return missionKind(mission) + "_" + std::to_string(mission.ident);
}

}  // namespace morvane
