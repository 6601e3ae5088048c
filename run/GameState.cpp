/*
 * Keeps the numbers of one run and advances them in steps: update sets speed from the phase, then
 * adds to time, combo time and distance. Values changed through change or setState are stored
 * first and then told to the registered observers as an old and a new value. Kills, pickups and
 * destroyed objects become events that feed the main mission, the mini missions behind the rank,
 * and the daily missions. The same distance and run time drive the spawn picker, which
 * nextEntities asks for the entities due now. init has to run first, since it reads the level from
 * the navigation state and fills the tables that the rest relies on.
 */
#include "run/GameState.h"

#include <cmath>

#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "data/DailyMissionData.h"
#include "enemies/Enemy.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/Collected.h"
#include "run/Destroyed.h"
#include "run/GameEvent.h"
#include "run/Kill.h"
#include "run/MiniEvent.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

using Info = LevelLoader::Info;

// One spawn category of the picker: its tables in the level definition and the distance it first
// waits for.
struct SpawnCategory {
    AEClassification::Category category;
    // These are pointers to members of Info, not tables: a row is applied to the current level
    // with `_levelInfo.*category.types`, so one picker serves all four categories.
    std::vector<AEClassification::Type> Info::*types;
    LevelLoader::MaxTable Info::*maxima;
    LevelLoader::SpawnTable Info::*chains;
    float firstSpawnDistance;
};

// In the order the picker serves them.
const std::array<SpawnCategory, 4> SPAWN_TABLE = {{
    {AEClassification::ENEMY, &Info::enemyTypes, &Info::maxEnemies, &Info::spawnInfoEnemies, 500.0f},
    {AEClassification::COLLECTIBLE, &Info::collectibleTypes, &Info::maxCollectibles, &Info::spawnInfoCollectibles,
     1250.0f},
    {AEClassification::OBSTACLE, &Info::obstacleTypes, &Info::maxObstacles, &Info::spawnInfoObstacles, 750.0f},
    {AEClassification::OTHER, &Info::otherTypes, &Info::maxOthers, &Info::spawnInfoOthers, 1000.0f},
}};

// The story levels of world "1" that report reaching half their mission.
bool sendsMidLevelStep(const Info& info) {
    if (info.mode != Info::PRIMARY_MODE || info.world != "1") return false;
    // The length test comes first, so an empty name is never indexed and a name such as "12" does
    // not pass as "1".
    return info.name.size() == 1 && info.name[0] >= '1' && info.name[0] <= '8';
}

constexpr float RIVAL_EARLIEST_TIME = 20.0f;
// Both chances are in thousandths, compared with a draw from 0 to 999: 50 means 5 % and 10 means 1
// %.
constexpr int FIRST_RIVAL_CHANCE = 50;
constexpr int SECOND_RIVAL_CHANCE = 10;
constexpr AEClassification::Type COIN = 46;
constexpr AEClassification::Type LIFE = 48;
constexpr AEClassification::Type BIRD = 50;
constexpr AEClassification::Type VESSEL = 63;

}  // namespace

// The height factor is drawn at construction and is either 0 or 0.5; placement stays random unless
// the receiver of the order changes it.
GameState::EntitySpawn::EntitySpawn(AEClassification::Type type_)
    : type(type_), randomPlacement(true), lane(0), heightFactor(0.5f * float(engine::random::uniformInt(0, 1))) {}

GameState* GameState::create() { return engine::createAutoreleased<GameState>(); }

// Observers on the list are told that their run state is gone, so they do not go on using this
// one.
GameState::~GameState() {
    _observers.notify([](GameStateObserver* observer) { observer->setGameState(nullptr); });
}

