#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/AnalyticsManager.h"

namespace morvane {

// The parameters that every analytics event carries before its own, in their fixed order: the
// player's progress, balances, screen, session and build.
class AnalyticsCommonParameters {
public:
    using Entry = std::pair<std::string, AnalyticsManager::Value>;

    static std::vector<Entry> read(bool firstSession);
    // The keys in the order `read` gives them.
    static std::vector<std::string> keys();
};

}  // namespace morvane
