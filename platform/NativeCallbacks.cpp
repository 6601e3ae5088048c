/*
 * Routes calls from the host into std::function slots, one per entry point. The setters write a
 * slot through fill and the java functions read it through take, both under one mutex, so the two
 * sides may be on different threads. The handler then runs outside the lock, on the thread that
 * called in.
 */
#include "platform/NativeCallbacks.h"

#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace morvane {
namespace {

struct Handlers {
    NativeCallbacks::AdAnswer adIsReady;
    NativeCallbacks::AdAnswer adFinishedLoading;
    NativeCallbacks::AdStarted adStart;
    NativeCallbacks::AdEnded adEnd;
    NativeCallbacks::UserAnswer userAnswer;
    NativeCallbacks::CountryRequest countryRequest;
    NativeCallbacks::PurchaseAnswer purchaseAnswer;
};

std::mutex& handlersMutex() {
    // Allocated once and not deleted, so a host thread that calls in while static objects are
    // destroyed at exit still finds a live mutex. The slots below are kept the same way.
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

Handlers& handlers() {
    static Handlers* slots = new Handlers();
    return *slots;
}

// The slots are emptied with the other singletons; the reset is registered again after each run.
bool s_resetRegistered = false;

// The slot is chosen by member pointer, so one body serves all seven setters.
template <typename Slot>
void fill(Slot Handlers::*slot, Slot handler) {
    std::lock_guard<std::mutex> lock(handlersMutex());
    handlers().*slot = std::move(handler);
    if (!s_resetRegistered) {
        s_resetRegistered = true;
        // Runs with the mutex held. The registered function locks the same non-recursive mutex
        // through clearHandlers, so it must run later, not inside add.
        engine::ResetRegistry::add("NativeCallbacks", [] { NativeCallbacks::clearHandlers(); });
    }
}

// A copy taken under the lock, so the handler runs unlocked and may replace its own slot.
template <typename Slot>
Slot take(Slot Handlers::*slot, const char* entryPoint) {
    Slot copy;
    {
        std::lock_guard<std::mutex> lock(handlersMutex());
        copy = handlers().*slot;
    }
    // Tested after the lock is released, so logging does not hold up other threads. The empty copy
    // is still returned, and the caller's if skips the call.
    if (!copy) engine::Log::line(std::string("native callback ") + entryPoint + ": no handler, call dropped");
    return copy;
}

struct EndStateMapping {
    int hostState;
    int adState;
};
constexpr EndStateMapping kEndStates[] = {{1, 1}, {2, 2}};
constexpr int kWatchedToTheEnd = 0;

}  // namespace

// A state of 2 finds its row and gives 2, while 0, 3 or -1 match no row and give 0. A new host
// state counts as watched to the end until it gets a row.
int adStateFromHostEndState(int hostState) {
    for (const EndStateMapping& mapping : kEndStates) {
        if (mapping.hostState == hostState) return mapping.adState;
    }
    return kWatchedToTheEnd;
}

void javaAdMobDidAdIsReady(bool ready, const std::string& placement, const std::string& unit) {
    if (auto handler = take(&Handlers::adIsReady, "javaAdMobDidAdIsReady")) handler(ready, placement, unit);
}

void javaAdMobDidAdFinishedLoading(bool loaded, const std::string& placement, const std::string& unit) {
    if (auto handler = take(&Handlers::adFinishedLoading, "javaAdMobDidAdFinishedLoading")) {
        handler(loaded, placement, unit);
    }
}

void javaAdMobDidAdStart(const std::string& placement, const std::string& unit) {
    if (auto handler = take(&Handlers::adStart, "javaAdMobDidAdStart")) handler(placement, unit);
}

void javaAdMobDidAdEnd(const std::string& placement, const std::string& unit, int state) {
    if (auto handler = take(&Handlers::adEnd, "javaAdMobDidAdEnd")) {
        handler(placement, unit, adStateFromHostEndState(state));
    }
}

void javaDDNADidRequestUser(const std::string& json) {
    if (auto handler = take(&Handlers::userAnswer, "javaDDNADidRequestUser")) handler(json);
}

void javaDidRequestCountryByIP() {
    if (auto handler = take(&Handlers::countryRequest, "javaDidRequestCountryByIP")) handler();
}

void javaStoreDidPurchase(int requestId, int state) {
    if (auto handler = take(&Handlers::purchaseAnswer, "javaStoreDidPurchase")) handler(requestId, state);
}

void NativeCallbacks::setAdIsReadyHandler(AdAnswer handler) { fill(&Handlers::adIsReady, std::move(handler)); }
void NativeCallbacks::setAdFinishedLoadingHandler(AdAnswer handler) {
    fill(&Handlers::adFinishedLoading, std::move(handler));
}
void NativeCallbacks::setAdStartHandler(AdStarted handler) { fill(&Handlers::adStart, std::move(handler)); }
void NativeCallbacks::setAdEndHandler(AdEnded handler) { fill(&Handlers::adEnd, std::move(handler)); }
void NativeCallbacks::setUserAnswerHandler(UserAnswer handler) { fill(&Handlers::userAnswer, std::move(handler)); }
void NativeCallbacks::setCountryRequestHandler(CountryRequest handler) {
    fill(&Handlers::countryRequest, std::move(handler));
}

void NativeCallbacks::setPurchaseAnswerHandler(PurchaseAnswer handler) {
    fill(&Handlers::purchaseAnswer, std::move(handler));
}

// A handler that take has already copied can still run after this, so what it captures must stay
// valid beyond the clear.
void NativeCallbacks::clearHandlers() {
    std::lock_guard<std::mutex> lock(handlersMutex());
    handlers() = Handlers();
    s_resetRegistered = false;
}

}  // namespace morvane
