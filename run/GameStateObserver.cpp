/*
 * Keeps a weak link to the watched run state and passes each change on to the callback stored for
 * its slot. Integer and float callbacks sit in two arrays indexed by the same slot number: setSlot
 * checks that the kind fits the slot, and callSlot picks the array by its argument type.
 */
#include "run/GameStateObserver.h"

#include "engine/base/Log.h"
#include "run/GameState.h"

namespace morvane {

GameStateObserver::~GameStateObserver() {
    // The link is weak, so a run state that went first reads as null and needs no removal.
    if (GameState* state = _gameState.get()) state->removeObserver(this);
}

void GameStateObserver::setGameState(const GameState* state) {
    // The run state hands itself out; observers may call back into it.
    _gameState = const_cast<GameState*>(state);
}

GameState* GameStateObserver::getGameState() const { return _gameState.get(); }

bool GameStateObserver::isFloatSlot(int slot) { return slot == SPEED || slot == DISTANCE || slot == STAMINA; }

bool GameStateObserver::setSlot(int slot, IntChange callback) {
    // The mission slot, 17, is refused by both overloads, as it has its own setter.
    if (slot < 0 || slot >= SLOT_COUNT || isFloatSlot(slot) || slot == MISSION) {
        engine::Log::format("GameStateObserver: slot %d takes no integer callback", slot);
        return false;
    }
    _intSlots[slot] = std::move(callback);
    return true;
}

bool GameStateObserver::setSlot(int slot, FloatChange callback) {
    if (!isFloatSlot(slot)) {
        engine::Log::format("GameStateObserver: slot %d takes no float callback", slot);
        return false;
    }
    _floatSlots[slot] = std::move(callback);
    return true;
}

void GameStateObserver::callSlot(int slot, int oldValue, int newValue) const {
    // The range test comes first because it guards the index.
    if (slot < 0 || slot >= SLOT_COUNT || !_intSlots[slot]) return;
    // A copy, so a callback may replace its own slot.
    const IntChange callback = _intSlots[slot];
    callback(oldValue, newValue);
}

void GameStateObserver::callSlot(int slot, float oldValue, float newValue) const {
    if (slot < 0 || slot >= SLOT_COUNT || !_floatSlots[slot]) return;
    const FloatChange callback = _floatSlots[slot];
    callback(oldValue, newValue);
}

void GameStateObserver::callMissionSlot(GameMission* mission) const {
    if (!_missionSlot) return;
    const MissionChange callback = _missionSlot;
    callback(mission);
}

}  // namespace morvane
