#pragma once
#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

// The one wall clock: every read of the date or time of day goes through here, so tests can hold
// time still (manual mode) and choose the time zone. Reads are safe from any thread.
class Clock {
public:
    static Clock* getInstance();

    // Since the epoch (1970-01-01 00:00:00 UTC).
    int64_t nowNanoseconds() const;
    int64_t nowMicroseconds() const;
    double nowMilliseconds() const;  // with the fraction of a millisecond
    std::time_t nowSeconds() const;  // whole seconds, rounded down

    // Broken-down time in the process time zone.
    std::tm localTime() const;
    static std::tm localTime(std::time_t seconds);
    // Inverse of localTime (normalises out-of-range fields like mktime); -1 when unrepresentable.
    static std::time_t makeTime(std::tm local);

    // Manual mode: time stands at the given instant until set or advanced.
    void setManualTime(int64_t nanosecondsSinceEpoch);
    void setManualTimeSeconds(std::time_t seconds) { setManualTime(int64_t(seconds) * 1000000000); }
    // Moves manual time on (negative goes back); switches to manual mode at the current time if needed.
    void advanceNanoseconds(int64_t nanoseconds);
    void advanceSeconds(double seconds);
    void useSystemTime() { _manual.store(false); }
    bool isManual() const { return _manual.load(); }

    // Sets TZ (empty: unset, the system zone) and re-reads it. Not thread-safe: call at start or in tests.
    static void setTimeZone(const std::string& zone);

private:
    Clock() = default;
    static int64_t systemNanoseconds();

    std::atomic<bool> _manual{false};
    std::atomic<int64_t> _manualNanoseconds{0};
};

}  // namespace engine