// Reads mode, world and level from the navigation state, which must therefore be set before the
// run is created. Fails when no main mission can be made for the level.
bool GameState::init() {
    const NavigationManager* navigation = NavigationManager::getInstance();
    _world = navigation->worldId;
    _level = navigation->levelId;
    _levelInfo = LevelLoader::getInstance()->getLevelInfoWithLevel(navigation->mode, _world, _level);
    const bool tutorial = _levelInfo.mode == Info::TUTORIAL_MODE;
    const bool tournament = _levelInfo.mode == Info::TOURNAMENT_MODE;
    // The tutorial mission has a fixed target of 3, whatever target the level definition gives.
    _mission = GameMission::create(_levelInfo.missionType, tutorial ? 3 : _levelInfo.missionTarget);
    // Tournaments count rivals from 0. Other modes start at _maxRivalAppearances, and rivalInstead
    // swaps nothing in once the counter is above 1.
    _rivalAppearances = tournament ? 0 : _maxRivalAppearances;
    if (!tournament) {
        for (const LevelLoader::MiniMissionInfo& mini : _levelInfo.miniMissions)
            _miniMissions.pushBack(MiniMission::create(mini.type, mini.target));
    }
    _stage = _levelInfo.stage;
    _gravity = DEFAULT_GRAVITY * getPTMRatio();
    for (size_t slot = 0; slot < SPAWN_TABLE.size(); ++slot) {
        _pendingType[slot] = AEClassification::NONE;
        // The distance must be exceeded, not just reached: the first enemy can come just past 500,
        // while collectibles wait until past 1250.
        _nextSpawnDistance[slot] = SPAWN_TABLE[slot].firstSpawnDistance;
    }
    // A boss type with a maximum of at least 1 makes this a boss level, which switches the
    // analytics progress from the mission count to boss damage. The scan does not stop at a match,
    // so with several bosses listed the last one counts.
    for (AEClassification::Type boss = AEClassification::FIRST_BOSS; boss <= AEClassification::LAST_BOSS; ++boss) {
        auto found = _levelInfo.maxEnemies.find(boss);
        if (found != _levelInfo.maxEnemies.end() && found->second >= 1) {
            _bossType = boss;
            _bossLevel = true;
        }
    }
    return _mission != nullptr;
}

template <typename Value>
void GameState::tell(int slot, Value oldValue, Value newValue) const {
    _observers.notify([&](GameStateObserver* observer) { observer->callSlot(slot, oldValue, newValue); });
}

void GameState::tellMission() const {
    GameMission* mission = _mission.get();
    _observers.notify([mission](GameStateObserver* observer) { observer->callMissionSlot(mission); });
}

// Stores the value as given, without clamping, and tells observers even when it is unchanged. They
// run after the store, so reading the state from a callback gives the new value: adding 50 points
// to 100 tells 100 and 150 while the field already holds 150.
template <typename Value>
void GameState::change(int slot, Value& field, Value newValue) {
    const Value old = field;
    field = newValue;
    tell(slot, old, newValue);
}

void GameState::setState(GameStatePhase newPhase) {
    const int old = _phase;
    _phase = newPhase;
    // The cast gives both arguments the type int, which the single template parameter of tell
    // needs.
    tell(GameStateObserver::PHASE, old, static_cast<int>(newPhase));
}

void GameState::setSpeed(float newSpeed) { change(GameStateObserver::SPEED, _speed, newSpeed); }
void GameState::setLife(int newLife) { change(GameStateObserver::LIFE, _life, newLife); }
void GameState::setCombo(int newCombo) { change(GameStateObserver::COMBO, _combo, newCombo); }
void GameState::setMaxLife(int newMaxLife) { change(GameStateObserver::MAX_LIFE, _maxLife, newMaxLife); }
void GameState::setStamina(float newStamina) { change(GameStateObserver::STAMINA, _stamina, newStamina); }
void GameState::setMaxStamina(int newMaxStamina) { change(GameStateObserver::MAX_STAMINA, _maxStamina, newMaxStamina); }

// Restarting the timer on each boost keeps a combo alive as long as the next boost comes within
// COMBO_TIMEOUT; update ends it otherwise.
void GameState::boostCombo() {
    setCombo(_combo + 1);
    _comboTime = 0.0f;
}

