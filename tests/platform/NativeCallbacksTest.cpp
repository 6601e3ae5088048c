/*
 * Calls the Java entry points directly, as the host would, and checks which handler each one
 * reaches and with what arguments. Handlers sit in slots shared by the whole process: setting one
 * fills a slot, a null handler or a registry reset empties it, and a call that finds an empty slot
 * logs a line and returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "platform/NativeCallbacks.h"
#include "tests/support/TestEnvironment.h"

using namespace morvane;

TEST(NativeCallbacks, HostEndStateMapsToAdState) {
    struct Case {
        int hostState;
        int adState;
    };
    // States 0, 1 and 2 pass through unchanged and every other number listed becomes 0, including
    // both ends of the int range. The lowest int is written as a subtraction because 2147483648
    // does not fit an int before the minus sign is applied.
    const Case cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {-2, 0}, {7, 0}, {2147483647, 0}, {-2147483647 - 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(adStateFromHostEndState(c.hostState), c.adState) << c.hostState;
}

TEST(NativeCallbacks, EachEntryPointReachesItsHandlerWithItsArguments) {
    std::vector<std::string> calls;
    // Builds a handler that writes its label, the flag as 1 or 0, the placement and the unit into
    // one line. The label is captured by value, since the parameter is gone once the outer lambda
    // returns; the list is captured by reference so that all handlers share one order.
    auto answer = [&](const char* what) {
        return [&calls, what](bool flag, const std::string& placement, const std::string& unit) {
            calls.push_back(std::string(what) + " " + (flag ? "1 " : "0 ") + placement + " " + unit);
        };
    };
    NativeCallbacks::setAdIsReadyHandler(answer("ready"));
    NativeCallbacks::setAdFinishedLoadingHandler(answer("loaded"));
    NativeCallbacks::setAdStartHandler(
        [&](const std::string& p, const std::string& u) { calls.push_back("start " + p + " " + u); });
    NativeCallbacks::setAdEndHandler([&](const std::string& p, const std::string& u, int state) {
        calls.push_back("end " + p + " " + u + " " + std::to_string(state));
    });
    NativeCallbacks::setUserAnswerHandler([&](const std::string& json) { calls.push_back("user " + json); });
    NativeCallbacks::setCountryRequestHandler([&] { calls.push_back("country"); });

    javaAdMobDidAdIsReady(true, "chest", "videoreward");
    javaAdMobDidAdFinishedLoading(false, "chest", "videoreward");
    javaAdMobDidAdStart("splash", "interstitial");
    // The host state 7 is outside the known range, so the handler receives 0: the mapping is
    // applied on the way to the handler, not left to it.
    javaAdMobDidAdEnd("splash", "interstitial", 7);
    javaAdMobDidAdEnd("chest", "videoreward", 1);
    javaDDNADidRequestUser("{}");
    javaDidRequestCountryByIP();

    EXPECT_EQ(calls, (std::vector<std::string>{"ready 1 chest videoreward", "loaded 0 chest videoreward",
                                               "start splash interstitial", "end splash interstitial 0",
                                               "end chest videoreward 1", "user {}", "country"}));
}

TEST(NativeCallbacks, EmptySlotLogsOneLineAndReturns) {
    testsupport::LogCapture log;
    javaAdMobDidAdIsReady(true, "chest", "videoreward");
    javaAdMobDidAdFinishedLoading(true, "chest", "videoreward");
    javaAdMobDidAdStart("chest", "videoreward");
    javaAdMobDidAdEnd("chest", "videoreward", 0);
    javaDDNADidRequestUser("{}");
    javaDidRequestCountryByIP();
    EXPECT_EQ(log.lines().size(), 6u);
    for (const char* name : {"javaAdMobDidAdIsReady", "javaAdMobDidAdFinishedLoading", "javaAdMobDidAdStart",
                             "javaAdMobDidAdEnd", "javaDDNADidRequestUser", "javaDidRequestCountryByIP"}) {
        EXPECT_EQ(log.count(std::string(name) + ":"), 1u) << name;
    }

    int calls = 0;
    NativeCallbacks::setCountryRequestHandler([&] { ++calls; });
    NativeCallbacks::setCountryRequestHandler(nullptr);
    javaDidRequestCountryByIP();
    EXPECT_EQ(calls, 0);
    // The capture still holds the line from the first round, so the call after the null handler
    // makes it two.
    EXPECT_EQ(log.count("javaDidRequestCountryByIP:"), 2u);
}

TEST(NativeCallbacks, HandlersAreEmptiedWithTheSingletons) {
    int calls = 0;
    NativeCallbacks::setCountryRequestHandler([&] { ++calls; });
    engine::ResetRegistry::resetAll();
    // Opened after the reset, so that the single expected line can come from the call below alone.
    testsupport::LogCapture log;
    javaDidRequestCountryByIP();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.count("no handler"), 1u);
}
