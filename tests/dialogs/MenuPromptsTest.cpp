/*
 * Checks the prompts that the menu opens on its own: the idle prize with its claim and its
 * doubling by video, and the rating request with its follow-up. Each test prepares the stored
 * state, opens a prompt, steps frames until the popup can be used, and then presses its buttons by
 * index. Popups are found through the global top popup, so one left open would be mistaken for the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/IdleData.h"
#include "dialogs/MenuPrompts.h"
#include "platform/AdManager.h"
#include "platform/RatingsManager.h"
#include "run/LevelLoader.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/PopupFixture.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class MenuPromptsTest : public testsupport::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The rating depends on level 8 of the first world, so the catalogue needs that level
        // before its state can be set.
        testsupport::loadLevelCatalogue({{"PRIMARY_MODE", "1", "8"}});
    }
    // Writes the prize straight into the shared IdleData, so no idle time has to pass.
    static void waitingPrize(int coins) {
        IdleData::getInstance()->hasPrize = true;
        IdleData::getInstance()->prize = coins;
    }
    // With no popup open the result is type 0 instead of a null access, so a missing popup shows
    // up as a failed comparison.
    static Popup::Type topType() {
        Popup* top = Popup::getTopPopup();
        return top ? top->getConfig().type : static_cast<Popup::Type>(0);
    }
    static void completeEighthLevel() { testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", "8", 2); }
};

TEST_F(MenuPromptsTest, ClaimGrantsThePrizeOnceAndConsumesIt) {
    hold(100, 0);
    waitingPrize(250);
    MenuPrompts::offerIdlePrize();
    stepFrames(70);
    ASSERT_EQ(topType(), Popup::IDLE_PRIZE);
    press(button(Popup::getTopPopup(), 0));
    stepFrames(1);
    // Claiming adds the plain prize, 100 + 250, and clears the waiting flag so the same prize
    // cannot be claimed again.
    EXPECT_EQ(profile()->getMainCurrency(), 350);
    EXPECT_FALSE(IdleData::getInstance()->hasPrize);
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
    EXPECT_EQ(testsupport::analyticsEvents("initCoin").size(), 1u);
}

// End state 0 pays twice the prize: 100 + 2 * 250 = 600, and closes the popup. End state 2 pays
// nothing and leaves the popup open with the prize still on offer. The extra presses would change
// these sums if they had any effect.
TEST_F(MenuPromptsTest, TheDoubleNeedsAWatchedVideoAndOneVideoAtATime) {
    const struct {
        int endState;
        int coins;
        bool stays;
    } cases[] = {{2, 100, true}, {0, 600, false}};
    for (const auto& c : cases) {
        hold(100, 0);
        waitingPrize(250);
        host::AdScript script;
        script.endState = c.endState;
        testsupport::javaSide().scriptAd(AdManager::getIdlePrizePlacementId(), script);
        MenuPrompts::offerIdlePrize();
        stepFrames(70);
        Popup* popup = Popup::getTopPopup();
        ASSERT_NE(popup, nullptr);
        press(button(popup, 1));
        press(button(popup, 1));  // a second press while the video plays starts nothing
        press(button(popup, 0));  // nor does a claim
        stepFrames(60);
        EXPECT_EQ(profile()->getMainCurrency(), c.coins) << c.endState;
        EXPECT_EQ(Popup::getTopPopup() != nullptr, c.stays) << c.endState;
        // Only the unpaid case leaves a popup behind. It has to go before the next round looks for
        // its own popup on top.
        if (Popup* left = Popup::getTopPopup()) left->dismiss(false);
        stepFrames(1);
    }
}

TEST_F(MenuPromptsTest, RatingIsOfferedOnceAfterTheEighthLevelAndItsAnswersLeadOn) {
    EXPECT_FALSE(MenuPrompts::openRating()) << "not before the eighth level";
    completeEighthLevel();
    finish = true;
    MenuPrompts::offerIdlePrize();  // no prize waits: the rating follows
    stepFrames(70);
    ASSERT_EQ(topType(), Popup::RATING);
    EXPECT_TRUE(RatingsManager::hasBeenShown()) << "stored before it opens";
    // The shown mark is already set while the popup is still open, so a second request is refused
    // without waiting for an answer.
    EXPECT_FALSE(MenuPrompts::openRating()) << "once per install";

    press(button(Popup::getTopPopup(), 0));  // NOT REALLY
    stepFrames(70);
    EXPECT_EQ(topType(), Popup::RATING_MAIL);
}

// Closing a stale rating takes back the mark set on opening, as the player never answered it. That
// is why the last call may open it again.
TEST_F(MenuPromptsTest, StalePromptsCloseAndAStaleRatingMayComeAgain) {
    completeEighthLevel();
    ASSERT_TRUE(MenuPrompts::openRating());
    stepFrames(70);
    MenuPrompts::closeStalePrompts();
    stepFrames(1);
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
    EXPECT_FALSE(RatingsManager::hasBeenShown());
    EXPECT_TRUE(MenuPrompts::openRating());
}

}  // namespace
}  // namespace morvane
