/*
 * Opens the idle-prize and exit dialogs through the popup fixture and checks their texts, their
 * buttons and the reaction to the Android back key. The time away is simulated by moving the
 * stored last session back from the test's wall clock before the dialog is opened. Button presses
 * are read back from the fixture's answers list, in the order they were made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AndroidBackButtonDelegate.h"
#include "data/IdleData.h"
#include "engine/scene/Menu.h"
#include "tests/support/PopupFixture.h"
#include "tests/support/WallClock.h"

namespace morvane {
namespace {

using testsupport::HOUR;
using testsupport::MINUTE;

class PopupIdlePrizeTest : public testsupport::PopupFixture {
protected:
    // The idle prize of `coins` after `away` milliseconds away.
    Popup* openIdlePrize(double away, int coins) {
        IdleData::getInstance()->lastSession = testsupport::wallClockNow() - away;
        Popup::Config config = request(Popup::IDLE_PRIZE);
        config.coinPrice = coins;
        return open(config);
    }
    static std::vector<std::string> texts(Popup* popup) {
        std::vector<std::string> found;
        collectTexts(popup, found);
        return found;
    }
    static bool shows(Popup* popup, const std::string& text) {
        const std::vector<std::string> found = texts(popup);
        return std::find(found.begin(), found.end(), text) != found.end();
    }
};

TEST_F(PopupIdlePrizeTest, TimeAwayCapNoteAndPrizeInTheDescription) {
    // The first two rows sit on both sides of the cap: exactly 8 hours has no note, one
    // millisecond more adds "(max 8 h)" while the shown time stays 8 h 0 m. Below an hour the text
    // switches to minutes and seconds, and 65 minutes is split into 1 h 5 m.
    const struct {
        double away;
        const char* expected;
    } cases[] = {
        {8 * HOUR, "You were away for 8  h  0  m. Your dojo earned 250 coins!"},
        {8 * HOUR + 1, "You were away for 8  h  0  m (max 8 h). Your dojo earned 250 coins!"},
        {59 * 1000.0, "You were away for 0  m  59  s. Your dojo earned 250 coins!"},
        {65 * MINUTE, "You were away for 1  h  5  m. Your dojo earned 250 coins!"},
    };
    for (const auto& c : cases) {
        Popup* popup = openIdlePrize(c.away, 250);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(shows(popup, c.expected)) << c.away;
        popup->dismiss(false);
        testsupport::stepFrames(1);
    }
}

TEST_F(PopupIdlePrizeTest, NoExitButtonTheBackKeyKeepsItAndTheTwoButtonsAnswer) {
    Popup* popup = openIdlePrize(HOUR, 100);
    ASSERT_NE(popup, nullptr);
    // A missing modal menu counts as having no exit button, so the lookup must not go through a
    // null menu.
    EXPECT_EQ(
        popup->getModalLayerMenu() ? popup->getModalLayerMenu()->getChildByTag(ModalLayer::EXIT_BUTTON_TAG) : nullptr,
        nullptr);
    // The key is reported as handled although the popup stays on top and nothing is answered.
    EXPECT_TRUE(static_cast<AndroidBackButtonDelegate*>(popup)->didTapAndroidBackButton());
    testsupport::stepFrames(2);
    EXPECT_EQ(Popup::getTopPopup(), popup);
    EXPECT_TRUE(answers.empty()) << "the back key neither claims nor starts a video";

    press(button(popup, 0));
    press(button(popup, 1));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].choice) << "CLAIM";
    EXPECT_FALSE(answers[1].choice) << "x2 with a video";
}

TEST_F(PopupIdlePrizeTest, ExitAsksAndItsOneButtonAnswers) {
    finish = true;
    Popup* popup = open(request(Popup::EXIT));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shows(popup, "Do you really want to leave the game?"));
    ASSERT_NE(button(popup, 0), nullptr);
    // The lookup gives null for an index that has no button, which proves that the dialog has just
    // one.
    EXPECT_EQ(button(popup, 1), nullptr);
    press(button(popup, 0));
    testsupport::stepFrames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].type, Popup::EXIT);
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
}

}  // namespace
}  // namespace morvane
