#include "platform/RatingsManager.h"

#include "data/DataManager.h"

namespace morvane {

bool RatingsManager::hasBeenShown() { return DataManager::getInstance()->getBoolForKey(ratingKey()); }

void RatingsManager::setHasBeenShown(bool shown) { DataManager::getInstance()->setBoolForKey(ratingKey(), shown); }

}  // namespace morvane