void GameState::addPoints(int amount) { change(GameStateObserver::POINTS, _points, _points + amount); }
void GameState::addMainCurrency(int amount) {
    change(GameStateObserver::MAIN_CURRENCY, _mainCurrency, _mainCurrency + amount);
}
void GameState::addHardCurrency(int amount) {
    change(GameStateObserver::HARD_CURRENCY, _hardCurrency, _hardCurrency + amount);
}

// One simulation step, which does nothing outside RUNNING and ENDING. The speed is settled before
// the distance, so a step is covered at its new speed.
void GameState::update(float dt) {
    if (_phase != RUNNING && _phase != ENDING) return;
    float speed = _speed;
    if (_phase == RUNNING) {
        // While running, the speed is set outright with no ramp, so a value given to setSpeed from
        // elsewhere lasts only until the next step. ENDING instead brakes from the stored speed
        // down to 0.
        speed = _outOfStamina ? RUN_SPEED : MAX_SPEED;
    } else {
        speed = std::max(speed - BRAKING * dt, 0.0f);
    }
    setSpeed(speed);
    _runTime += dt;
    _comboTime += dt;
    // The event carries the total run time, not the length of the step, and stops once life is
    // gone.
    if (_life > 0) notifyGameEvent(GameEvent::create(GameEvent::SURVIVE, GameEvent::Info(0, _runTime, "")));
    if (_combo > 0 && _comboTime > COMBO_TIMEOUT) {
        // Reported before the reset, so that the mini missions receive the size of the combo that
        // ended.
        miniEvent(MiniEvent::COMBO_ENDED, _combo);
        setCombo(0);
    }
    _stepDistance = _speed * dt;
    countDistanceForDailyMissions();
    change(GameStateObserver::DISTANCE, _distance, _distance + _stepDistance);
}

void GameState::countDistanceForDailyMissions() {
    // Whole metres only: a step of a slowed warp runs a fraction of one.
    _unreportedMeters += static_cast<double>(_stepDistance);
    // The fraction is carried over to later steps: three steps of 0.4 add up to 1.2, which reports
    // 1 and keeps 0.2.
    const double whole = std::floor(_unreportedMeters);
    if (whole < 1.0) return;
    _unreportedMeters -= whole;
    sendDailyMissionEvent(DailyMission::METERS, static_cast<int>(whole));
}

void GameState::sendDailyMissionEvent(DailyMission::Type type, int amount) const {
    DailyMissionData::getInstance()->sendDailyMissionEvent(false, type, amount);
}

void GameState::miniEvent(int kind, int value, float floatValue) {
    notifyMiniEvent(MiniEvent::create(MiniEvent::Info(MiniEvent::Type(kind), value, floatValue, "")));
}

// Records the kill, then informs the main mission, the mini missions and the daily missions in
// that order; null is ignored.
void GameState::addKill(Kill* kill) {
    if (!kill) return;
    _kills.pushBack(kill);
    notifyGameEvent(GameEvent::create(GameEvent::KILL, GameEvent::Info(kill->type, 0.0f, "")));
    miniEvent(MiniEvent::KILL, kill->type);
    // A kill is sent under one of the two kinds, so a jump kill is not also sent as a plain one.
    sendDailyMissionEvent(kill->killedByJump ? DailyMission::KILL_ENEMIES_JUMPING : DailyMission::KILL_ENEMIES, 1);
}

// Records a pickup and reports it; the run's currencies are not touched here but in
// addMainCurrency and addHardCurrency.
void GameState::addCollected(Collected* collected) {
    if (!collected) return;
    _collected.pushBack(collected);
    notifyGameEvent(GameEvent::create(GameEvent::COLLECTED, GameEvent::Info(collected->type, 0.0f, "")));
    miniEvent(MiniEvent::COLLECTED, collected->type, static_cast<float>(collected->value));
    // Coins count by value, so one pickup worth 5 adds 5, whereas the two kinds below count 1 per
    // pickup.
    if (collected->type == COIN) sendDailyMissionEvent(DailyMission::GET_COINS, collected->value);
    if (collected->type == LIFE) sendDailyMissionEvent(DailyMission::GET_SUSHIES, 1);
    if (collected->type == BIRD) sendDailyMissionEvent(DailyMission::GET_BIRDS, 1);
}

