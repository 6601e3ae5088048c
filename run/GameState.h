#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/DailyMission.h"
#include "data/ObserverList.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "run/AEClassification.h"
#include "run/GameMission.h"
#include "run/GameStateObserver.h"
#include "run/LevelLoader.h"
#include "run/MiniMission.h"

namespace morvane {

class ActionEntityLayer;
class Collected;
class Destroyed;
class GameEvent;
class Kill;
class MiniEvent;

enum GameStatePhase : int {
    BEFORE_START = 0,
    INTRO = 1,
    RUNNING = 2,
    ENDING = 3,
    FINISHED = 4,
    PAUSED = 5,
    REVIVING = 6,
};

// Everything that changes during one run: the phase, the speed and the distance, points, coins and
// gems, the hero's life and stamina as the display shows them, the combo, the records of kills,
// pick-ups and destroyed props, the mission and side objectives with the rank they give, and the
// spawn picker. The only writer of the run's score and mission progress; its observers are told
// after each change, in registration order.
//
// Random draws, in the order they happen within a step (nothing else here draws):
// - the spawn picker (`nextEntities`), for the categories enemies, pick-ups, obstacles and props in
//   that order, each only when not blocked and past its spawn distance: one draw of the shared
//   stream for a new pending type when none is pending; one draw of the 48-bit stream to walk the
//   pending type's chain when one spawns; for an enemy spawn in a tournament after 20 s while fewer
//   than two rivals came, one shared draw 0..999 for the rival; and for every spawn order one shared
//   draw 0..1 for its height (`EntitySpawn`);
// - the analytics boss read draws what the boss's own creation draws, once per run.
class GameState : public engine::Ref {
public:
    // Metres per second.
    static constexpr float MAX_SPEED = 300.0f;
    static constexpr float RUN_SPEED = 150.0f;
    static constexpr float WALK_SPEED = 75.0f;
    // Metres per second squared.
    static constexpr engine::Vec2 DEFAULT_GRAVITY{0.0f, -125.0f};
    // The run slows to a stop at this rate once it ends (metres per second squared).
    static constexpr float BRAKING = 300.0f;
    // Seconds without a hit after which the combo ends.
    static constexpr float COMBO_TIMEOUT = 1.2f;
    static constexpr AEClassification::Type TOURNAMENT_RIVAL = 37;

    // One spawn order of a step: what to create and where. Made with a random placement and a
    // height fraction of 0 or 0.5 drawn from the shared stream (0.5 for a draw of 1).
    struct EntitySpawn {
        explicit EntitySpawn(AEClassification::Type type);

        AEClassification::Type type = AEClassification::NONE;
        bool randomPlacement = true;
        int lane = 0;
        float heightFactor = 0.0f;
    };

    static GameState* create();
    ~GameState() override;
    // The level chosen in the navigation state, its mission and side objectives, the boss it allows.
    virtual bool init();
    // One simulation step; moves only while running or ending.
    virtual void update(float dt);

    // Each stores the value and calls its slot with (old, new), even when the value did not change.
    void setState(GameStatePhase newPhase);
    void setSpeed(float newSpeed);
    void setLife(int newLife);
    void setCombo(int newCombo);
    void setMaxLife(int newMaxLife);
    void setStamina(float newStamina);
    void setMaxStamina(int newMaxStamina);
    // Raises the combo by one and restarts its timeout.
    void boostCombo();
    void addPoints(int amount);
    void addMainCurrency(int amount);
    void addHardCurrency(int amount);

    // Keep the record and report it to the mission, the side objectives and the daily missions.
    void addKill(Kill* kill);
    void addCollected(Collected* collected);
    void addDestroyed(Destroyed* destroyed);
    void notifyGameEvent(GameEvent* event);
    void notifyMiniEvent(MiniEvent* event);

    void entityAliveWindowErased(AEClassification::Type type);
    void playerGotHit(int damage);
    void playerGotHitByShot(int damage);
    void notifyVictoryMiniEvent();
    void notifyBossEncounterMiniEvent();
    void notifyJumpMiniEvent();
    void notifyDoubleJumpMiniEvent();
    void notifySlideMiniEvent();
    void notifyWeaponMiniEvent();

    void characterOutOfStamina(bool outOfStamina) { _outOfStamina = outOfStamina; }
    void addDeath() { ++_deaths; }

    // At least two side objectives succeeded: coins count double.
    bool isMainCurrencyMultiplierActive() const { return _rankIndex < 2; }
    int getMainCurrencyMultiplier() const { return 2; }
    // All three succeeded: gems count double too.
    bool isHardCurrencyMultiplierActive() const { return _rankIndex == 0; }
    int getHardCurrencyMultiplier() const { return 2; }

    // The mission's target, or on a boss level the boss's maximum HP (read once per run).
    int getAnalyticsMissionTarget();
    // The mission's count, or on a boss level the damage dealt to the first live boss.
    int getAnalyticsMissionCurrent() const;

    // The spawn orders of this step, at most one per category; none outside the running phase.
    // `blocked` when a gap in the ground lies near the spawn point: nothing is drawn or changed.
    std::vector<EntitySpawn> nextEntities(bool blocked);

