#pragma once
#include <vector>

#include "run/PlayerAction.h"

namespace morvane {

// Turns the touches of a run into gestures for its observers. This first form keeps the observers
// and the switch that silences them; the touches themselves join it later.
class ControlManager {
public:
    static ControlManager* getInstance();

    // Observers
    void addObserver(ControlManagerObserver* observer);
    // Every occurrence.
    void removeObserver(ControlManagerObserver* observer);
    // While off, nothing is sent.
    void setIsEnabled(bool enabled) { isEnabled = enabled; }
    bool getIsEnabled() const { return isEnabled; }
    // The gesture to every observer, in the order they came; nothing while off.
    void send(PlayerAction action, bool first) const;

private:
    ControlManager() = default;

    bool isEnabled = true;
    std::vector<ControlManagerObserver*> observers;
};

}  // namespace morvane
