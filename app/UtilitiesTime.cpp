#include "app/UtilitiesTime.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Clock.h"

namespace morvane {
namespace {

constexpr double kMillisecondsPerHour = 3600000.0;
constexpr double kMillisecondsPerMinute = 60000.0;
constexpr double kMillisecondsPerDay = 86400000.0;

// The whole part, kept within a range every printed or stored integer can hold.
long long wholePart(double value, double limit) {
    if (std::isnan(value)) return 0;
    return static_cast<long long>(std::trunc(std::fmax(-limit, std::fmin(limit, value))));
}

}  // namespace

double Utilities::Time::now() {
    int64_t micros = engine::Clock::getInstance()->nowMicroseconds();
    return static_cast<double>(micros / 1000000) * 1000.0 + static_cast<double>(micros % 1000000) / 1000.0;
}

bool Utilities::Time::areYouComingFromTheFuture(double time) { return time > now(); }

std::string Utilities::Time::makeReadable(double milliseconds, bool clock) {
    const double limit = 1e15;
    long long hours = wholePart(milliseconds / kMillisecondsPerHour, limit);
    double rest = milliseconds - static_cast<double>(hours) * kMillisecondsPerHour;
    long long minutes = wholePart(rest / kMillisecondsPerMinute, limit);
    long long seconds = wholePart((rest - static_cast<double>(minutes) * kMillisecondsPerMinute) / 1000.0, limit);
    char text[96];
    if (clock) {
        std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld", hours, minutes, seconds);
    } else if (hours > 0) {
        // The two spaces on each side of the unit letter are meant: the timer labels show this text.
        std::snprintf(text, sizeof text, "%lld  h  %lld  m", hours, minutes);
    } else {
        std::snprintf(text, sizeof text, "%lld  m  %lld  s", minutes, seconds);
    }
    return text;
}

int Utilities::Time::numDays(double milliseconds) {
    return static_cast<int>(wholePart(milliseconds / kMillisecondsPerDay, 2147483647.0));
}

}  // namespace morvane
