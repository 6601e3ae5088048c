#pragma once
#include <string>

#include "app/Utilities.h"

namespace morvane {

// Wall-clock time in milliseconds since the epoch, and readable durations.
class Utilities::Time {
public:
    // Milliseconds with the fraction from the microseconds; any thread.
    static double now();
    // True when `time` lies after now: the device clock was set back since it was stored.
    static bool areYouComingFromTheFuture(double time);
    // "01:02:05" with `clock`; otherwise "1  h  2  m", or "2  m  5  s" below an hour.
    static std::string makeReadable(double milliseconds, bool clock);
    // Whole days, cut toward zero.
    static int numDays(double milliseconds);
};

}  // namespace morvane
