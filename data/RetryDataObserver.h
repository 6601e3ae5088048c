#pragma once
#include <string>

namespace morvane {

class RetryData;

// Told when a level's retries are full again after a retry was added.
class RetryDataObserver {
public:
    virtual void retryDataDidFullRetries(RetryData* retryData, const std::string& world, const std::string& level) = 0;
};

}  // namespace morvane
