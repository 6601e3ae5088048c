#pragma once
#include <functional>
#include <map>
#include <string>

namespace morvane {

// Purchases for real money through the host's store. The game asks for an amount of a product; the
// host's store takes the payment and answers once with the request's id, on a host thread, and the
// answer reaches the caller on the main thread.
//
// Every request has an id of its own and is answered at most once: a second answer to the same id,
// an answer to an id never asked and an answer of an unknown state are refused with a log line and
// change nothing. One purchase waits at a time, so a second tap cannot pay twice.
class StoreManager {
public:
    enum PurchaseState : int { PURCHASED = 0, CANCELLED = 1, FAILED = 2 };
    // Told once, on the main thread; it may outlive whatever screen asked.
    using Callback = std::function<void(PurchaseState)>;

    // The product of the hard currency, sold by the gem.
    static std::string hardCurrencyProductId() { return "HARD_CURRENCY"; }

    static StoreManager* getInstance();

    // Asks the host's store for `amount` of `product`; false, asking nothing, for an amount below 1,
    // while another purchase waits, or when the host has no store.
    bool purchase(const std::string& product, int amount, Callback callback);
    bool isPurchasePending() const { return !_pending.empty(); }

    // The host's answer, from any thread.
    void didPurchase(int requestId, int state);

private:
    struct Request {
        std::string product;
        int amount = 0;
        Callback callback;
    };

    StoreManager();
    void finishPurchase(int requestId, int state);

    std::map<int, Request> _pending;
    int _nextRequestId = 1;
};

}  // namespace morvane
