/*
 * Checks how an in-game purchase is paid for. decide() picks the next step without touching a
 * balance, exchange() turns gems into coins at once, and buyMissingGems() asks the store and
 * credits the gems when an answer arrives in a later frame. The fixture loads a profile and
 * attaches an observer that notes the saved balances at every notification, which lets the tests
 * check both the amounts and the order of saving and telling. Store answers are scripted on the
 * host side before the purchase starts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "dialogs/IngamePayment.h"
#include "host/AnswerBook.h"
#include "host/JavaSideStandIn.h"
#include "platform/StoreManager.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using Step = IngamePayment::Step;
using testsupport::javaSide;
using testsupport::stepFrames;

// Every time the profile tells its observers, the balances it had saved by then.
class SavedBalances : public PlayerDataObserver {
public:
    // The values come from DataManager, not from the profile passed in. If the profile told its
    // observers before saving, the pair noted here would still show the old balances.
    void playerDataDidUpdate(PlayerData*) override {
        DataManager* data = DataManager::getInstance();
        seen.emplace_back(data->getIntegerForKey(PlayerData::mainCurrencyKey()),
                          data->getIntegerForKey(PlayerData::hardCurrencyKey()));
    }
    std::vector<std::pair<int, int>> seen;
};

class IngamePaymentTest : public ::testing::Test {
protected:
    // The observer is attached after the profile is loaded, so loading leaves no entries in it.
    void SetUp() override {
        testsupport::runEmptyScene();
        testsupport::loadProfile();
        profile()->addObserver(&saved);
    }
    // The profile is a singleton, while the observer is a member of the fixture. Without this call
    // the profile would keep a pointer to a destroyed object.
    void TearDown() override { profile()->removeObserver(&saved); }

    static PlayerData* profile() { return PlayerData::getInstance(); }
    // Spends whatever is held and then adds the wanted amounts, so the result does not depend on
    // earlier cases. These are ordinary balance changes that observers hear about, which is why
    // tests clear the noted pairs after calling it.
    static void hold(int coins, int gems) {
        profile()->useMainCurrency(profile()->getMainCurrency());
        profile()->useHardCurrency(profile()->getHardCurrency());
        profile()->addMainCurrency(coins);
        profile()->addHardCurrency(gems);
    }
    // The second argument is how often the store answers the same purchase; 2 imitates a repeated
    // answer.
    static host::PurchaseScript storeAnswers(int state, int answers = 1) {
        host::PurchaseScript script;
        script.state = state;
        script.answers = answers;
        return script;
    }

    SavedBalances saved;
};

// One row of the decision table: the balances and the request, then the expected step. charged is
// what a PAY would take, while offeredGems and offeredCoins describe the offer made when the
// balance is too low.
struct DecisionCase {
    const char* name;
    int coins, gems;
    int price;
    ShopData::Currency currency;
    bool skip, tutorial;
    Step step;
    int charged, offeredGems, offeredCoins;
};

// Missing coins are offered in whole hundreds, one gem each, rounded up: short by 100 gives 1 gem,
// short by 101 gives 2 gems for 200 coins. For INT_MAX the offer stops at 21474836 gems, as one
// more hundred would overflow an int. Missing gems are offered exactly. The skip flag pays the
// full price without enough balance, while a tutorial pays with a charge of 0.
TEST_F(IngamePaymentTest, DecidesByBalanceCurrencyAndTutorial) {
    const DecisionCase cases[] = {
        {"affordable coins", 500, 0, 400, ShopData::COINS, false, false, Step::PAY, 400, 0, 0},
        {"price equal to the balance", 400, 0, 400, ShopData::COINS, false, false, Step::PAY, 400, 0, 0},
        {"affordable gems", 0, 10, 10, ShopData::GEMS, false, false, Step::PAY, 10, 0, 0},
        {"forced past the balance", 0, 0, 900, ShopData::COINS, true, false, Step::PAY, 900, 0, 0},
        {"free in a tutorial", 0, 0, 900, ShopData::GEMS, false, true, Step::PAY, 0, 0, 0},
        {"coins short by 1", 399, 0, 400, ShopData::COINS, false, false, Step::OFFER_EXCHANGE, 0, 1, 100},
        {"coins short by 100", 300, 0, 400, ShopData::COINS, false, false, Step::OFFER_EXCHANGE, 0, 1, 100},
        {"coins short by 101", 299, 0, 400, ShopData::COINS, false, false, Step::OFFER_EXCHANGE, 0, 2, 200},
        {"coins short of a huge price", 0, 0, INT_MAX, ShopData::COINS, false, false, Step::OFFER_EXCHANGE, 0,
         INT_MAX / 100, INT_MAX / 100 * 100},
        {"gems short by 3", 0, 7, 10, ShopData::GEMS, false, false, Step::OFFER_GEMS, 0, 3, 0},
        {"tournament coins short", 0, 0, 5, ShopData::TOURNAMENT_COINS, false, false, Step::NOTHING, 0, 0, 0},
        {"a negative price", 500, 0, -1, ShopData::COINS, false, false, Step::NOTHING, 0, 0, 0},
        {"an unknown currency", 500, 0, 1, static_cast<ShopData::Currency>(9), false, false, Step::NOTHING, 0, 0, 0},
    };
    testsupport::LogCapture log;
    for (const DecisionCase& c : cases) {
        hold(c.coins, c.gems);
        // Written for each row, since the flag lives in a singleton and would otherwise carry over
        // from the tutorial row. The reset after the loop protects later tests in the same way.
        TutorialManager::getInstance()->running = c.tutorial;
        const IngamePayment::Decision decision = IngamePayment::decide(c.price, c.currency, c.skip);
        EXPECT_EQ(decision.step, c.step) << c.name;
        EXPECT_EQ(decision.charged, c.charged) << c.name;
        EXPECT_EQ(decision.gems, c.offeredGems) << c.name;
        EXPECT_EQ(decision.coins, c.offeredCoins) << c.name;
        EXPECT_EQ(profile()->getMainCurrency(), c.coins) << c.name << ": deciding moves nothing";
        EXPECT_EQ(profile()->getHardCurrency(), c.gems) << c.name;
    }
    TutorialManager::getInstance()->running = false;
    // Three rows end in NOTHING, but only two log lines are expected, so one of those refusals is
    // silent.
    EXPECT_EQ(log.count("buys nothing"), 2u);
}

// A single noted pair, 450 coins and 3 gems, proves that both balances were saved before one
// common notification. Two separate changes would first have shown 450 with 5 gems or 250 with 3.
TEST_F(IngamePaymentTest, AnExchangeMovesBothBalancesInOneSavedChange) {
    hold(250, 5);
    saved.seen.clear();
    ASSERT_TRUE(IngamePayment::exchange(2, 200));
    EXPECT_EQ(profile()->getMainCurrency(), 450);
    EXPECT_EQ(profile()->getHardCurrency(), 3);
    EXPECT_EQ(saved.seen, (std::vector<std::pair<int, int>>{{450, 3}})) << "saved before the observers were told";
    const auto events = testsupport::analyticsEvents("currencyChange");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(testsupport::textParameter(events[0], "transactionName"), "automatico");
    EXPECT_EQ(testsupport::textParameter(events[0], "transactionType"), "BUY");
}

// The gems are checked before anything moves: with 1 gem against a price of 2 there is no partial
// exchange, no notification and no analytics event.
TEST_F(IngamePaymentTest, AnExchangeWithTooFewGemsChangesNothing) {
    hold(250, 1);
    saved.seen.clear();
    EXPECT_FALSE(IngamePayment::exchange(2, 200));
    EXPECT_EQ(profile()->getMainCurrency(), 250);
    EXPECT_EQ(profile()->getHardCurrency(), 1);
    EXPECT_TRUE(saved.seen.empty());
    EXPECT_TRUE(testsupport::analyticsEvents("currencyChange").empty());
}

// The gem price follows the coins that fit, not the coins asked for. With room for 150 of 300
// coins, the hundreds are rounded up and 2 of the 3 gems are taken. With no room left the exchange
// returns false, logs the reason and keeps the gems.
TEST_F(IngamePaymentTest, NearTheCoinCapGemsAreTakenOnlyForTheCoinsThatFit) {
    hold(profile()->getMainCurrencyCap() - 150, 5);
    ASSERT_TRUE(IngamePayment::exchange(3, 300));
    EXPECT_EQ(profile()->getMainCurrency(), profile()->getMainCurrencyCap());
    EXPECT_EQ(profile()->getHardCurrency(), 3) << "150 coins fit: two gems, not three";
    testsupport::LogCapture log;
    EXPECT_FALSE(IngamePayment::exchange(1, 100)) << "nothing fits at the cap";
    EXPECT_EQ(profile()->getHardCurrency(), 3);
    EXPECT_EQ(log.count("at their cap"), 1u);
}

TEST_F(IngamePaymentTest, MissingGemsPaidAtTheStoreAreCreditedOnceEvenWhenAnsweredTwice) {
    hold(0, 7);
    // The store is set to confirm one purchase twice. The first answer takes the gems from 7 to
    // 10; if the second were credited too, they would reach 13.
    javaSide().scriptPurchase(storeAnswers(StoreManager::PURCHASED, 2));
    testsupport::LogCapture log;
    ASSERT_TRUE(IngamePayment::buyMissingGems(3));
    EXPECT_EQ(profile()->getHardCurrency(), 7) << "nothing before the store answers";
    saved.seen.clear();
    // Enough frames for both answers to arrive, so the single notification checked below covers
    // the repeated one as well.
    stepFrames(3);
    EXPECT_EQ(profile()->getHardCurrency(), 10);
    EXPECT_EQ(saved.seen.size(), 1u);
    EXPECT_EQ(saved.seen.back().second, 10);
    ASSERT_EQ(javaSide().purchaseRequests().size(), 1u);
    EXPECT_EQ(javaSide().purchaseRequests()[0].amount, 3);
}

// Both outcomes have to end the pending purchase as well as leave the gems alone, because the
// second round of the loop starts a new purchase.
TEST_F(IngamePaymentTest, ACancelledOrFailedStorePurchaseCreditsNothing) {
    for (int state : {StoreManager::CANCELLED, StoreManager::FAILED}) {
        hold(0, 7);
        javaSide().scriptPurchase(storeAnswers(state));
        ASSERT_TRUE(IngamePayment::buyMissingGems(3));
        stepFrames(2);
        EXPECT_EQ(profile()->getHardCurrency(), 7) << state;
        EXPECT_FALSE(StoreManager::getInstance()->isPurchasePending()) << state;
    }
}

TEST_F(IngamePaymentTest, ASessionScriptsPurchaseAnswersComeBeforeTheStoresOwn) {
    struct Case {
        const char* answer;
        int gems;
    };
    for (const Case& c : {Case{"ok", 10}, Case{"cancelled", 7}, Case{"failed", 7}}) {
        hold(0, 7);
        // The store's own script would confirm twice and give 10 gems in every case. That
        // "cancelled" and "failed" stay at 7 shows that the book's answer replaces it instead of
        // being added to it.
        javaSide().scriptPurchase(storeAnswers(StoreManager::PURCHASED, 2));
        host::AnswerBook book;
        host::ScriptedAnswer answer;
        answer.kind = host::AnswerKind::Purchase;
        answer.value = c.answer;
        book.add(answer);
        javaSide().answerFrom(&book);
        ASSERT_TRUE(IngamePayment::buyMissingGems(3)) << c.answer;
        stepFrames(3);
        // The book is local to this round of the loop, so the host has to let go of it before it
        // is destroyed.
        javaSide().answerFrom(nullptr);
        EXPECT_EQ(profile()->getHardCurrency(), c.gems) << c.answer << ": the script's word, once";
        EXPECT_FALSE(StoreManager::getInstance()->isPurchasePending()) << c.answer;
        // The one answer is used up by the purchase, so it cannot answer another.
        EXPECT_FALSE(book.hasAnswers(host::AnswerKind::Purchase));
    }
}

}  // namespace
}  // namespace morvane
