/*
 * Checks the dialogs shown while retries or tickets run out: their message, the live countdown,
 * the events that close them and the answers of their two buttons. The retry tests change the
 * shared RetryData for world 1 and compare the dialog with what that same object reports. Level 2
 * is the current one and level 3 serves as the unrelated level. Closing is observed through a weak
 * reference after a stepped frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "app/UtilitiesTime.h"
#include "data/RetryData.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/PopupFixture.h"
#include "tests/support/WallClock.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class PopupRetriesTest : public testsupport::PopupFixture {
protected:
    // The base fixture is set up first; then both levels enter the catalogue and navigation points
    // at level 2, which the retries dialog takes as its level.
    void SetUp() override {
        PopupFixture::SetUp();
        testsupport::loadLevelCatalogue({{"PRIMARY_MODE", "1", "2"}, {"PRIMARY_MODE", "1", "3"}});
        NavigationManager::getInstance()->worldId = "1";
        NavigationManager::getInstance()->levelId = "2";
    }
    static RetryData* retries() { return RetryData::getInstance(); }
    // Searches the description background only, which leaves out labels elsewhere on the popup.
    // The tests rely on the order: the message at 0, the countdown at 1.
    static std::vector<std::string> texts(Popup* popup) {
        std::vector<std::string> found;
        collectTexts(popup->getDescriptionBackground(), found);
        return found;
    }
};

TEST_F(PopupRetriesTest, MessageUsesTheNumberedKeyOnlyWhileRetriesAreLeft) {
    // Three retries make a full set: spending 1 leaves 2 and the numbered message, spending 3
    // leaves 0 and the other one.
    const struct {
        int spent;
        const char* message;
    } cases[] = {{1, "2 retries left. The next one arrives in:"}, {3, "No retries left! The next one arrives in:"}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.spent; ++i) retries()->consumeRetry("1", "2");
        Popup* popup = open(request(Popup::RETRIES));
        ASSERT_NE(popup, nullptr);
        const std::vector<std::string> shown = texts(popup);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], c.message);
        EXPECT_EQ(shown[1], Utilities::Time::makeReadable(retries()->getTimeToNextRetry("1", "2"), false));
        // The dialog goes before the retries are handed back, since a refill of its level would
        // close it as well. Returning what was spent lets the next case start from a full set
        // again.
        popup->dismiss(false);
        stepFrames(1);
        for (int i = 0; i < c.spent; ++i) retries()->addRetry("1", "2");
    }
}

TEST_F(PopupRetriesTest, CountdownRefreshesEveryHalfSecond) {
    retries()->consumeRetry("1", "2");
    Popup* popup = open(request(Popup::RETRIES));
    ASSERT_NE(popup, nullptr);
    const std::string before = texts(popup).at(1);
    testsupport::moveClockAndStep(5000.0);
    // Half a second is 30 frames; the 31st makes sure that the refresh has run after the clock
    // moved.
    stepFrames(31);
    const std::string after = texts(popup).at(1);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Utilities::Time::makeReadable(retries()->getTimeToNextRetry("1", "2"), false));
}

TEST_F(PopupRetriesTest, RefillOfTheShownLevelClosesAndOfAnotherKeepsItOpen) {
    retries()->consumeRetry("1", "2");
    retries()->consumeRetry("1", "3");
    Popup* popup = open(request(Popup::RETRIES));
    ASSERT_NE(popup, nullptr);
    engine::WeakRef<Popup> shown(popup);
    // Both levels are one retry short, so the two refills differ only in the level they name.
    retries()->addRetry("1", "3");
    stepFrames(1);
    EXPECT_NE(shown.get(), nullptr);
    retries()->addRetry("1", "2");
    stepFrames(1);
    EXPECT_EQ(shown.get(), nullptr);
    EXPECT_TRUE(answers.empty()) << "closed without an answer";
}

TEST_F(PopupRetriesTest, TicketsCloseWhenFullOrWhenTheTournamentEndsAndTheButtonsAnswerByKind) {
    // Each pass opens a new dialog, as each of the two events closes the one it reaches: 0 is full
    // tickets, 1 the end of the tournament.
    for (int hook = 0; hook < 2; ++hook) {
        Popup* popup = open(request(Popup::TICKETS));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(texts(popup).size(), 2u);
        engine::WeakRef<Popup> shown(popup);
        popup->retryDataDidFullRetries(nullptr, "1", "2");
        EXPECT_NE(shown.get(), nullptr) << "a retry refill does not concern tickets";
        if (hook == 0) popup->eventsDataDidFullTickets(nullptr);
        if (hook == 1) popup->eventsDataDidTournamentTimeFinished(nullptr);
        stepFrames(1);
        EXPECT_EQ(shown.get(), nullptr) << hook;
    }
    for (Popup::Type type : {Popup::RETRIES, Popup::TICKETS}) {
        Popup* popup = open(request(type));
        ASSERT_NE(popup, nullptr);
        press(button(popup, 0));
        press(button(popup, 1));
        popup->dismiss(false);
        stepFrames(1);
    }
    // Two presses on each of two dialogs. The total also shows that the dialogs closed by events
    // above added no answer. Indices 0 and 1 belong to the retries, 2 and 3 to the tickets.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_FALSE(answers[0].choice) << "video";
    EXPECT_TRUE(answers[1].choice) << "gems";
    EXPECT_EQ(answers[3].type, Popup::TICKETS);
    EXPECT_TRUE(answers[3].choice);
}

}  // namespace
}  // namespace morvane
