#pragma once

namespace morvane {

class PlayerData;

// Told after every change of the profile, once it has been saved.
class PlayerDataObserver {
public:
    virtual void playerDataDidUpdate(PlayerData* playerData) = 0;
};

}  // namespace morvane
