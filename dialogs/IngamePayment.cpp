/*
 * Turns a price into a decision and makes up what the player lacks. The method decide looks the
 * currency up in a small table, compares the price with the held amount and returns a step for the
 * caller to act on; it moves no money. The two follow-ups, exchange and buyMissingGems, match the
 * two offers a decision can carry and work with its amounts. Nothing is kept between calls, so a
 * decision made before a follow-up knows nothing of the new balance.
 */
#include "dialogs/IngamePayment.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/PlayerData.h"
#include "engine/base/Log.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "platform/StoreManager.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

using Line = AnalyticsManager::ProductLine;

struct Balance {
    ShopData::Currency currency;
    // A pointer to the getter, so decide reads the right balance without a switch on the currency.
    int (PlayerData::*amount)() const;
    IngamePayment::Step onShortfall;
};

// What each currency is paid from and how its shortfall is made up.
constexpr Balance kBalances[] = {
    {ShopData::COINS, &PlayerData::getMainCurrency, IngamePayment::Step::OFFER_EXCHANGE},
    {ShopData::GEMS, &PlayerData::getHardCurrency, IngamePayment::Step::OFFER_GEMS},
    {ShopData::TOURNAMENT_COINS, &PlayerData::getTournamentCurrency, IngamePayment::Step::NOTHING},
};

// Null for a currency without a row in the table; decide tests for that before it uses the row.
const Balance* balanceOf(ShopData::Currency currency) {
    for (const Balance& balance : kBalances) {
        if (balance.currency == currency) return &balance;
    }
    return nullptr;
}

// The fewest gems worth `coins`, kept within the int range.
int gemsWorth(int64_t coins) {
    // Rounds up: 130 coins at 100 per gem give (130 + 99) / 100 = 2 gems.
    const int64_t gems = (coins + IngamePayment::COINS_PER_GEM - 1) / IngamePayment::COINS_PER_GEM;
    // The cap keeps decide's gems * COINS_PER_GEM inside an int as well: 21474836 * 100 =
    // 2147483600.
    return static_cast<int>(std::min<int64_t>(gems, INT_MAX / IngamePayment::COINS_PER_GEM));
}

void sendExchangeEvent(int gems, int coins) {
    AnalyticsManager::getInstance()->sendTransactionEvent(
        "currencyChange",
        {{"transactionName", AnalyticsManager::Value::String("automatico")},
         {"transactionType", AnalyticsManager::Value::String("BUY")}},
        {Line::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                               AnalyticsHelper::getMainCurrencyProductType(), coins)},
        {Line::VirtualCurrency(AnalyticsHelper::getHardCurrencyProductName(),
                               AnalyticsHelper::getHardCurrencyProductType(), gems)});
}

}  // namespace

IngamePayment::Decision IngamePayment::decide(int price, ShopData::Currency currency, bool skipBalanceCheck) {
    const Balance* balance = balanceOf(currency);
    if (!balance || price < 0) {
        engine::Log::format("IngamePayment: a price of %d in currency %d buys nothing", price,
                            static_cast<int>(currency));
        return {};
    }
    // Comes after the negative-price test, so such a price is refused during a tutorial too.
    if (TutorialManager::getInstance()->running) price = 0;
    const int held = (PlayerData::getInstance()->*balance->amount)();
    if (price <= held || skipBalanceCheck) return {Step::PAY, price, 0, 0};

    const int64_t shortfall = static_cast<int64_t>(price) - held;
    switch (balance->onShortfall) {
        case Step::OFFER_EXCHANGE: {
            const int gems = gemsWorth(shortfall);
            // A price of 250 with 120 held is 130 short, so the offer is 2 gems for 200 coins;
            // `charged` stays 0 because nothing is paid yet.
            return {Step::OFFER_EXCHANGE, 0, gems, gems * COINS_PER_GEM};
        }
        case Step::OFFER_GEMS:
            return {Step::OFFER_GEMS, 0, static_cast<int>(shortfall), 0};
        default:
            return {};
    }
}

bool IngamePayment::exchange(int gems, int coins) {
    const PlayerData::CurrencyExchange moved =
        PlayerData::getInstance()->exchangeHardForMainCurrency(gems, coins, COINS_PER_GEM);
    if (moved.gemsTaken == 0) return false;
    // Reports the amounts the profile really moved, not the ones asked for.
    sendExchangeEvent(moved.gemsTaken, moved.coinsCredited);
    return true;
}

bool IngamePayment::buyMissingGems(int gems) {
    // The answer may come after every screen that asked has gone: it holds nothing but the amount.
    return StoreManager::getInstance()->purchase(StoreManager::hardCurrencyProductId(), gems,
                                                 [gems](StoreManager::PurchaseState state) {
                                                     // Any other state credits nothing.
                                                     if (state != StoreManager::PURCHASED) return;
                                                     PlayerData::getInstance()->addHardCurrency(gems);
                                                 });
}

}  // namespace morvane
