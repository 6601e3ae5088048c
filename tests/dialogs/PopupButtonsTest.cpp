/*
 * Checks the buttons a popup can carry: their labels, icon and price, the answer they send when
 * pressed, and what happens once the receiver calls the completion function. A test opens a popup
 * with chosen prices and quantity, adds buttons to a background and presses them; the fixture
 * records the answer in answers and the completion function in lastDone. The table test lets
 * completion happen by itself, while the others call lastDone by hand to look at the state before
 * and after it. Video buttons also depend on a scripted reply that arrives some frames later.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "platform/AdManager.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/PopupFixture.h"
#include "ui/PriceLabel.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class PopupButtonsTest : public testsupport::PopupFixture {
protected:
    Popup* openWith(int coins, int gems, int quantity) {
        Popup::Config config = request(static_cast<Popup::Type>(13));
        config.coinPrice = coins;
        config.gemPrice = gems;
        config.quantity = quantity;
        Popup* popup = open(config);
        // Buttons are placed relative to this background, and its width is the measure for the
        // distance between the left slot and the centre.
        anchor = popup->addDescriptionBackground(1.2f, 1.28f);
        return popup;
    }
    static std::string iconOf(Popup::NormalizedItem* item) {
        // A button can be without an icon, in which case the pointer is null and must not be
        // followed.
        return item->getIcon() ? item->getIcon()->getSpriteFrameName() : "";
    }

    engine::Node* anchor = nullptr;
};

// One row of the button table. The price asked is a unit price multiplied by what the button buys:
// BUY_ALL at 20 coins with 3 on offer shows "BUY 3" and "60" and answers with amount 3, while
// BUY_ONE shows the plain unit price and answers with 1.
struct ButtonCase {
    Popup::ButtonType type;
    int coins, gems;
    const char* top;
    const char* bottom;
    const char* icon;
    // The price the bottom label reports for itself, which is not always the number it shows. SELL
    // shows "30" and CLAIM shows "80", yet both report 0, because these coins are received and not
    // paid.
    int watched;
    int amount;
    bool choice;
    // Whether completion dismisses the popup. BUY_ONE and SELL_ONE stay open so that the player
    // can go on with the next copy.
    bool closes;
};

constexpr const char* kCoin = "modal_main_currency_icon.png";
constexpr const char* kGem = "modal_hard_currency_icon.png";
constexpr const char* kVideo = "modal_video_icon.png";

// With a quantity of 3 on offer; a button that does not close leaves the popup open after done.
const ButtonCase kCases[] = {
    {Popup::UPGRADE_BUTTON, 50, 0, "UPGRADE", "50", kCoin, 50, 0, false, true},
    {Popup::UPGRADE_BUTTON, 0, 0, "UPGRADE", "FREE", "", 0, 0, false, true},
    {Popup::BUY_ONE, 0, 7, "BUY 1", "7", kGem, 7, 1, false, false},
    {Popup::BUY_ALL, 20, 0, "BUY 3", "60", kCoin, 60, 3, false, true},
    {Popup::BUY, 0, 4, "BUY", "4", kGem, 4, 0, false, true},
    {Popup::BUY, 0, 0, "BUY", "FREE", "", 0, 0, false, true},
    {Popup::SELL, 30, 0, "SELL", "30", kCoin, 0, 0, false, true},
    {Popup::SELL_ONE, 30, 0, "SELL 1", "30", kCoin, 0, 1, false, false},
    {Popup::REROLL, 0, 5, "REROLL", "5", kGem, 5, 0, true, true},
    {Popup::EXCHANGE, 300, 3, "EXCHANGE", "3", kGem, 3, 0, false, true},
    {Popup::CLAIM, 80, 0, "CLAIM", "80", kCoin, 0, 0, true, true},
    {Popup::EXIT_BUTTON, 0, 0, "", "EXIT", "", 0, 0, false, true},
    {Popup::PLAY_ON_YOUR_OWN, 0, 0, "PLAY", "ON YOUR OWN", "", 0, 0, false, true},
    {Popup::UPGRADE_IN_ARMORY, 0, 0, "UPGRADE", "IN ARMORY", "", 0, 0, true, true},
    {Popup::RETRY_VIDEO, 0, 9, "GET IT", "FREE", kVideo, 0, 0, false, false},
    {Popup::RETRY_GEMS, 0, 9, "BUY 3", "9", kGem, 9, 0, true, false},
    {Popup::TICKETS_GEMS, 0, 9, "BUY 5", "9", kGem, 9, 0, true, false},
    {Popup::LOCAL, 0, 0, "", "LOCAL", "", 0, 0, false, true},
    {Popup::CLOUD, 0, 0, "", "CLOUD", "", 0, 0, true, true},
    {Popup::IDLE_PRIZE_VIDEO, 0, 0, "x2", "FREE", kVideo, 0, 0, false, true},
    {Popup::NOT_REALLY, 0, 0, "NOT REALLY", "SUSHI HATER", "", 0, 0, false, true},
    {Popup::YEAH, 0, 0, "YEAH", "NINJA LOVER", "", 0, 0, true, true},
    {Popup::LARGE_OK, 0, 0, "", "", "", 0, 0, true, true},
    {Popup::REROLL_VIDEO, 0, 0, "", "FREE", kVideo, 0, 0, false, true},
};

TEST_F(PopupButtonsTest, EveryKindShowsItsLabelsAndSendsItsChoiceAndItsDoneFinishesAsItShould) {
    // Completion runs as soon as an answer arrives, so the check on closing below needs no call of
    // lastDone.
    finish = true;
    for (const ButtonCase& c : kCases) {
        // The answers pile up in the fixture, and the count of one below is meant per button.
        answers.clear();
        Popup* popup = openWith(c.coins, c.gems, 3);
        Popup::NormalizedItem* item = popup->addButton(c.type, Popup::CENTRE, true, anchor);
        ASSERT_NE(item, nullptr) << c.type;
        EXPECT_EQ(item->getTopLabel()->getString(), c.top) << c.type;
        EXPECT_EQ(item->getBottomLabel()->getString(), c.bottom) << c.type;
        EXPECT_EQ(item->getBottomLabel()->getPrice(), c.watched) << c.type;
        EXPECT_EQ(iconOf(item), c.icon) << c.type;
        // A video button cannot be pressed until its availability is known, so the reply has to be
        // in before the press.
        stepFrames(2);  // video answers
        press(item);
        stepFrames(1);
        ASSERT_EQ(answers.size(), 1u) << c.type;
        EXPECT_EQ(answers[0].amount, c.amount) << c.type;
        EXPECT_EQ(answers[0].choice, c.choice) << c.type;
        EXPECT_EQ(Popup::getTopPopup() == nullptr, c.closes) << c.type;
        // The kinds that stay open are closed here, otherwise the leftover popup would be found on
        // top in the next round.
        if (Popup* open = Popup::getTopPopup()) {
            open->dismiss(false);
            stepFrames(1);
        }
    }
}

TEST_F(PopupButtonsTest, ATutorialMakesEveryPriceFreeAndSendsTheSameAnswer) {
    // While a tutorial runs the 7 gem price is replaced by "FREE" and the currency icon is
    // dropped, but the answer still says that one piece was bought.
    TutorialManager::getInstance()->running = true;
    Popup* popup = openWith(50, 7, 3);
    Popup::NormalizedItem* buy = popup->addButton(Popup::BUY_ONE, Popup::LEFT, true, anchor);
    EXPECT_EQ(buy->getBottomLabel()->getString(), "FREE");
    EXPECT_EQ(buy->getIcon(), nullptr);
    press(buy);
    // Reset before the first ASSERT, which returns from the test on failure and would leave the
    // shared manager in tutorial mode for later tests.
    TutorialManager::getInstance()->running = false;
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].amount, 1);
}

TEST_F(PopupButtonsTest, AVideoButtonWithoutAReadyVideoIsDisabledAndCheckedAgainAfterAVideoChoice) {
    host::AdScript none;
    none.ready = false;
    // Scripted before the button is added, since adding it starts the question whether a video is
    // ready.
    testsupport::javaSide().scriptAd(AdManager::getRetryPlacementId(), none);
    Popup* popup = openWith(0, 9, 0);
    Popup::NormalizedItem* video = popup->addButton(Popup::RETRY_VIDEO, Popup::LEFT, true, anchor);
    stepFrames(3);
    EXPECT_FALSE(video->isEnabled());

    // A default script has a video ready. The first button keeps its earlier result, so a second
    // one is added to get a fresh reply.
    testsupport::javaSide().scriptAd(AdManager::getRetryPlacementId(), host::AdScript{});
    Popup::NormalizedItem* again = popup->addButton(Popup::RETRY_VIDEO, Popup::RIGHT, true, anchor);
    stepFrames(3);
    ASSERT_TRUE(again->isEnabled());
    press(again);
    // The script changes between the press and the completion. Completion leaves this popup open
    // and asks again, and the button must then follow the new reply and not the one that enabled
    // it.
    testsupport::javaSide().scriptAd(AdManager::getRetryPlacementId(), none);
    ASSERT_TRUE(lastDone);
    lastDone();
    stepFrames(3);
    EXPECT_FALSE(again->isEnabled()) << "no second video ready";
    EXPECT_EQ(Popup::getTopPopup(), popup);
}

TEST_F(PopupButtonsTest, AVideoAnswerAfterThePopupClosedAndADoneCalledTwiceOrLateAreHarmless) {
    Popup* popup = openWith(0, 0, 0);
    // The question about the video goes out here and no frame is stepped before the popup closes,
    // so the reply comes when there is no popup left to receive it.
    popup->addButton(Popup::RETRY_VIDEO, Popup::LEFT, true, anchor);
    Popup::NormalizedItem* yes = popup->addButton(Popup::YEAH, Popup::RIGHT, true, anchor);
    press(yes);
    ASSERT_TRUE(lastDone);
    // Kept as a copy so that the same function can be called three times: at the proper moment,
    // again at once, and after the popup has gone. The first call does the work, and the count of
    // answers stays at one.
    std::function<void()> done = lastDone;
    done();
    done();
    stepFrames(3);  // the video answer arrives for a popup that has gone
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
    done();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PopupButtonsTest, BuyingTheSecondLastCardTakesTheBuyAllButtonAwayAndTheLastClosesTheDialog) {
    Popup* popup = openWith(10, 0, 2);
    Popup::NormalizedItem* one = popup->addButton(Popup::BUY_ONE, Popup::LEFT, true, anchor);
    // The popup has to be told which button buys the rest, because completion of a single purchase
    // updates or removes that button.
    popup->setSecondBuyButton(popup->addButton(Popup::BUY_ALL, Popup::RIGHT, true, anchor));
    std::vector<int> remaining;
    popup->setShopQuantityUpdater([&remaining](int left) { remaining.push_back(left); });
    const float leftSlot = one->getPositionX();
    press(one);
    lastDone();
    // With 2 on offer, one purchase leaves 1, where buying one and buying all would mean the same.
    // The second button fades out and the first slides to the middle, and both need these frames
    // to finish.
    stepFrames(40);
    EXPECT_EQ(popup->getSecondBuyButton(), nullptr);
    EXPECT_EQ(popup->getButtonMenu()->getChildrenCount(), 1u) << "the buy-all button faded and went";
    EXPECT_NEAR(one->getPositionX() - leftSlot, 0.25f * anchor->getContentSize().width, 1.0f) << "centred";
    EXPECT_EQ(popup->getConfig().quantity, 1);
    // The last piece: the updater gets 0 after the earlier 1, and the dialog closes although
    // BUY_ONE normally leaves it open.
    press(one);
    lastDone();
    stepFrames(1);
    EXPECT_EQ(remaining, (std::vector<int>{1, 0}));
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
}

TEST_F(PopupButtonsTest, TheBuyAllButtonFollowsTheRemainingQuantity) {
    Popup* popup = openWith(10, 0, 4);
    Popup::NormalizedItem* one = popup->addButton(Popup::BUY_ONE, Popup::LEFT, true, anchor);
    Popup::NormalizedItem* all = popup->addButton(Popup::BUY_ALL, Popup::RIGHT, true, anchor);
    popup->setSecondBuyButton(all);
    press(one);
    lastDone();
    // 4 on offer minus 1 bought leaves 3, at 10 coins each 30. The text and the reported price
    // must change together, and they do so at completion, without a frame in between.
    EXPECT_EQ(all->getTopLabel()->getString(), "BUY 3");
    EXPECT_EQ(all->getBottomLabel()->getString(), "30");
    EXPECT_EQ(all->getBottomLabel()->getPrice(), 30);
}

}  // namespace
}  // namespace morvane
