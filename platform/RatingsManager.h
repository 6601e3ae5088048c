#pragma once
#include <string>

namespace morvane {

// Whether the store-rating request was shown; kept in the store and carried in the cloud save.
class RatingsManager {
public:
    static std::string ratingKey() { return "RATINGSMANAGER_RATING_KEY"; }
    static bool hasBeenShown();
    static void setHasBeenShown(bool shown);
};

}  // namespace morvane
