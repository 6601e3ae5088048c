#pragma once
#include <array>
#include <functional>

#include "engine/base/RefPtr.h"

namespace morvane {

class GameMission;
class GameState;

// Whatever shows or reacts to the run state: it keeps the run state it watches (readable by every
// entity, which attaches without callbacks) and eighteen numbered callback slots that the run state
// calls after a change, with the old and the new value. Slots are empty until set; 2 to 5, 14 and
// 16 are never called.
class GameStateObserver {
public:
    enum Slot : int {
        PHASE = 0,
        SPEED = 1,
        DISTANCE = 6,
        POINTS = 7,
        MAIN_CURRENCY = 8,
        HARD_CURRENCY = 9,
        LIFE = 10,
        MAX_LIFE = 11,
        STAMINA = 12,
        MAX_STAMINA = 13,
        COMBO = 15,
        MISSION = 17,
    };
    static constexpr int SLOT_COUNT = 18;

    using IntChange = std::function<void(int oldValue, int newValue)>;
    using FloatChange = std::function<void(float oldValue, float newValue)>;
    using MissionChange = std::function<void(GameMission* mission)>;

    GameStateObserver() = default;
    GameStateObserver(const GameStateObserver&) = delete;
    GameStateObserver& operator=(const GameStateObserver&) = delete;
    // Leaves the run state it still watches.
    virtual ~GameStateObserver();

    // Null when detached. Only the run state calls it.
    virtual void setGameState(const GameState* state);
    // The watched run state, or null once it is gone.
    GameState* getGameState() const;

    // Speed, distance and stamina carry floats; the mission slot the mission; the others integers.
    // A callback of the other kind for a slot is refused.
    bool setSlot(int slot, IntChange callback);
    bool setSlot(int slot, FloatChange callback);
    void setMissionSlot(MissionChange callback) { _missionSlot = std::move(callback); }

    void callSlot(int slot, int oldValue, int newValue) const;
    void callSlot(int slot, float oldValue, float newValue) const;
    void callMissionSlot(GameMission* mission) const;

    static bool isFloatSlot(int slot);

private:
    engine::WeakRef<GameState> _gameState;
    std::array<IntChange, SLOT_COUNT> _intSlots;
    std::array<FloatChange, SLOT_COUNT> _floatSlots;
    MissionChange _missionSlot;
};

}  // namespace morvane
