#pragma once
#include <functional>
#include <string>

namespace morvane {

// The entry points the host calls back (the six of the ad, A/B and data services and the store's), on whatever host
// thread it likes. Each hands its call at once, on that thread, to the handler that the ad, A/B and data services
// installed; while no handler is installed the call logs one line and is dropped. They post nothing themselves: the
// services decide what runs on the main thread (an ad's end must resume a paused main loop from
// here, and a paused main loop runs no posted work).
void javaAdMobDidAdIsReady(bool ready, const std::string& placement, const std::string& unit);
void javaAdMobDidAdFinishedLoading(bool loaded, const std::string& placement, const std::string& unit);
void javaAdMobDidAdStart(const std::string& placement, const std::string& unit);
void javaAdMobDidAdEnd(const std::string& placement, const std::string& unit, int state);
void javaDDNADidRequestUser(const std::string& json);
void javaDidRequestCountryByIP();
// The store's answer to the purchase request of that id: 0 paid, 1 cancelled, 2 failed.
void javaStoreDidPurchase(int requestId, int state);

// The ad outcome for a host's end state: 1 interrupted, 2 failed, anything else watched to the end (0).
int adStateFromHostEndState(int hostState);

// The handler slots behind the entry points. Setting and calling are safe from any thread.
class NativeCallbacks {
public:
    using AdAnswer = std::function<void(bool, const std::string& placement, const std::string& unit)>;
    using AdStarted = std::function<void(const std::string& placement, const std::string& unit)>;
    using AdEnded = std::function<void(const std::string& placement, const std::string& unit, int adState)>;
    using UserAnswer = std::function<void(const std::string& json)>;
    using CountryRequest = std::function<void()>;
    using PurchaseAnswer = std::function<void(int requestId, int state)>;

    // An empty function empties the slot.
    static void setAdIsReadyHandler(AdAnswer handler);
    static void setAdFinishedLoadingHandler(AdAnswer handler);
    static void setAdStartHandler(AdStarted handler);
    static void setAdEndHandler(AdEnded handler);
    static void setUserAnswerHandler(UserAnswer handler);
    static void setCountryRequestHandler(CountryRequest handler);
    static void setPurchaseAnswerHandler(PurchaseAnswer handler);
    // Empties every slot.
    static void clearHandlers();
};

}  // namespace morvane