void GameState::addDestroyed(Destroyed* destroyed) {
    if (!destroyed) return;
    _destroyed.pushBack(destroyed);
    notifyGameEvent(GameEvent::create(GameEvent::DESTROYED, GameEvent::Info(destroyed->type, 0.0f, "")));
    miniEvent(MiniEvent::DESTROYED, destroyed->type);
    if (destroyed->type == VESSEL) sendDailyMissionEvent(DailyMission::DESTROY_VESSELS, 1);
}

void GameState::notifyGameEvent(GameEvent* event) {
    if (!event || !_mission) return;
    // Observers hear of the mission only when updateWithEvent returns true, which spares them a
    // call for every SURVIVE event.
    if (_mission->updateWithEvent(event)) tellMission();
    if (sendsMidLevelStep(_levelInfo)) sendMidLevelStep();
}

void GameState::sendMidLevelStep() {
    // The half is an integer division, so a target of 7 is half reached at 3. On a boss level both
    // numbers are hit points: with a maximum of 100, 50 points of damage are enough.
    if (getAnalyticsMissionCurrent() >= getAnalyticsMissionTarget() / 2)
        AnalyticsManager::getInstance()->sendFtueEvent("Level_Mid_" + _levelInfo.name);
}

// Passes the event to every mini mission and recounts the successes from scratch, so the rank
// follows a mission whose state changes back.
void GameState::notifyMiniEvent(MiniEvent* event) {
    if (!event) return;
    int succeeded = 0;
    for (MiniMission* mini : _miniMissions) {
        mini->updateWithEvent(event);
        succeeded += mini->state == MiniMission::SUCCEEDED;
    }
    // The index falls as successes rise: none gives 3, two give 1, three give 0. With more than
    // three the last index stays, which keeps it from going negative.
    if (succeeded <= 3) _rankIndex = 3 - succeeded;
}

// This and the notifiers below reach the mini missions only; the main mission and the daily
// missions do not hear of them.
void GameState::entityAliveWindowErased(AEClassification::Type type) { miniEvent(MiniEvent::GONE, type); }
void GameState::playerGotHit(int damage) { miniEvent(MiniEvent::PLAYER_HIT, damage); }
void GameState::playerGotHitByShot(int damage) { miniEvent(MiniEvent::HIT_BY_SHOT, damage); }
void GameState::notifyVictoryMiniEvent() { miniEvent(MiniEvent::VICTORY, 0); }
void GameState::notifyBossEncounterMiniEvent() { miniEvent(MiniEvent::BOSS_ENCOUNTER, 0); }
void GameState::notifyJumpMiniEvent() { miniEvent(MiniEvent::JUMP, 0); }
void GameState::notifyDoubleJumpMiniEvent() { miniEvent(MiniEvent::DOUBLE_JUMP, 0); }
void GameState::notifySlideMiniEvent() { miniEvent(MiniEvent::SLIDE, 0); }
void GameState::notifyWeaponMiniEvent() { miniEvent(MiniEvent::WEAPON, 0); }

int GameState::getAnalyticsMissionTarget() {
    if (!_bossLevel) return _mission ? _mission->target : 0;
    // The optional separates "not read yet" from a maximum of 0, so a boss that could not be
    // created is not tried again.
    if (!_analyticsBossMaxHP) {
        // A boss made only to read its maximum, once: the value cannot change during the run.
        AnalyticsManager::getInstance()->setIsBossCreatedByAnalytics(true);
        const engine::RefPtr<ActionEntity> boss = ActionEntity::createWithType(_bossType);
        AnalyticsManager::getInstance()->setIsBossCreatedByAnalytics(false);
        _analyticsBossMaxHP = boss ? boss->maxHP() : 0;
    }
    return *_analyticsBossMaxHP;
}

