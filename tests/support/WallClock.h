#pragma once
#include <ctime>

#include "app/UtilitiesTime.h"
#include "engine/base/Clock.h"
#include "engine/io/FileUtils.h"
#include "run/GameData.h"
#include "tests/support/TestEnvironment.h"

// Helpers for the wall-clock data holders: the manual clock moved on, and the one-second ticks of
// the timer service run by stepping frames.
namespace testsupport {

constexpr double SECOND = 1000.0;
constexpr double MINUTE = 60.0 * SECOND;
constexpr double HOUR = 60.0 * MINUTE;
constexpr double DAY = 24.0 * HOUR;

inline double wallClockNow() { return morvane::Utilities::Time::now(); }

// Moves the wall clock by `milliseconds` (negative goes back) without running a frame.
inline void moveClock(double milliseconds) {
    engine::Clock::getInstance()->advanceNanoseconds(static_cast<int64_t>(milliseconds * 1e6));
}

// One second of frames: every one-second timer fires once.
inline void stepOneSecond() { stepFrames(60); }

// Moves the clock, then lets the one-second timers see the new time.
inline void moveClockAndStep(double milliseconds) {
    moveClock(milliseconds);
    stepOneSecond();
}

// Seconds since the epoch of a local date and time in the process time zone.
inline std::time_t localSeconds(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return engine::Clock::makeTime(local);
}

inline void loadSampleBalance() {
    morvane::GameData::getInstance()->load(engine::FileUtils::getInstance()->getValueMapFromFile("data/data.plist"));
}

}  // namespace testsupport
