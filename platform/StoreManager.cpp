/*
 * Carries a purchase from the game to the host and its answer back. purchase files the request
 * under a new id and asks the bridge; the answer enters at didPurchase, is posted to the main
 * thread and ends in finishPurchase, which removes the request and tells the caller. The request
 * map has no lock, so purchase belongs on the main thread too.
 */
#include "platform/StoreManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"

namespace morvane {
namespace {

StoreManager* instance = nullptr;

bool isKnownState(int state) {
    return state == StoreManager::PURCHASED || state == StoreManager::CANCELLED || state == StoreManager::FAILED;
}

}  // namespace

StoreManager* StoreManager::getInstance() {
    if (!instance) {
        instance = new StoreManager();
        engine::registerSingleton(instance, "StoreManager");
    }
    return instance;
}

// An answer that arrives before the first getInstance finds no handler and is dropped.
StoreManager::StoreManager() {
    NativeCallbacks::setPurchaseAnswerHandler([this](int requestId, int state) { didPurchase(requestId, state); });
}

bool StoreManager::purchase(const std::string& product, int amount, Callback callback) {
    if (amount < 1) {
        engine::Log::format("StoreManager: purchase of %d %s refused, the amount must be at least 1", amount,
                            product.c_str());
        return false;
    }
    if (isPurchasePending()) {
        engine::Log::line("StoreManager: purchase of " + product + " refused, another purchase is waiting");
        return false;
    }
    const int requestId = _nextRequestId++;
    // Filed before the host is asked, so the answer finds it whenever it comes. A refusal takes it
    // out again, and its id is not reused.
    _pending[requestId] = Request{product, amount, std::move(callback)};
    if (!Bridge::getInstance()->store_purchase(requestId, product, amount)) {
        _pending.erase(requestId);
        engine::Log::line("StoreManager: the host has no store, " + product + " not bought");
        return false;
    }
    return true;
}

void StoreManager::didPurchase(int requestId, int state) {
    engine::Director::getInstance()->post([requestId, state] { getInstance()->finishPurchase(requestId, state); });
}

void StoreManager::finishPurchase(int requestId, int state) {
    auto it = _pending.find(requestId);
    if (it == _pending.end()) {
        engine::Log::format("StoreManager: answer %d to purchase %d ignored, no such purchase waits", state, requestId);
        return;
    }
    if (!isKnownState(state)) {
        // The request stays: the store may still give its real answer.
        engine::Log::format("StoreManager: answer %d to purchase %d ignored, not a purchase state", state, requestId);
        return;
    }
    // Moved out and erased before the call, so the callback may start another purchase without
    // being refused as still waiting.
    Callback callback = std::move(it->second.callback);
    _pending.erase(it);
    if (callback) callback(static_cast<PurchaseState>(state));
}

}  // namespace morvane
