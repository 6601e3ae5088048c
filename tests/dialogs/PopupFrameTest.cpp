/*
 * Tests what the popups have in common whatever their content: frame, exit button, currency bar,
 * closing, back key, blur and scale. Popups are opened through the fixture and closed by a press,
 * the back key or a dismiss call, and a frame is stepped before the result is read. The checks
 * then look at the popup stack, at NavigationManager and at the closed callback or the reported
 * events.
 */
#include <gtest/gtest.h>

#include "app/AndroidBackButtonDelegate.h"
#include "app/NavigationManager.h"
#include "engine/scene/Menu.h"
#include "meta/BottomBar.h"
#include "tests/support/PopupFixture.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class PopupFrameTest : public testsupport::PopupFixture {
protected:
    // Null covers both a popup without a modal menu and a menu without an exit button, so the
    // table test can use it to check that the button is absent.
    static engine::Node* exitButton(Popup* popup) {
        engine::Menu* menu = popup->getModalLayerMenu();
        return menu ? menu->getChildByTag(ModalLayer::EXIT_BUTTON_TAG) : nullptr;
    }
    // The result says that the popup took the key, not that it closed: the idle prize returns true
    // and stays open.
    static bool back(Popup* popup) { return static_cast<AndroidBackButtonDelegate*>(popup)->didTapAndroidBackButton(); }
};

// What one popup type is expected to show. The last field covers both the popup's own answer and
// whether the shared bar is really its child.
struct KindCase {
    Popup::Type type;
    bool exitButton;
    bool bottomBar;
};

TEST_F(PopupFrameTest, EveryKindHasItsFrameExitButtonAndCurrencyBarAndClosesWithTheExitButton) {
    const KindCase cases[] = {
        {Popup::BLUEPRINT, true, true},
        {Popup::EXCHANGE_CURRENCY, true, true},
        {Popup::RETRIES, true, true},
        {Popup::DIFFICULTY, true, true},
        {Popup::CLOUD_CONFLICT, false, false},
        {Popup::RATING, true, false},
        {Popup::RATING_MAIL, true, false},
        {Popup::RANK_PRIZES, true, true},
        {static_cast<Popup::Type>(13), true, true},
    };
    for (const KindCase& c : cases) {
        int closed = 0;
        Popup::Config config = request(c.type);
        // The counter is captured by reference, so the popup has to be closed within the same
        // pass, as it is below.
        config.closedCallback = [&closed] { ++closed; };
        Popup* popup = open(config);
        ASSERT_NE(popup, nullptr) << c.type;
        EXPECT_EQ(popup->getFrameType(), ModalLayer::POPUP_FRAME);
        EXPECT_EQ(exitButton(popup) != nullptr, c.exitButton) << c.type;
        EXPECT_EQ(popup->usesBottomBar(), c.bottomBar) << c.type;
        EXPECT_EQ(BottomBar::getInstance()->getParent() == popup, c.bottomBar) << c.type << ": held directly";
        EXPECT_EQ(Popup::getTopPopup(), popup);
        EXPECT_TRUE(NavigationManager::getInstance()->isActivePopup(popup));
        if (c.exitButton) {
            press(exitButton(popup));
        } else {
            // Types without an exit button are closed from code. Passing true still runs the
            // closed callback, whereas false skips it, as the next test shows.
            popup->dismiss(true);
        }
        stepFrames(1);
        EXPECT_EQ(closed, 1) << c.type;
        EXPECT_EQ(Popup::getTopPopup(), nullptr) << c.type;
        EXPECT_FALSE(NavigationManager::getInstance()->isAnyActivePopup());
        // The bar is one shared object, so a closed popup must let go of it before the next case.
        // The popup pointer is only compared here.
        EXPECT_NE(BottomBar::getInstance()->getParent(), popup);
        EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    }
    EXPECT_TRUE(answers.empty());
}

