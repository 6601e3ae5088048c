#pragma once
#include <string>

namespace morvane {

// Whether the store-rating request was shown (kept in the store and carried in the cloud save), and
// the way to the game's store page.
class RatingsManager {
public:
    static std::string ratingKey() { return "RATINGSMANAGER_RATING_KEY"; }
    static bool hasBeenShown();
    static void setHasBeenShown(bool shown);
    static void eraseHasBeenShown();
    static void rate();
};

}  // namespace morvane
