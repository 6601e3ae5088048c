#include "data/RefillStock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DataManager.h"

namespace morvane {
namespace {

DataManager* store() { return DataManager::getInstance(); }

}  // namespace

RefillStock::RefillStock(std::string countKey, std::string timestampKey, int maximum, double period)
    : _countKey(std::move(countKey)), _timestampKey(std::move(timestampKey)), _maximum(maximum), _period(period) {}

int RefillStock::available() const { return std::clamp(store()->getIntegerForKey(_countKey, _maximum), 0, _maximum); }

void RefillStock::storeCount(int count) const { store()->setIntegerForKey(_countKey, count); }

bool RefillStock::consume(double now) {
    const int count = available();
    if (count <= 0) return false;
    if (count >= _maximum) store()->setDoubleForKey(_timestampKey, now);
    storeCount(count - 1);
    return true;
}

bool RefillStock::add() {
    const int count = available();
    if (count >= _maximum) return false;
    storeCount(count + 1);
    return count + 1 >= _maximum;
}

std::optional<double> RefillStock::periodStart() const {
    const double start = store()->getDoubleForKey(_timestampKey, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(start)) return std::nullopt;
    return start;
}

std::optional<double> RefillStock::refill(double now) {
    int count = available();
    if (count >= _maximum) return std::nullopt;
    std::optional<double> stored = periodStart();
    double start = stored.value_or(now);
    // A missing start is kept from now on; taken afresh at every tick it would hold the stock back
    // for good. A start in the future (the clock was set back) stays: the wait grows by as much.
    if (!stored) store()->setDoubleForKey(_timestampKey, start);
    while (now > start + _period) {
        start += _period;
        ++count;
        storeCount(count);
        if (count >= _maximum) {
            forgetPeriodStart();
            return std::nullopt;
        }
        store()->setDoubleForKey(_timestampKey, start);
    }
    return _period - (now - start);
}

void RefillStock::forgetPeriodStart() { store()->deleteValueForKey(_timestampKey); }

}  // namespace morvane