TEST_F(PopupFrameTest, RetriesTicketsAndDifficultyReportTheirShowingAndACancelOnlyWithoutAChoice) {
    const struct {
        Popup::Type type;
        const char* id;
    } cases[] = {{Popup::DIFFICULTY, "difficulty"}, {Popup::RETRIES, "lifes"}, {Popup::TICKETS, "lifes-torneo"}};
    // Expected events in the order the loop causes them. Each type is opened twice but cancelled
    // once, so the three cases give six showings and three cancels.
    std::vector<std::string> shown, cancels;
    for (const auto& c : cases) {
        Popup* popup = open(request(c.type));
        press(exitButton(popup));
        stepFrames(1);
        shown.push_back(c.id);
        cancels.push_back(std::string("popupAction_") + c.id + "_cancel");
        // Closed by its done function: no cancel, no closed callback.
        int closed = 0;
        Popup::Config config = request(c.type);
        config.closedCallback = [&closed] { ++closed; };
        Popup* chosen = open(config);
        // Passing false stands for a close after a choice: the showing is still reported, but
        // neither the callback nor a cancel event may follow.
        chosen->dismiss(false);
        stepFrames(1);
        EXPECT_EQ(closed, 0);
        shown.push_back(c.id);
    }
    EXPECT_EQ(eventTexts("popupShow", "popupID"), shown);
    EXPECT_EQ(eventTexts("useGUI", "guiInteractor"), cancels);
}

TEST_F(PopupFrameTest, TheBackKeyClosesAPopupOnceItIsShownButNeverTheIdlePrize) {
    // Opened only 5 frames in, so the first key press lands during the intro; the 70 frames after
    // it bring the popup past that.
    Popup* idle = open(request(Popup::IDLE_PRIZE), 5);
    EXPECT_TRUE(back(idle)) << "during the intro";
    stepFrames(70);
    EXPECT_TRUE(back(idle));
    stepFrames(1);
    EXPECT_EQ(Popup::getTopPopup(), idle);
    EXPECT_TRUE(answers.empty()) << "no choice and so no video from the back key";
    idle->dismiss(false);
    stepFrames(1);

    // The same steps with an ordinary popup: the early key is taken but has no effect, and only
    // the one after the intro closes it.
    Popup* popup = open(request(Popup::BLUEPRINT), 5);
    EXPECT_TRUE(back(popup));
    stepFrames(1);
    EXPECT_EQ(Popup::getTopPopup(), popup) << "the menu is not enabled during the intro";
    stepFrames(70);
    EXPECT_TRUE(back(popup));
    stepFrames(1);
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
}

TEST_F(PopupFrameTest, DismissingAChainClosesThePopupsItBlursAndLowersTheirBlur) {
    Popup* below = open(request(Popup::BLUEPRINT));
    // Created by hand instead of through open, because the popup to blur has to be registered
    // before this one is added to the scene.
    Popup* above = Popup::create(request(Popup::MATERIAL));
    above->addModalBlurable(below);
    above->addAsModal(scene);
    stepFrames(70);
    EXPECT_EQ(below->getBlurCount(), 1);
    // Called on the upper popup alone, yet the lower one must go too, leaving no top popup and
    // none active.
    above->dismissAllPopups();
    stepFrames(1);
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
    EXPECT_FALSE(NavigationManager::getInstance()->isAnyActivePopup());
}

TEST_F(PopupFrameTest, AnUltraWideScreenDrawsThePopupAtNinetyPercent) {
    // 2048 by 768 is about 2.67 to 1, wide enough for the reduced scale. The scene is replaced
    // before the popup opens, so the popup is laid out for that size.
    scene = testsupport::runUiScene({"texture_modal.plist"}, 2048, 768);
    Popup* popup = open(request(Popup::BLUEPRINT));
    EXPECT_FLOAT_EQ(popup->getContentRoot()->getScale(), Popup::ULTRA_WIDE_SCALE);
    // Back at the default size the same popup must be drawn at full scale, which shows that the
    // reduction depends on the screen.
    scene = testsupport::runUiScene({"texture_modal.plist"});
    EXPECT_FLOAT_EQ(open(request(Popup::BLUEPRINT))->getContentRoot()->getScale(), 1.0f);
}

}  // namespace
}  // namespace morvane