// Progress in the same unit as getAnalyticsMissionTarget: the mission count, or on a boss level
// the damage done to the first living boss, so 300 maximum and 120 left give 180. Without an
// entity layer or a living boss it is 0.
int GameState::getAnalyticsMissionCurrent() const {
    if (!_bossLevel) return _mission ? _mission->count : 0;
    const ActionEntityLayer* layer = _entityLayer.get();
    if (!layer) return 0;
    for (ActionEntity* entity : layer->getEnemies()) {
        const auto* enemy = dynamic_cast<const Enemy*>(entity);
        if (enemy && enemy->isBoss && enemy->isAlive()) return enemy->maxHP() - enemy->hp;
    }
    return 0;
}

// The slot found here indexes SPAWN_TABLE, _pendingType and _nextSpawnDistance alike, so the three
// must keep the same order.
std::optional<size_t> GameState::spawnSlot(AEClassification::Category category) {
    for (size_t slot = 0; slot < SPAWN_TABLE.size(); ++slot) {
        if (SPAWN_TABLE[slot].category == category) return slot;
    }
    return std::nullopt;
}

AEClassification::Type GameState::getPendingType(AEClassification::Category category) const {
    const std::optional<size_t> slot = spawnSlot(category);
    return slot ? _pendingType[*slot] : AEClassification::NONE;
}

float GameState::getNextSpawnDistance(AEClassification::Category category) const {
    const std::optional<size_t> slot = spawnSlot(category);
    return slot ? _nextSpawnDistance[*slot] : 0.0f;
}

// Gives at most one order per category and call, enemies first, and none outside RUNNING. A
// category held back by the tutorial is skipped before the picker runs, so its pending type and
// distance stay as they are.
std::vector<GameState::EntitySpawn> GameState::nextEntities(bool blocked) {
    std::vector<EntitySpawn> orders;
    if (_phase != RUNNING) return orders;
    for (size_t slot = 0; slot < SPAWN_TABLE.size(); ++slot) {
        if (!TutorialManager::getInstance()->canInstantiateEntities(SPAWN_TABLE[slot].category)) continue;
        AEClassification::Type type = nextEntity(slot, blocked);
        // The picker has already moved the enemy chain on by now, so a rival takes the place of
        // the drawn enemy and the chain continues as if that enemy had come.
        if (SPAWN_TABLE[slot].category == AEClassification::ENEMY) type = rivalInstead(type);
        if (type != AEClassification::NONE) orders.emplace_back(type);
    }
    return orders;
}

int GameState::liveEntitiesOfType(AEClassification::Type type) const {
    const ActionEntityLayer* layer = _entityLayer.get();
    return layer ? layer->countEntitiesWithType(type) : 0;
}

// Keeps a chain from leading to a type without a maximum, which would count as allowed 0 times and
// block its category as the pending type. NONE passes, because it is a valid link. The set limits
// the log to one line per type.
bool GameState::isListed(size_t slot, AEClassification::Type type) {
    const LevelLoader::MaxTable& maxima = _levelInfo.*SPAWN_TABLE[slot].maxima;
    if (type == AEClassification::NONE || maxima.count(type) > 0) return true;
    if (_reportedUnlistedTypes.insert(type).second)
        engine::Log::format("GameState: level %s - %s chains to type %d, which has no maximum; the chain ends there",
                            _world.c_str(), _level.c_str(), type);
    return false;
}

