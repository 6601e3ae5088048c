/*
 * Fills an offer from the death count and the video's readiness; title and buttons share one
 * limit, so they agree.
 */
#include "runscreens/ContinueOffer.h"

namespace morvane {

std::string ContinueOffer::titleKey(int deaths) { return deaths > LAST_DEATH_WITH_OFFER ? "DEFEATED" : "CONTINUE?"; }

ContinueOffer ContinueOffer::forDeath(int deaths, bool videoReady) {
    ContinueOffer offer;
    offer.title = titleKey(deaths);
    if (deaths > LAST_DEATH_WITH_OFFER) return offer;
    offer.hasButtons = true;
    // Death 1 with a ready video: 10 gems, 15 percent either way. Otherwise, up to death 2: 50
    // gems, 100 percent.
    offer.videoOffered = deaths == 1 && videoReady;
    offer.gemPrice = offer.videoOffered ? VIDEO_PRICE : FULL_PRICE;
    offer.revivePercentAfterGems = offer.videoOffered ? VIDEO_REVIVE_PERCENT : FULL_REVIVE_PERCENT;
    offer.revivePercentAfterVideo = offer.videoOffered ? VIDEO_REVIVE_PERCENT : 0.0f;
    return offer;
}

}  // namespace morvane
