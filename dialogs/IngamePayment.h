#pragma once
#include "data/ShopData.h"

namespace morvane {

// What the in-game payment flow does with a price, and the two ways it makes up a shortfall. The flow
// never takes money for the goods itself: the caller's pay function gets the amount to charge and
// deducts it. Only the exchange (gems for coins) and a store purchase of missing gems move money
// here, each as one change of the profile, saved before its observers are told.
class IngamePayment {
public:
    static constexpr int COINS_PER_GEM = 100;

    enum class Step {
        PAY,             // call the pay function with `charged`
        OFFER_EXCHANGE,  // coins short: offer `gems` gems for `coins` coins
        OFFER_GEMS,      // gems short: offer the `gems` missing gems from the store
        NOTHING,         // nothing is bought
    };
    struct Decision {
        Step step = Step::NOTHING;
        int charged = 0;
        int gems = 0;
        int coins = 0;
    };

    // Free while a tutorial runs; affordable (or forced by `skipBalanceCheck`) pays; a coin shortfall
    // is made up by the fewest gems worth it, a gem shortfall by the missing gems. A negative price or
    // an unknown currency buys nothing, with a log line.
    static Decision decide(int price, ShopData::Currency currency, bool skipBalanceCheck);

    // Gems for coins when the player holds the gems, with the "currencyChange" event; false when
    // they do not, and nothing changes.
    static bool exchange(int gems, int coins);

    // Asks the store for the missing gems: they are credited once, when the store answers that they
    // were paid, whatever screen is open by then. False when the store did not take the request.
    static bool buyMissingGems(int gems);
};

}  // namespace morvane
