/*
 * Keeps the shown flag in DataManager under the single key from ratingKey, and passes rating
 * requests to the bridge; rate itself leaves the flag untouched.
 */
#include "platform/RatingsManager.h"

#include "data/DataManager.h"
#include "platform/Bridge.h"

namespace morvane {

bool RatingsManager::hasBeenShown() { return DataManager::getInstance()->getBoolForKey(ratingKey()); }

void RatingsManager::setHasBeenShown(bool shown) { DataManager::getInstance()->setBoolForKey(ratingKey(), shown); }

void RatingsManager::eraseHasBeenShown() { DataManager::getInstance()->deleteValueForKey(ratingKey()); }

void RatingsManager::rate() { Bridge::getInstance()->native_rate(); }

}  // namespace morvane
