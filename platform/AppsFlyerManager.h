#pragma once
#include <map>
#include <string>

#include "platform/AnalyticsManager.h"

namespace morvane {

// Install-attribution events with typed parameters, sent to the host's attribution service.
class AppsFlyerManager {
public:
    // The same tagged value as an analytics parameter.
    using Value = AnalyticsManager::Value;
    using Parameters = std::map<std::string, Value>;

    static AppsFlyerManager* getInstance();

    void start();
    void appBecomeActive();
    // The event, then each parameter by its type in the map's order, then the tracking.
    void trackEvent(const std::string& name, const Parameters& parameters);

private:
    AppsFlyerManager() = default;
};

}  // namespace morvane
