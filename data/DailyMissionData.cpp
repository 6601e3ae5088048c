/*
 * Keeps the current set of daily missions: draws it, advances it on game events, saves it and
 * replaces it when its renewal time has passed. load() takes over the stored set or draws a new
 * one, then starts a timer whose tick watches for the renewal. Events enter through
 * sendDailyMissionEvent(), which is entered again through completeMission() when a mission is
 * finished, because that counts as progress for the COMPLETE_MISSIONS mission. _missions and
 * _nextRenewal belong together, and save() writes them as a pair.
 */
#include "data/DailyMissionData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "app/LocalizableManager.h"
#include "app/TimerManager.h"
#include "app/UtilitiesTime.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SavedValueCheck.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "platform/ABTestManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"

namespace morvane {
namespace {

DailyMissionData* instance = nullptr;

constexpr float TICK_SECONDS = 1.0f;
constexpr int COMPLETE_MISSIONS_SLOT = 3;
// How far a level's stats must lie above the hero's for each slot: 0, 3 and 6 for slots 0, 1 and
// 2.
constexpr int RANK_STAT_STEP_PER_SLOT = 3;
const char* const MISSIONS_VECTOR = "missions_vector";

// Description key and target (slope × slot + base) of every mission kind.
struct Kind {
    const char* key;
    int slope;
    int base;
};
// Indexed by the value of DailyMission::Type, so the rows must keep the order of that enum. The
// placeholders in a key must match the arguments setDescription() passes: four texts for GET_RANK,
// one number for the others.
constexpr Kind KINDS[DailyMission::LAST_TYPE + 1] = {
    {"DAILY_MISSION_COMPLETE_MISSIONS %d", 0, 3},
    {"DAILY_MISSION_GET_COINS %d", 900, 300},
    {"DAILY_MISSION_DO_CRITICALS %d", 30, 10},
    {"DAILY_MISSION_KILL_ENEMIES %d", 45, 15},
    {"DAILY_MISSION_KILL_ENEMIES_JUMPING %d", 30, 10},
    {"DAILY_MISSION_GET_RANK %s %s %s %s", 0, 1},
    {"DAILY_MISSION_OPEN_CHESTS %d", 1, 1},
    {"DAILY_MISSION_BUY_CARDS %d", 3, 3},
    {"DAILY_MISSION_SELL_CARDS %d", 3, 3},
    {"DAILY_MISSION_UPGRADE %d", 1, 1},
    {"DAILY_MISSION_GET_SUSHIES %d", 45, 15},
    {"DAILY_MISSION_GET_BIRDS %d", 30, 10},
    {"DAILY_MISSION_DESTROY_VESSELS %d", 30, 10},
    {"DAILY_MISSION_METERS %d", 15000, 5000},
};

// The prize of each slot.
struct Prize {
    int type;
    int count;
};
// Indexed by slot, not by kind: the mission with ident 3 pays 10 gems whatever it asks for.
constexpr Prize PRIZES[DailyMissionData::MISSIONS] = {{DailyMission::COINS, 500},
                                                      {DailyMission::COINS, 1000},
                                                      {DailyMission::GEMS, 10},
                                                      {DailyMission::PREMIUM_CHESTS, 1}};

DataManager* store() { return DataManager::getInstance(); }

template <typename T>
const T& pickOne(const std::vector<T>& items) {
    // `items` must not be empty, or the upper bound becomes -1. The result refers into the vector,
    // so the vector has to outlive it.
    return items[size_t(engine::random::uniformInt(0, int32_t(items.size()) - 1))];
}

}  // namespace

// Unlike getInstance(), this does not create the object and gives null until it exists.
DailyMissionData* DailyMissionData::peekInstance() { return instance; }

DailyMissionData* DailyMissionData::getInstance() {
    if (!instance) {
        // The nothrow form gives null instead of an exception when memory runs out, so
        // getInstance() can return null.
        instance = new (std::nothrow) DailyMissionData();
        if (instance) engine::registerSingleton(instance, "DailyMissionData");
    }
    return instance;
}

void DailyMissionData::load() {
    _nextRenewal = store()->getDoubleForKey(timestampKey(), 0.0);
    const engine::ValueMap map = store()->getValueMapForKey(missionsKey());
    const bool current = !map.empty() && _nextRenewal > Utilities::Time::now();
    // An expired set is not even parsed, because the test of `current` comes first; the log line
    // about unreadable missions therefore appears only for a set that would still be running.
    if (!current || !readStoredMissions(map)) {
        newMissions();
        save();
    }
    // -1 means that no timer has been made yet, so a second load() does not add another one. The
    // callback holds `this`, so the object has to outlive the timer.
    if (_timerId == -1) {
        _timerId = TimerManager::getInstance()->newTimer(TICK_SECONDS, [this](float) { renewalTick(); });
    }
}

bool DailyMissionData::readStoredMissions(const engine::ValueMap& map) {
    // The missions are collected in a local vector and moved into _missions only when all of them
    // could be read. One bad entry rejects the whole set and leaves the member unchanged.
    std::vector<DailyMission> missions;
    const engine::Value& stored = SavedValueCheck::entry(map, MISSIONS_VECTOR);
    bool readable = stored.getType() == engine::Value::Type::VECTOR;
    for (const engine::Value& entry : stored.asValueVector()) {
        std::optional<DailyMission> mission;
        if (entry.getType() == engine::Value::Type::MAP) mission = DailyMission::fromValueMap(entry.asValueMap());
        if (!mission) {
            readable = false;
            break;
        }
        // The text is not stored; it is built again from the stored fields, in the language data
        // loaded now.
        setDescription(*mission);
        missions.push_back(*mission);
    }
    if (!readable) {
        engine::Log::line("DailyMissionData: the stored missions are unreadable; new ones are drawn");
        return false;
    }
    _missions = std::move(missions);
    return true;
}

void DailyMissionData::renewalTick() {
    const double now = Utilities::Time::now();
    // A clock set back leaves the renewal where it was: the missions stay until the clock gets there.
    if (_nextRenewal < now) {
        // Drawing also moves _nextRenewal, which keeps the next tick from drawing again.
        newMissions();
        save();
    }
}

// Times are in milliseconds, while the calendar functions count whole seconds, hence the division
// here and the multiplication at the end.
double DailyMissionData::nextRenewalTime(double now) {
    const std::time_t seconds = static_cast<std::time_t>(std::floor(now / 1000.0));
    std::tm local = engine::Clock::localTime(seconds);
    if (local.tm_hour > RENEWAL_HOUR) ++local.tm_mday;
    local.tm_hour = RENEWAL_HOUR;
    local.tm_min = RENEWAL_MINUTE;
    local.tm_sec = RENEWAL_SECOND;
    // The library finds whether daylight saving applies at the renewal, not now.
    local.tm_isdst = -1;
    std::time_t renewal = engine::Clock::makeTime(local);
    // -1 is the calendar function's sign of failure; the renewal is then put 24 hours after now.
    if (renewal == static_cast<std::time_t>(-1)) renewal = seconds + 24 * 3600;
    // Adding the difference to `now` keeps its fraction of a second: with now = 10500 and a
    // renewal at second 70, the result is 10500 + (70 - 10) * 1000 = 70500.
    return now + static_cast<double>(renewal - seconds) * 1000.0;
}

// ---- progress ----

void DailyMissionData::sendDailyMissionEvent(bool save, DailyMission::Type type, int amount, Rank rank, Card::Id hero,
                                             const std::string& world, const std::string& level) {
    // Observers hear of every event with its raw amount, before any progress is counted and even
    // if no open mission matches.
    _observers.notify(
        [type, amount](DailyMissionDataObserver* observer) { observer->dailyMissionEventReceived(type, amount); });
    for (size_t i = 0; i < _missions.size(); ++i) {
        DailyMission& mission = _missions[i];
        if (mission.state != DailyMission::OPEN || mission.type != type) continue;
        // All four must be equal; ranks are not compared by order, so another rank than the one
        // named does not count.
        if (type == DailyMission::GET_RANK && (mission.rank != rank || mission.character_id != hero ||
                                               mission.world != world || mission.level != level)) {
            continue;
        }
        // The sum is made in 64 bits because both parts can be near the int limit, and a negative
        // amount counts as 0. With a target of 300, progress 290 and amount 25, 315 is reached and
        // 300 is stored.
        const int64_t reached = int64_t(mission.current) + std::max(0, amount);
        mission.current = static_cast<int>(std::min<int64_t>(reached, mission.target));
        if (mission.current >= mission.target) completeMission(mission, save);
    }
    // The parameter hides the method of the same name, hence `this->`.
    if (save) this->save();
}

void DailyMissionData::sendDailyMissionEvent(bool save, DailyMission::Type type, int amount) {
    // The filled-in rank, hero and level are compared only for GET_RANK, so an event of that kind
    // has to use the long form.
    sendDailyMissionEvent(save, type, amount, Rank::S, Card::CHARACTER_C1_01, "1", "1");
}

void DailyMissionData::completeMission(DailyMission& mission, bool save) {
    // The state must change before the nested event is sent. When the COMPLETE_MISSIONS mission
    // itself finishes, that event finds it no longer open and skips it, which ends the recursion.
    mission.state = DailyMission::DONE;
    // A copy, so that analytics and observers get the mission as it is now even if an observer of
    // the nested event changes the set.
    const DailyMission done = mission;
    sendDailyMissionEvent(save, DailyMission::COMPLETE_MISSIONS, 1);
    AnalyticsManager::getInstance()->sendEvent(
        "quest_completed", {{"questID", AnalyticsManager::Value::String(AnalyticsHelper::getDailyMissionId(done))}});
    _observers.notify([&done](DailyMissionDataObserver* observer) { observer->dailyMissionDidChangeState(done); });
}

// The earlier state is not looked at and no prize is paid by this method itself, so both are the
// caller's concern. An ident that is not in the set changes nothing and notifies nobody.
void DailyMissionData::changeMissionStateToClaimed(int ident) {
    for (DailyMission& mission : _missions) {
        if (mission.ident != ident) continue;
        mission.state = DailyMission::CLAIMED;
        const DailyMission claimed = mission;
        _observers.notify(
            [&claimed](DailyMissionDataObserver* observer) { observer->dailyMissionDidChangeState(claimed); });
        save();
        return;
    }
}

DailyMission DailyMissionData::getMissionByIdent(int ident) const {
    for (const DailyMission& mission : _missions) {
        if (mission.ident == ident) return mission;
    }
    DailyMission none;
    // Idents start at 1, so -1 tells the caller that nothing was found.
    none.ident = -1;
    return none;
}

int DailyMissionData::getNumMissionsWithState(DailyMission::State state) const {
    return static_cast<int>(std::count_if(_missions.begin(), _missions.end(),
                                          [state](const DailyMission& mission) { return mission.state == state; }));
}

// ---- a new set ----

void DailyMissionData::newMissions() {
    _missions.clear();
    std::vector<DailyMission::Type> candidates;
    // Starting at GET_COINS keeps COMPLETE_MISSIONS out of the draw; it is added separately below
    // with a slot of its own.
    for (int type = DailyMission::GET_COINS; type <= DailyMission::LAST_TYPE; ++type) {
        candidates.push_back(static_cast<DailyMission::Type>(type));
    }
    for (int slot = 0; slot < DRAWN_MISSIONS; ++slot) {
        const size_t index = size_t(engine::random::uniformInt(0, int32_t(candidates.size()) - 1));
        const DailyMission::Type type = candidates[index];
        // Removing the drawn kind keeps it from coming up twice in one set. It also means that
        // DRAWN_MISSIONS must not exceed the 13 candidates.
        candidates.erase(candidates.begin() + long(index));
        _missions.push_back(createMission(type, slot));
    }
    _missions.push_back(createMission(DailyMission::COMPLETE_MISSIONS, COMPLETE_MISSIONS_SLOT));
    // Set before save(), which stores it, and before the observers run, so they see the new
    // renewal time.
    _nextRenewal = nextRenewalTime(Utilities::Time::now());
    save();
    _observers.notify([](DailyMissionDataObserver* observer) { observer->dailyMissionDidNewMissions(); });
}

int DailyMissionData::targetFor(DailyMission::Type type, int slot) {
    const Kind& kind = KINDS[type];
    // GET_COINS in slot 2 gives 900 * 2 + 300 = 2100; a slope of 0 makes the target the same in
    // every slot.
    return kind.slope * slot + kind.base;
}

DailyMission DailyMissionData::createMission(DailyMission::Type type, int slot) const {
    DailyMission mission;
    mission.type = type;
    mission.ident = slot + 1;
    if (type == DailyMission::GET_RANK) {
        setRankParameters(mission, slot);
    } else {
        mission.target = targetFor(type, slot);
    }
    const Prize& prize = PRIZES[std::clamp(slot, 0, MISSIONS - 1)];
    mission.prize_type = prize.type;
    mission.prize_count = prize.count;
    // Comes last because the text is made from the target or from the world, level and hero set
    // above.
    setDescription(mission);
    return mission;
}

void DailyMissionData::setDescription(DailyMission& mission) const {
    LocalizableManager* texts = LocalizableManager::getInstance();
    const char* key = KINDS[mission.type].key;
    if (mission.type != DailyMission::GET_RANK) {
        mission.description = texts->getFormattedStringForKey(key, {mission.target});
        return;
    }
    const std::string hero = texts->getStringForKey(GameData::getInstance()->getCharacter(mission.character_id).name);
    mission.description = texts->getFormattedStringForKey(key, {mission.world, mission.level, hero, hero});
}

// Picks a random unlocked hero, or the starter hero when none is unlocked, and then a completed
// story level. Levels whose three stats all exceed the hero's by the slot's margin are preferred;
// failing that, any completed one will do.
void DailyMissionData::setRankParameters(DailyMission& mission, int slot) const {
    mission.rank = Rank::S;
    std::vector<Card::Id> unlocked;
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
        if (hero->isUnlocked()) unlocked.push_back(hero->getId());
    }
    const Card::Id hero = unlocked.empty() ? ABTestManager::getInstance()->getStarterHeroId() : pickOne(unlocked);
    const CharacterData* model = PlayerData::getInstance()->getCharacterData(hero);
    const int strength = model ? model->getStrength() : 0;
    const int toughness = model ? model->getToughness() : 0;
    const int dexterity = model ? model->getDexterity() : 0;

