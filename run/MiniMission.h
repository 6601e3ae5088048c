#pragma once
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace morvane {

class GUILayer;
class MiniEvent;

// A side objective that grades a run: reach a count (jumps, kills, coins, a combo) or stay below one
// (enemies let through, hits taken). A reach objective succeeds when its count reaches the target and
// fails at the victory otherwise; a stay-below objective fails when its count reaches the target and
// succeeds at the victory otherwise.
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

    enum State : int { RUNNING = 0, SUCCEEDED = 1, FAILED = 2 };

    static MiniMission* create(Type type, int target);
    // Running, count 0; whether the goal is to reach the target comes from the type.
    virtual bool init(Type type, int target);

    // The display told when the objective is decided; not owned.
    void setGUILayer(GUILayer* layer);
    GUILayer* getGUILayer() const { return _guiLayer.get(); }

    // Counts the event by the type's rule and decides the objective when the count reaches the
    // target, or at the victory. Nothing once decided.
    void updateWithEvent(const MiniEvent* event);

    // The localised side-objective text.
    std::string getDescription() const { return getDescription(type, target); }
    // "MINI_MISSION_<key>" for a target below 2, else "MINI_MISSION_<key> %d" filled with the target
    // (the target less one for the boss-encounter and hits-received objectives).
    static std::string getDescription(Type type, int target);

    // The type a level file names; an unknown key is GONE_ENEMIES.
    static Type miniMissionTypeFromString(const std::string& key);
    // The same lookup without the fallback.
    static std::optional<Type> findMiniMissionType(const std::string& key);
    // The level-file key of a type ("" outside the table).
    static std::string keyOfType(Type type);
    // Reach (true) or stay below (false); false outside the table.
    static bool isReachType(Type type);

    State state = RUNNING;
    Type type = GONE_ENEMIES;
    int target = 0;
    int count = 0;
    bool reachTarget = false;

private:
    void decide(bool succeeded);

    engine::WeakRef<GUILayer> _guiLayer;
};

}  // namespace morvane
