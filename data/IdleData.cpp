/*
 * Works out coins for time away. Creation takes the last stored play time into lastSession before
 * the timer starts writing new stamps; calculateNewPrize turns the time since then into prize, and
 * consumePrize clears both. Zero in lastSession means that no play is recorded.
 */
#include "data/IdleData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "app/TimerManager.h"
#include "app/UtilitiesTime.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "run/GameData.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

IdleData* instance = nullptr;

DataManager* store() { return DataManager::getInstance(); }

GameData::Production production() {
    return GameData::getInstance()->getProduction(PlayerData::getInstance()->getGlobalLevel());
}

}  // namespace

IdleData* IdleData::getInstance() {
    if (!instance) {
        instance = new (std::nothrow) IdleData();
        if (instance) engine::registerSingleton(instance, "IdleData");
    }
    return instance;
}

IdleData* IdleData::peekInstance() { return instance; }

IdleData::IdleData() {
    setLastSessionTimestamp(true);
    // No prize builds up before the player has played a first time.
    TimerManager::getInstance()->newTimer(TIMESTAMP_INTERVAL, [this](float) {
        if (TutorialManager::getInstance()->isTutorialDone(TutorialManager::FIRST_PLAY)) setNewTimestamp();
    });
}

double IdleData::storedTimestamp() {
    const double stamp = store()->getDoubleForKey(timestampKey(), 0.0);
    if (std::isfinite(stamp)) return stamp;
    engine::Log::line("IdleData: the stored play time is no time; it counts as no recorded play");
    return 0.0;
}

void IdleData::setLastSessionTimestamp(bool force) {
    ready = true;
    // While the flag is false an earlier stamp is still in use; an unforced call must not swap it
    // for a recent one, or the time away would shrink.
    if (!force && !store()->getBoolForKey(usedTimestampKey(), true)) return;
    lastSession = storedTimestamp();
    store()->setBoolForKey(usedTimestampKey(), false);
}

void IdleData::setNewTimestamp() { store()->setDoubleForKey(timestampKey(), Utilities::Time::now()); }

double IdleData::getOfflineTime() const {
    return lastSession > DBL_EPSILON ? Utilities::Time::now() - lastSession : 0.0;
}

float IdleData::getOfflineMainCurrencyPerSecond() const {
    return static_cast<float>(static_cast<float>(production().offline) / 3600.0);
}

int IdleData::getMainCurrencyPerDummies() const { return production().online; }

bool IdleData::calculateNewPrize() {
    if (std::fabs(lastSession) <= DBL_EPSILON) return false;
    double away = getOfflineTime();
    // A clock set back gives a negative time away: no prize, and the last one stays as it was.
    if (away <= 0.0) return false;
    away = std::min(away, getMaxOfflineTimeInHours() * MILLISECONDS_PER_HOUR);
    hasPrize = away > MIN_OFFLINE_TIME;
    if (hasPrize) {
        // With an offline rate of 1800 coins an hour, two hours away give 0.5 × 7200 = 3600 coins.
        // Fractions are dropped, so a short absence at a low rate can end at 0, which counts as no
        // prize.
        prize = static_cast<int>(std::trunc(static_cast<double>(getOfflineMainCurrencyPerSecond()) * (away / 1000.0)));
        hasPrize = prize > 0;
    }
    return hasPrize;
}

void IdleData::consumePrize() {
    // No coins are paid here, so prize has to be read before this call. Setting the flag below
    // lets the next unforced setLastSessionTimestamp take a new stamp.
    store()->deleteValueForKey(timestampKey());
    hasPrize = false;
    prize = 0;
    lastSession = 0.0;
    store()->setBoolForKey(usedTimestampKey(), true);
}

}  // namespace morvane
