/*
 * Builds the parameters common to the analytics events from one table that pairs each key with a
 * function reading its current value. Both public methods walk that table, so their order and
 * their keys cannot drift apart. Nothing is cached: each read asks the game's managers again, and
 * the caller supplies only whether this is the first session.
 */
#include "platform/AnalyticsCommonParameters.h"

#include <algorithm>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "data/DailyMissionData.h"
#include "data/PlayerData.h"
#include "platform/AdManager.h"
#include "platform/Bridge.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

using Value = AnalyticsManager::Value;

int dailyMissionsWithState(DailyMission::State state) {
    return DailyMissionData::getInstance()->getNumMissionsWithState(state);
}

// Null entries in the profile's list are skipped, so they count as locked.
int heroesUnlocked() {
    const auto heroes = PlayerData::getInstance()->getAllCharactersData();
    return static_cast<int>(std::count_if(heroes.begin(), heroes.end(),
                                          [](const CharacterData* hero) { return hero && hero->isUnlocked(); }));
}

int challengeLevelsCompleted(CardTable::Id heroId) {
    return WorldState::getInstance()->getNumSecondaryLevelsCompleted(heroId);
}

// The reader is a plain function pointer, so the lambdas in the table cannot capture anything. The
// one outside value, the first-session flag, is passed to all of them, and the others ignore it.
struct CommonParameter {
    const char* key;
    Value (*read)(bool firstSession);
};

// The order of the rows is the order of the parameters, so a new row changes the output of both
// methods at its place. The numbers 3, 4, 6 and 7 in the challenge rows are hero ids, which must
// stay matched to the hero named in the key.
const CommonParameter COMMON_PARAMETERS[] = {
    {"progressHeroesUnlocked", [](bool) { return Value::Integer(heroesUnlocked()); }},
    {"progressHistoryNormalLevelsCompleted",
     [](bool) { return Value::Integer(WorldState::getInstance()->getNumPrimaryLevelsCompleted()); }},
    {"progressHistoryNormalWorldsCompleted",
     [](bool) { return Value::Integer(WorldState::getInstance()->getNumPrimaryWorldsCompleted()); }},
    {"progressChallengeSenjiLevelsCompleted", [](bool) { return Value::Integer(challengeLevelsCompleted(3)); }},
    {"progressChallengeKiraLevelsCompleted", [](bool) { return Value::Integer(challengeLevelsCompleted(4)); }},
    {"progressChallengeHanaLevelsCompleted", [](bool) { return Value::Integer(challengeLevelsCompleted(6)); }},
    {"progressChallengeTetsuLevelsCompleted", [](bool) { return Value::Integer(challengeLevelsCompleted(7)); }},
    {"questRemaining", [](bool) { return Value::Integer(dailyMissionsWithState(DailyMission::OPEN)); }},
    {"questReclaimed", [](bool) { return Value::Integer(dailyMissionsWithState(DailyMission::CLAIMED)); }},
    {"resourceBalanceGold", [](bool) { return Value::Integer(PlayerData::getInstance()->getMainCurrency()); }},
    {"resourceBalanceGems", [](bool) { return Value::Integer(PlayerData::getInstance()->getHardCurrency()); }},
    {"commonScreen", [](bool) { return Value::String(NavigationManager::getInstance()->screen); }},
    {"commonTutorialActive", [](bool) { return Value::Boolean(TutorialManager::getInstance()->running); }},
    {"commonFirstSession", [](bool firstSession) { return Value::Boolean(firstSession); }},
    {"commonTotalVideos", [](bool) { return Value::Integer(AdManager::getTotalSuccessVideos()); }},
    {"commonABTesting", [](bool) { return Value::Integer(0); }},
    {"userLevel", [](bool) { return Value::Integer(PlayerData::getInstance()->getGlobalLevel()); }},
    {"userLocale", [](bool) { return Value::String(LocalizableManager::getInstance()->getLocale()); }},
    {"userXP", [](bool) { return Value::Integer(PlayerData::getInstance()->getXP()); }},
    {"clientVersion", [](bool) { return Value::String(Bridge::getInstance()->get_build_version()); }},
};

}  // namespace

std::vector<AnalyticsCommonParameters::Entry> AnalyticsCommonParameters::read(bool firstSession) {
    // A vector keeps the order of the table, which a map sorted by key would lose.
    std::vector<Entry> entries;
    for (const CommonParameter& parameter : COMMON_PARAMETERS)
        entries.emplace_back(parameter.key, parameter.read(firstSession));
    return entries;
}

// Calls no reader, so the keys can be listed without touching player data or any manager.
std::vector<std::string> AnalyticsCommonParameters::keys() {
    std::vector<std::string> keys;
    for (const CommonParameter& parameter : COMMON_PARAMETERS) keys.emplace_back(parameter.key);
    return keys;
}

}  // namespace morvane
