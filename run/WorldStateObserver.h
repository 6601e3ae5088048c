#pragma once

namespace morvane {

class WorldState;

// Told after the level progress has been reloaded as a whole.
class WorldStateObserver {
public:
    virtual void worldStateDidHeavyChange(WorldState* worldState) = 0;
};

}  // namespace morvane
