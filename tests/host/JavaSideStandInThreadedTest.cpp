#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/scene/Director.h"
#include "host/JavaSideStandIn.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"
#include "tests/support/TestEnvironment.h"

using host::AdScript;
using morvane::Bridge;
using morvane::NativeCallbacks;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps frames, letting the host's thread finish what is due after each, until `done` or the bound.
template <typename Done>
int stepUntil(Done done, int bound = 200) {
    auto& answers = testsupport::javaSide().answers();
    int frames = 0;
    // The condition is tested before the first frame, so a result already there costs no frames.
    // At the bound the loop just ends, and the caller's own expectations report what is missing
    // instead of the test hanging.
    while (!done() && frames < bound) {
        engine::Director::getInstance()->mainLoop(kFrame);
        answers.waitUntilDelivered();
        ++frames;
    }
    return frames;
}

// A set, so repeated notes from one thread count once and its size is the number of distinct
// threads.
class ThreadsSeen {
public:
    void note() {
        std::lock_guard<std::mutex> lock(_mutex);
        _threads.insert(std::this_thread::get_id());
    }
    std::set<std::thread::id> threads() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _threads;
    }

private:
    mutable std::mutex _mutex;
    std::set<std::thread::id> _threads;
};

}  // namespace

TEST(JavaSideStandInThreaded, AdFlowFromTheHostThreadEndsOnTheMainThread) {
    host::JavaSideStandIn& side = testsupport::javaSide();
    side.answers().setDelivery(host::AnswerQueue::Delivery::Threaded);
    side.scriptAd("resurrect", AdScript{true, true, 1, 10, false});
    auto* director = engine::Director::getInstance();
    const std::thread::id mainThread = std::this_thread::get_id();
    ThreadsSeen hostThreads;
    std::vector<int> outcomes;
    std::vector<std::thread::id> outcomeThreads;

    NativeCallbacks::setAdFinishedLoadingHandler([&](bool loaded, const std::string& p, const std::string& u) {
        hostThreads.note();
        if (!loaded) return;
        // The pause lasts until the end handler resumes the loop. Meanwhile stepUntil goes on
        // stepping and waiting for deliveries, which is how the end callback still arrives.
        director->pauseMainLoop();
        Bridge::getInstance()->admob_show(p, u);
    });
    NativeCallbacks::setAdStartHandler([&](const std::string&, const std::string&) {
        hostThreads.note();
        Bridge::getInstance()->ddna_create_event("customADServed");
        Bridge::getInstance()->ddna_record_event();
    });
    NativeCallbacks::setAdEndHandler([&](const std::string&, const std::string&, int state) {
        hostThreads.note();
        director->resumeMainLoop();
        // The two vectors have no lock, so they are touched from the posted closure and not from
        // the handler itself. The state is captured by copy because the parameter is gone once the
        // handler returns.
        director->post([&, state] {
            outcomes.push_back(state);
            outcomeThreads.push_back(std::this_thread::get_id());
        });
    });

    Bridge::getInstance()->admob_cache_video("resurrect", "videoreward");
    stepUntil([&] { return !outcomes.empty(); });

    EXPECT_EQ(outcomes, (std::vector<int>{1}));
    EXPECT_EQ(outcomeThreads, (std::vector<std::thread::id>{mainThread}));
    EXPECT_FALSE(director->isMainLoopPaused());
    const auto threads = hostThreads.threads();
    // Asserted, as the next check dereferences the first element.
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), mainThread);
    EXPECT_EQ(side.events().size(), 1u);
    EXPECT_TRUE(side.protocolErrors().empty());
}

TEST(JavaSideStandInThreaded, CountryRequestArrivesOnTheHostThread) {
    host::JavaSideStandIn& side = testsupport::javaSide();
    side.answers().setDelivery(host::AnswerQueue::Delivery::Threaded);
    // Starts as true, so a handler that is not called fails the test too.
    std::atomic<bool> onMainThread{true};
    const std::thread::id mainThread = std::this_thread::get_id();
    NativeCallbacks::setCountryRequestHandler([&] {
        // Stored before the answer goes out, so the flag is settled by the time the answer count
        // ends the stepping.
        onMainThread = std::this_thread::get_id() == mainThread;
        Bridge::getInstance()->native_got_country_by_ip("JP");
    });
    side.requestCountry(3);
    stepUntil([&] { return side.countryAnswers() > 0; });
    EXPECT_FALSE(onMainThread);
    EXPECT_EQ(side.lastCountry(), "JP");
}

TEST(JavaSideStandInThreaded, ShuttingDownDropsWhatIsStillPending) {
    host::JavaSideStandIn& side = testsupport::javaSide();
    side.answers().setDelivery(host::AnswerQueue::Delivery::Threaded);
    std::atomic<int> calls{0};
    NativeCallbacks::setAdIsReadyHandler([&](bool, const std::string&, const std::string&) { ++calls; });
    Bridge::getInstance()->admob_is_ad_ready("chest", "videoreward");
    side.answers().queue(
        "late", [&] { ++calls; }, 50);
    // The ready answer raises the count to 1 and ends the stepping while the late one is still
    // queued. A count of 2 after the shutdown would mean that the late one ran.
    stepUntil([&] { return calls.load() > 0; });
    side.answers().shutDown();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(side.answers().pendingCount(), 0u);
}
