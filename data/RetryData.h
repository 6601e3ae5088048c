#pragma once
#include <string>
#include <unordered_map>

#include "data/ObserverList.h"
#include "data/RefillStock.h"
#include "data/RetryDataObserver.h"

namespace morvane {

// The retries of every story level: at most three, one spent each time the level is started from the
// level selection, each coming back eight hours later. A one-second tick refills them and keeps the
// time to the next retry of every level that is not full.
class RetryData {
public:
    static constexpr int MAX_RETRIES = 3;
    static constexpr double TIME_TO_REFILL = 28800000.0;

    static RetryData* getInstance();
    virtual ~RetryData() = default;

    // "RETRYDATA_NUMRETRIES_KEY_1_6" and "RETRYDATA_TIMESTAMP_KEY_1_6" for world "1", level "6".
    static std::string numRetriesKey(const std::string& world, const std::string& level);
    static std::string timestampKey(const std::string& world, const std::string& level);

    int getAvailableRetries(const std::string& world, const std::string& level) const;
    // Spends one retry; a level without retries spends nothing and answers false.
    bool consumeRetry(const std::string& world, const std::string& level);
    void addRetry(const std::string& world, const std::string& level);
    // Milliseconds until the level's next retry; 0 when it has none coming.
    double getTimeToNextRetry(const std::string& world, const std::string& level) const;

    void addObserver(RetryDataObserver* observer) { _observers.add(observer); }
    void removeObserver(RetryDataObserver* observer) { _observers.remove(observer); }

private:
    RetryData();

    static RefillStock stockOf(const std::string& world, const std::string& level);
    void refillTick();
    void refillLevel(const std::string& world, const std::string& level);

    // Timestamp key of a level -> milliseconds until its next retry.
    std::unordered_map<std::string, double> _countdowns;
    ObserverList<RetryDataObserver> _observers;
    int _timerId = -1;
};

}  // namespace morvane