// Serves the pending type of one category once its distance is passed, then chooses the successor
// and the distance it waits for.
AEClassification::Type GameState::nextEntity(size_t slot, bool blocked) {
    if (blocked || !(_distance > _nextSpawnDistance[slot])) return AEClassification::NONE;
    const SpawnCategory& category = SPAWN_TABLE[slot];
    const std::vector<AEClassification::Type>& types = _levelInfo.*category.types;
    // A reference into the member array: a type drawn here stays pending across calls until it can
    // spawn.
    AEClassification::Type& pending = _pendingType[slot];
    if (pending == AEClassification::NONE && !types.empty())
        pending = types[static_cast<size_t>(engine::random::uniformInt(0, static_cast<int32_t>(types.size()) - 1))];
    if (pending == AEClassification::NONE) return AEClassification::NONE;
    const LevelLoader::MaxTable& maxima = _levelInfo.*category.maxima;
    auto maximum = maxima.find(pending);
    const int allowed = maximum == maxima.end() ? 0 : maximum->second;
    // At the limit nothing is given up: the same type is tried again on later calls until one of
    // its kind is gone.
    if (liveEntitiesOfType(pending) >= allowed) return AEClassification::NONE;

    // Copied because pending is overwritten below, before the function returns.
    const AEClassification::Type spawned = pending;
    const double draw = engine::random::rand48().nextUnit();
    const LevelLoader::SpawnTable& chains = _levelInfo.*category.chains;
    auto chain = chains.find(spawned);
    double sum = 0.0;
    pending = AEClassification::NONE;
    // The default when no link is taken: with nothing pending, a new type may be drawn as soon as
    // the run has moved on at all.
    _nextSpawnDistance[slot] = _distance;
    if (chain == chains.end()) return spawned;
    for (const LevelLoader::SpawnInfo& next : chain->second) {
        sum += static_cast<double>(next.probability);
        // The probabilities are summed until they cover the draw. With links of 0.3 and 0.5, a
        // draw of 0.6 misses the first and takes the second (sum 0.8), while 0.9 takes neither and
        // ends the chain.
        if (draw <= sum) {
            if (isListed(slot, next.type)) {
                // A NONE link acts as a gap: nothing is pending, and after next.meters a fresh
                // type is drawn from the level's list.
                pending = next.type;
                _nextSpawnDistance[slot] = _distance + next.meters;
            }
            break;
        }
    }
    return spawned;
}

// May replace an enemy that is about to spawn, never an empty draw, and only after 20 seconds of
// run time. Starting from 0, the counter allows two rivals: the first at 50 in 1000 per spawned
// enemy (draws 0 to 49), the second at 10 in 1000.
AEClassification::Type GameState::rivalInstead(AEClassification::Type drawn) {
    if (drawn == AEClassification::NONE || _rivalAppearances > 1 || !(_runTime > RIVAL_EARLIEST_TIME)) return drawn;
    const int32_t draw = engine::random::uniformInt(0, 999);
    const int chance = _rivalAppearances == 0 ? FIRST_RIVAL_CHANCE : SECOND_RIVAL_CHANCE;
    if (draw >= chance) return drawn;
    ++_rivalAppearances;
    return TOURNAMENT_RIVAL;
}

// With onlyAttach the observer gets access to this run state but is not put on the list for change
// calls.
void GameState::addObserver(GameStateObserver* observer, bool onlyAttach) {
    if (!observer) return;
    // An observer watches one run state at a time.
    GameState* previous = observer->getGameState();
    // Leaving the earlier run also takes the observer off that list, so it does not receive
    // changes from two runs.
    if (previous && previous != this) previous->removeObserver(observer);
    if (!onlyAttach) _observers.add(observer);
    observer->setGameState(this);
}

void GameState::removeObserver(GameStateObserver* observer) {
    if (!observer) return;
    _observers.remove(observer);
    // An observer that has since been attached to another run keeps that one.
    if (observer->getGameState() == this) observer->setGameState(nullptr);
}

// Until a layer is set, live counts are 0, so the maxima hold back no listed type with a positive
// maximum, and boss progress reads 0.
void GameState::setEntityLayer(ActionEntityLayer* layer) { _entityLayer = layer; }

}  // namespace morvane
