/*
 * Exercises the in-game payment process: when the price is charged, when a coin shortfall opens
 * the exchange dialog, and when a gem shortfall goes to the store. Each test sets the balances,
 * starts a payment and looks at the charged amount, the top popup and the balances afterwards.
 * Exchanging or buying gems only fills up the currency; the purchase itself has to be started
 * again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "runscreens/TutorialManager.h"
#include "tests/support/PopupFixture.h"
#include "ui/PriceLabel.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class PopupPaymentTest : public testsupport::PopupFixture {
protected:
    // What the pay function was called with, if it was.
    std::optional<int> pay(int price, ShopData::Currency currency, bool skip = false, ModalLayer* parent = nullptr) {
        // Stays empty unless the pay function runs before initIngamePaymentProcess returns, which
        // sets "not charged" apart from "charged 0". The lambda holds a reference to this local,
        // so a call after pay() has returned would be invalid.
        std::optional<int> charged;
        Popup::initIngamePaymentProcess(price, currency, skip, nullptr, parent, [&charged](int amount) { charged = amount; });
        return charged;
    }
};

// One payment and its expected result: an amount charged at once, or nothing charged and an
// exchange offer for exchangeGems.
struct PayCase {
    const char* name;
    int coins, gems;
    int price;
    ShopData::Currency currency;
    bool skip, tutorial;
    std::optional<int> charged;
    int exchangeGems;  // 0: no exchange dialog
};

TEST_F(PopupPaymentTest, ThePriceIsChargedWhenAffordableForcedOrFreeAndACoinShortfallOffersTheFewestGems) {
    const PayCase cases[] = {
        {"equal to the balance", 100, 0, 100, ShopData::COINS, false, false, 100, 0},
        {"forced", 0, 0, 500, ShopData::GEMS, true, false, 500, 0},
        {"tutorial", 0, 0, 500, ShopData::COINS, false, true, 0, 0},
        {"short by 1", 99, 5, 100, ShopData::COINS, false, false, std::nullopt, 1},
        {"short by 100", 0, 5, 100, ShopData::COINS, false, false, std::nullopt, 1},
        {"short by 101", 0, 5, 101, ShopData::COINS, false, false, std::nullopt, 2},
    };
    for (const PayCase& c : cases) {
        hold(c.coins, c.gems);
        TutorialManager::getInstance()->running = c.tutorial;
        EXPECT_EQ(pay(c.price, c.currency, c.skip), c.charged) << c.name;
        // Reset right after the payment, so the shared tutorial flag can't make a later case free.
        TutorialManager::getInstance()->running = false;
        Popup* offer = Popup::getTopPopup();
        EXPECT_EQ(offer != nullptr, c.exchangeGems > 0) << c.name;
        if (!offer) continue;
        EXPECT_EQ(offer->getConfig().type, Popup::EXCHANGE_CURRENCY);
        EXPECT_EQ(offer->getConfig().gemPrice, c.exchangeGems) << c.name;
        EXPECT_EQ(offer->getConfig().coinPrice, c.exchangeGems * Popup::COINS_PER_GEM) << c.name;
        // Closing the offer must leave the coins as they were, and it clears the way for the next
        // case.
        offer->dismiss(true);
        stepFrames(1);
        EXPECT_EQ(profile()->getMainCurrency(), c.coins) << c.name << ": closed without exchanging";
    }
}

TEST_F(PopupPaymentTest, ExchangingConvertsTheCurrencyReportsItAndClosesButThePurchaseIsNotMade) {
    // The price of 250 leaves 200 coins missing, which is 2 gems. After the exchange 50 + 200 =
    // 250 coins and 4 - 2 = 2 gems remain.
    hold(50, 4);
    EXPECT_EQ(pay(250, ShopData::COINS), std::nullopt);
    stepFrames(70);
    Popup* offer = Popup::getTopPopup();
    ASSERT_NE(offer, nullptr);
    std::vector<std::string> texts;
    collectTexts(offer, texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Trade 2 gems for 200 coins?"), texts.end());
    press(offer->getMainButton());
    stepFrames(1);
    EXPECT_EQ(profile()->getMainCurrency(), 250);
    EXPECT_EQ(profile()->getHardCurrency(), 2);
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
    bool reported = false;
    for (const host::AssembledEvent& event : testsupport::javaSide().events())
        reported |= event.name == "currencyChange";
    EXPECT_TRUE(reported);
    EXPECT_EQ(pay(250, ShopData::COINS), 250) << "the player repeats the purchase";
}

TEST_F(PopupPaymentTest, TooFewGemsKeepTheExchangeOpenAndMoveNothing) {
    // 500 missing coins need 5 gems and only 3 are held, so the press may neither close the dialog
    // nor change a balance.
    hold(0, 3);
    pay(500, ShopData::COINS);
    stepFrames(70);
    Popup* offer = Popup::getTopPopup();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getMainButton()->getBottomLabel()->getPrice(), 5) << "watched: the gems asked";
    press(offer->getMainButton());
    stepFrames(1);
    EXPECT_EQ(Popup::getTopPopup(), offer);
    EXPECT_EQ(profile()->getMainCurrency(), 0);
    EXPECT_EQ(profile()->getHardCurrency(), 3);
}

TEST_F(PopupPaymentTest, AGemShortfallBuysNothingAndAsksTheStoreForTheMissingGems) {
    hold(0, 2);
    host::PurchaseScript paid;
    paid.state = 0;
    // The store's reply is scripted before the payment, because the shortfall starts a purchase
    // without any further tap.
    testsupport::javaSide().scriptPurchase(paid);
    EXPECT_EQ(pay(5, ShopData::GEMS), std::nullopt);
    EXPECT_EQ(Popup::getTopPopup(), nullptr) << "no exchange for gems";
    stepFrames(3);
    ASSERT_EQ(testsupport::javaSide().purchaseRequests().size(), 1u);
    // Only the difference is requested: 5 asked minus 2 held is 3, and the purchase brings the
    // balance to exactly 5.
    EXPECT_EQ(testsupport::javaSide().purchaseRequests()[0].amount, 3);
    EXPECT_EQ(profile()->getHardCurrency(), 5);
    EXPECT_EQ(pay(5, ShopData::GEMS), 5) << "now the purchase goes through";
}

TEST_F(PopupPaymentTest, TheExchangeDialogBlursTheModalBeneathUntilItCloses) {
    hold(0, 5);
    Popup* below = open(request(Popup::BLUEPRINT));
    // The popup below is passed as the parent, so its blur count rises to 1 with the offer and
    // must return to 0 once the exchange closes it.
    pay(100, ShopData::COINS, false, below);
    EXPECT_EQ(below->getBlurCount(), 1);
    stepFrames(70);
    press(Popup::getTopPopup()->getMainButton());
    stepFrames(1);
    EXPECT_EQ(below->getBlurCount(), 0);
    EXPECT_EQ(Popup::getTopPopup(), below);
}

}  // namespace
}  // namespace morvane
