#pragma once
#include <string>

namespace morvane {

// Coins for the time the game was not played: while the game runs it stamps the time every five
// seconds (once the first-play tutorial is done), and on return the time away, at most eight hours,
// is paid at the offline production rate of the player's level. Also the coins one hit on the menu's
// training dummy pays.
class IdleData {
public:
    static constexpr double MIN_OFFLINE_TIME = 15000.0;
    static constexpr double MILLISECONDS_PER_HOUR = 3600000.0;
    static constexpr float TIMESTAMP_INTERVAL = 5.0f;

    static IdleData* getInstance();
    // The holder if it was made already; never makes it.
    static IdleData* peekInstance();
    virtual ~IdleData() = default;

    static std::string timestampKey() { return "IDLEDATA_TIMESTAMP"; }
    static std::string usedTimestampKey() { return "IDLEDATA_USEDTIMESTAMP"; }
    static int getMaxOfflineTimeInHours() { return 8; }

    // Takes the stored time stamp as the start of the time away, when forced or when the last prize
    // was collected or dropped.
    void setLastSessionTimestamp(bool force);
    void setNewTimestamp();
    // Milliseconds since the last recorded play; 0 when none is recorded.
    double getOfflineTime() const;
    float getOfflineMainCurrencyPerSecond() const;
    int getMainCurrencyPerDummies() const;
    // Computes the waiting prize; true when there is one.
    bool calculateNewPrize();
    void consumePrize();

    bool ready = false;
    bool hasPrize = false;
    int prize = 0;
    double lastSession = 0.0;

private:
    IdleData();

    // The stored time stamp; 0 (no recorded play) when absent or no time.
    static double storedTimestamp();
};

}  // namespace morvane
