/*
 * Sends an attribution event straight through the bridge as create, one typed add per parameter,
 * then track, keeping no copy here.
 */
#include "platform/AppsFlyerManager.h"

#include "engine/base/ResetRegistry.h"
#include "platform/Bridge.h"
#include "platform/TypedParameterCalls.h"

namespace morvane {
namespace {
AppsFlyerManager* instance = nullptr;
}

AppsFlyerManager* AppsFlyerManager::getInstance() {
    if (!instance) {
        instance = new AppsFlyerManager();
        engine::registerSingleton(instance, "AppsFlyerManager");
    }
    return instance;
}

void AppsFlyerManager::start() { Bridge::getInstance()->af_start(); }

void AppsFlyerManager::appBecomeActive() { Bridge::getInstance()->af_app_become_active(); }

void AppsFlyerManager::trackEvent(const std::string& name, const Parameters& parameters) {
    Bridge::getInstance()->af_create_event(name);
    // These calls carry a key and a value but no event name, so they must stay between create and
    // track.
    for (const auto& [key, value] : parameters) TypedParameterCalls::attribution().add(key, value);
    Bridge::getInstance()->af_track_event();
}

}  // namespace morvane
