/*
 * Checks the continue offer for a table of death counts, with and without a ready video, comparing
 * the fields returned by ContinueOffer::forDeath and the title that titleKey gives for the same
 * count.
 */
#include <gtest/gtest.h>

#include "runscreens/ContinueOffer.h"

namespace morvane {
namespace {

TEST(ContinueOfferTest, TheOfferFollowsTheDeathCountAndTheVideo) {
    struct Case {
        int deaths;
        bool videoReady;
        const char* title;
        bool buttons;
        bool video;
        int price;
        float afterGems;
        float afterVideo;
    };
    // A ready video matters only at the first death, where it adds the video button and turns the
    // gem offer from 50 gems for 100 percent into 10 gems for 15. At three deaths and beyond, the
    // buttons go and the numbers are zero.
    const Case cases[] = {
        {1, true, "CONTINUE?", true, true, 10, 15.0f, 15.0f},  {1, false, "CONTINUE?", true, false, 50, 100.0f, 0.0f},
        {2, true, "CONTINUE?", true, false, 50, 100.0f, 0.0f}, {2, false, "CONTINUE?", true, false, 50, 100.0f, 0.0f},
        {3, true, "DEFEATED", false, false, 0, 0.0f, 0.0f},    {7, false, "DEFEATED", false, false, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const ContinueOffer offer = ContinueOffer::forDeath(c.deaths, c.videoReady);
        EXPECT_EQ(offer.title, c.title) << c.deaths << c.videoReady;
        EXPECT_EQ(offer.hasButtons, c.buttons) << c.deaths << c.videoReady;
        EXPECT_EQ(offer.videoOffered, c.video) << c.deaths << c.videoReady;
        EXPECT_EQ(offer.gemPrice, c.price) << c.deaths << c.videoReady;
        // Exact comparison is enough, since 15 and 100 have exact float values.
        EXPECT_EQ(offer.revivePercentAfterGems, c.afterGems) << c.deaths << c.videoReady;
        EXPECT_EQ(offer.revivePercentAfterVideo, c.afterVideo) << c.deaths << c.videoReady;
        EXPECT_EQ(ContinueOffer::titleKey(c.deaths), c.title);
    }
}

}  // namespace
}  // namespace morvane
