/*
 * Spends, adds and refills retries through a RefillStock built for each call, while counts and
 * period starts stay in the store under keys made from world and level. The countdowns live in
 * memory only, so a level reads 0 until a tick or a spend from full fills its entry. The timer
 * started in the constructor walks the primary mode's levels and updates those entries. Observers
 * hear of a stock filled by addRetry, not of one filled by the tick.
 */
#include "data/RetryData.h"

#include <new>

#include "app/TimerManager.h"
#include "app/UtilitiesTime.h"
#include "engine/base/ResetRegistry.h"
#include "run/LevelLoader.h"

namespace morvane {
namespace {

RetryData* instance = nullptr;

constexpr float TICK_SECONDS = 1.0f;

}  // namespace

RetryData* RetryData::getInstance() {
    if (!instance) {
        instance = new (std::nothrow) RetryData();
        if (instance) engine::registerSingleton(instance, "RetryData");
    }
    return instance;
}

RetryData::RetryData() {
    _timerId = TimerManager::getInstance()->newTimer(TICK_SECONDS, [this](float) { refillTick(); });
}

std::string RetryData::numRetriesKey(const std::string& world, const std::string& level) {
    return "RETRYDATA_NUMRETRIES_KEY_" + world + "_" + level;
}

std::string RetryData::timestampKey(const std::string& world, const std::string& level) {
    return "RETRYDATA_TIMESTAMP_KEY_" + world + "_" + level;
}

RefillStock RetryData::stockOf(const std::string& world, const std::string& level) {
    return RefillStock(numRetriesKey(world, level), timestampKey(world, level), MAX_RETRIES, TIME_TO_REFILL);
}

int RetryData::getAvailableRetries(const std::string& world, const std::string& level) const {
    return stockOf(world, level).available();
}

bool RetryData::consumeRetry(const std::string& world, const std::string& level) {
    RefillStock stock = stockOf(world, level);
    // Read before consume lowers the count: a spend from 3 starts a new period, while one from 2
    // leaves the running countdown alone.
    const bool wasFull = stock.isFull();
    if (!stock.consume(Utilities::Time::now())) return false;
    if (wasFull) _countdowns[timestampKey(world, level)] = TIME_TO_REFILL;
    return true;
}

void RetryData::addRetry(const std::string& world, const std::string& level) {
    RefillStock stock = stockOf(world, level);
    // Going from 1 to 2 ends here and the countdown runs on; only reaching 3 goes further.
    if (!stock.add()) return;
    auto countdown = _countdowns.find(timestampKey(world, level));
    if (countdown == _countdowns.end()) return;
    _countdowns.erase(countdown);
    stock.forgetPeriodStart();
    _observers.notify([&](RetryDataObserver* observer) { observer->retryDataDidFullRetries(this, world, level); });
}

double RetryData::getTimeToNextRetry(const std::string& world, const std::string& level) const {
    auto countdown = _countdowns.find(timestampKey(world, level));
    return countdown == _countdowns.end() ? 0.0 : countdown->second;
}

void RetryData::refillTick() {
    const LevelLoader* catalogue = LevelLoader::getInstance();
    for (const std::string& world : catalogue->getWorldIdsWithMode(LevelLoader::Info::PRIMARY_MODE)) {
        for (const LevelLoader::Info& info :
             catalogue->getLevelsWithModeAndWorld(LevelLoader::Info::PRIMARY_MODE, world)) {
            refillLevel(world, info.name);
        }
    }
}

void RetryData::refillLevel(const std::string& world, const std::string& level) {
    RefillStock stock = stockOf(world, level);
    const std::string key = timestampKey(world, level);
    // With 1 retry and a period begun 30000000 ms ago, one whole period has passed: the count
    // becomes 2 and the countdown 28800000 - 1200000 = 27600000.
    if (std::optional<double> countdown = stock.refill(Utilities::Time::now())) {
        _countdowns[key] = *countdown;
        return;
    }
    // Full: a level that was refilling stops counting and forgets its period.
    if (_countdowns.erase(key) > 0) stock.forgetPeriodStart();
}

}  // namespace morvane
