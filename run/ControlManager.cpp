#include "run/ControlManager.h"

#include <algorithm>

#include "engine/base/ResetRegistry.h"

namespace morvane {
namespace {

ControlManager* instance = nullptr;

}  // namespace

ControlManager* ControlManager::getInstance() {
    if (!instance) {
        instance = new ControlManager();
        engine::registerSingleton(instance, "ControlManager");
    }
    return instance;
}

void ControlManager::addObserver(ControlManagerObserver* observer) {
    if (observer) observers.push_back(observer);
}

void ControlManager::removeObserver(ControlManagerObserver* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void ControlManager::send(PlayerAction action, bool first) const {
    if (!isEnabled) return;
    // An observer may leave while it is told.
    const std::vector<ControlManagerObserver*> listeners = observers;
    for (ControlManagerObserver* observer : listeners) {
        if (std::find(observers.begin(), observers.end(), observer) != observers.end())
            observer->performAction(action, first);
    }
}

}  // namespace morvane