    std::vector<LevelLoader::Info> completed;
    std::vector<LevelLoader::Info> hardEnough;
    const int margin = RANK_STAT_STEP_PER_SLOT * slot;
    for (const LevelLoader::Info& info : LevelLoader::getInstance()->getLevels()) {
        if (info.mode != LevelLoader::Info::PRIMARY_MODE) continue;
        if (WorldState::getInstance()->getLevelData(info.mode, info.world, info.name).state != LevelState::COMPLETED) {
            continue;
        }
        completed.push_back(info);
        // In slot 2 the margin is 6, so a hero with strength 10 needs a level with strength 16 or
        // more, and likewise for toughness and dexterity. A hero without data counts as 0 in all
        // three.
        if (strength <= info.strength - margin && toughness <= info.toughness - margin &&
            dexterity <= info.dexterity - margin) {
            hardEnough.push_back(info);
        }
    }
    // Without a completed story level the mission names the first one.
    const LevelLoader::Info* chosen = !hardEnough.empty()  ? &pickOne(hardEnough)
                                      : !completed.empty() ? &pickOne(completed)
                                                           : nullptr;
    mission.world = chosen ? chosen->world : "1";
    mission.level = chosen ? chosen->name : "1";
    mission.character_id = hero;
    mission.target = 1;
}

// ---- saving ----

void DailyMissionData::save() {
    engine::ValueVector missions;
    for (const DailyMission& mission : _missions) missions.emplace_back(mission.getValueMap());
    // load() accepts the stored missions only with a renewal time still ahead, so the two entries
    // have to be written together.
    store()->setDoubleForKey(timestampKey(), _nextRenewal);
    store()->setValueMapForKey(missionsKey(), engine::ValueMap{{MISSIONS_VECTOR, missions}});
}

// _nextRenewal and the timer are left as they are. The next load() reads the missing time as 0 and
// therefore draws a new set.
void DailyMissionData::erase() {
    _missions.clear();
    store()->deleteValueForKey(timestampKey());
    store()->deleteValueForKey(missionsKey());
}

}  // namespace morvane