    // Unless `onlyAttach`, appends the observer (no duplicate check) for its callbacks; either way
    // it gets this run state to read, and leaves the run state it watched before.
    void addObserver(GameStateObserver* observer, bool onlyAttach);
    // Removes every occurrence and detaches it.
    void removeObserver(GameStateObserver* observer);

    // Where the live entities are counted (for the spawn limits and the boss's damage); not owned.
    void setEntityLayer(ActionEntityLayer* layer);
    ActionEntityLayer* getEntityLayer() const { return _entityLayer.get(); }

    GameStatePhase getPhase() const { return _phase; }
    float getSpeed() const { return _speed; }
    const engine::Vec2& getGravity() const { return _gravity; }
    const std::string& getWorld() const { return _world; }
    const std::string& getLevel() const { return _level; }
    const std::string& getStage() const { return _stage; }
    float getDistance() const { return _distance; }
    int getPoints() const { return _points; }
    int getMainCurrency() const { return _mainCurrency; }
    int getHardCurrency() const { return _hardCurrency; }
    int getLife() const { return _life; }
    int getMaxLife() const { return _maxLife; }
    float getStamina() const { return _stamina; }
    int getMaxStamina() const { return _maxStamina; }
    int getCombo() const { return _combo; }
    GameMission* getMission() const { return _mission.get(); }
    const engine::RefVector<Kill*>& getKills() const { return _kills; }
    const engine::RefVector<Collected*>& getCollected() const { return _collected; }
    const engine::RefVector<Destroyed*>& getDestroyed() const { return _destroyed; }
    float getRunTime() const { return _runTime; }
    const engine::RefVector<MiniMission*>& getMiniMissions() const { return _miniMissions; }
    int getDeaths() const { return _deaths; }
    int getRankIndex() const { return _rankIndex; }
    const LevelLoader::Info& getLevelInfo() const { return _levelInfo; }
    bool isBossLevel() const { return _bossLevel; }
    AEClassification::Type getBossType() const { return _bossType; }
    int getMaxRivalAppearances() const { return _maxRivalAppearances; }
    int getRivalAppearances() const { return _rivalAppearances; }
    bool isOutOfStamina() const { return _outOfStamina; }
    float getStepDistance() const { return _stepDistance; }
    float getComboTime() const { return _comboTime; }
    // Of the spawn categories: enemies, pick-ups, obstacles, props.
    AEClassification::Type getPendingType(AEClassification::Category category) const;
    float getNextSpawnDistance(AEClassification::Category category) const;

private:
    static constexpr size_t SPAWN_CATEGORIES = 4;

    template <typename Value>
    void tell(int slot, Value oldValue, Value newValue) const;
    // Stores the value and tells the slot.
    template <typename Value>
    void change(int slot, Value& field, Value newValue);
    void tellMission() const;
    void sendDailyMissionEvent(DailyMission::Type type, int amount) const;
    void miniEvent(int kind, int value, float floatValue = 0.0f);
    void countDistanceForDailyMissions();
    void sendMidLevelStep();
    // The spawn category's slot; none for a category the picker does not serve.
    static std::optional<size_t> spawnSlot(AEClassification::Category category);
    AEClassification::Type nextEntity(size_t slot, bool blocked);
    AEClassification::Type rivalInstead(AEClassification::Type drawn);
    int liveEntitiesOfType(AEClassification::Type type) const;
    // An unlisted chain entry ends the chain: it could never spawn and would hold its category.
    bool isListed(size_t slot, AEClassification::Type type);

    GameStatePhase _phase = BEFORE_START;
    float _speed = 0.0f;
    engine::Vec2 _gravity;
    std::string _world;
    std::string _level;
    std::string _stage;
    float _distance = 0.0f;
    int _points = 0;
    int _mainCurrency = 0;
    int _hardCurrency = 0;
    int _life = 0;
    int _maxLife = 0;
    float _stamina = 0.0f;
    int _maxStamina = 0;
    int _combo = 0;
    engine::RefPtr<GameMission> _mission;
    engine::RefVector<Kill*> _kills;
    engine::RefVector<Collected*> _collected;
    engine::RefVector<Destroyed*> _destroyed;
    float _runTime = 0.0f;
    engine::RefVector<MiniMission*> _miniMissions;
    int _deaths = 0;
    int _rankIndex = 3;
    LevelLoader::Info _levelInfo;
    bool _bossLevel = false;
    AEClassification::Type _bossType = AEClassification::NONE;
    int _maxRivalAppearances = 2;
    bool _outOfStamina = false;
    int _rivalAppearances = 0;
    ObserverList<GameStateObserver> _observers;
    std::array<AEClassification::Type, SPAWN_CATEGORIES> _pendingType{};
    std::array<float, SPAWN_CATEGORIES> _nextSpawnDistance{};
    float _stepDistance = 0.0f;
    float _comboTime = 0.0f;

    engine::WeakRef<ActionEntityLayer> _entityLayer;
    std::optional<int> _analyticsBossMaxHP;
    // Metres run and not yet reported to the daily missions.
    double _unreportedMeters = 0.0;
    std::set<AEClassification::Type> _reportedUnlistedTypes;
};

}  // namespace morvane
