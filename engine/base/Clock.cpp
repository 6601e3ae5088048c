/*
 * Gives the program its date and time from one shared object, created under a lock on first use.
 * Each read starts from one nanosecond count, taken from the system clock or, in manual mode, from
 * a stored instant; the coarser units and local time are derived from it. Manual mode is two
 * atomics, so readers need no lock.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/base/ResetRegistry.h"

namespace engine {
namespace {
Clock* s_clock = nullptr;
std::mutex s_clockCreation;

// Rounds towards minus infinity, for positive divisors, so instants before the epoch fall in the
// right unit: -1 / 1000 truncates to 0, the remainder -1 is negative, and the result is -1.
int64_t floorDivide(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}
}  // namespace

Clock* Clock::getInstance() {
    std::lock_guard<std::mutex> lock(s_clockCreation);
    if (!s_clock) {
        s_clock = new Clock();
        registerSingleton(s_clock, "Clock");
    }
    return s_clock;
}

int64_t Clock::systemNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::nowNanoseconds() const { return _manual.load() ? _manualNanoseconds.load() : systemNanoseconds(); }

int64_t Clock::nowMicroseconds() const { return floorDivide(nowNanoseconds(), 1000); }

double Clock::nowMilliseconds() const {
    const int64_t nanos = nowNanoseconds();
    const int64_t millis = floorDivide(nanos, 1000000);
    // Whole milliseconds and the remainder are converted separately, since a present-day
    // nanosecond count exceeds what a double holds exactly.
    return double(millis) + double(nanos - millis * 1000000) / 1e6;
}

std::time_t Clock::nowSeconds() const { return std::time_t(floorDivide(nowNanoseconds(), 1000000000)); }

std::tm Clock::localTime() const { return localTime(nowSeconds()); }

std::tm Clock::localTime(std::time_t seconds) {
    std::tm result{};
    localtime_r(&seconds, &result);
    return result;
}

std::time_t Clock::makeTime(std::tm local) { return std::mktime(&local); }

void Clock::setManualTime(int64_t nanosecondsSinceEpoch) {
    // The instant is stored before the flag, so a thread that sees manual mode switched on never
    // reads the earlier instant.
    _manualNanoseconds.store(nanosecondsSinceEpoch);
    _manual.store(true);
}

void Clock::advanceNanoseconds(int64_t nanoseconds) {
    if (!_manual.load()) setManualTime(systemNanoseconds());
    _manualNanoseconds.fetch_add(nanoseconds);
}

void Clock::advanceSeconds(double seconds) { advanceNanoseconds(std::llround(seconds * 1e9)); }

void Clock::setTimeZone(const std::string& zone) {
    if (zone.empty()) {
        unsetenv("TZ");
    } else {
        setenv("TZ", zone.c_str(), 1);
    }
    tzset();
}

}  // namespace engine
