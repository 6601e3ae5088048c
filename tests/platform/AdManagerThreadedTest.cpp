/*
 * Runs ads and a group request against a scripted host that answers from its own thread, and
 * checks that the results reach the game on the main thread. The fixture turns on threaded
 * delivery and starts a scene; a test then makes a request and steps frames until its condition
 * holds or the bound runs out. A step that runs out doesn't fail by itself, so the expectations
 * after it decide the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "app/NavigationManager.h"
#include "data/VersionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/JavaSideStandIn.h"
#include "platform/ABTestManager.h"
#include "platform/AdManager.h"
#include "tests/support/TestEnvironment.h"

using host::AdScript;
using morvane::AdManager;
using morvane::NavigationManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The host answers from a thread of its own, as the app's other side does.
class ThreadedHost : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::javaSide().answers().setDelivery(host::AnswerQueue::Delivery::Threaded);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        // The condition never holds, so the bound of 1 makes this exactly one frame before the
        // test body runs.
        step([] { return false; }, 1);
    }

    // Steps frames, letting the host's thread finish what is due after each, until `done` or the bound.
    template <typename Done>
    static int step(Done done, int bound = 200) {
        // Returns 0 when `done` already holds and `bound` when it never does.
        int frames = 0;
        while (!done() && frames < bound) {
            engine::Director::getInstance()->mainLoop(kFrame);
            testsupport::javaSide().answers().waitUntilDelivered();
            ++frames;
        }
        return frames;
    }
};

AdScript script(int endState, int showFrames) {
    AdScript made;
    made.endState = endState;
    made.showFrames = showFrames;
    return made;
}

}  // namespace

TEST_F(ThreadedHost, AdsReportFromTheHostThreadAndEndOnTheMainThread) {
    host::JavaSideStandIn& side = testsupport::javaSide();
    side.scriptAd("chest", script(0, 8));
    side.scriptAd("gameover", script(1, 4));
    const int blocksBefore = NavigationManager::getInstance()->inputBlockCount;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<AdManager::AdState> outcomes;
    std::vector<std::thread::id> threads;
    // Captures the locals by reference, so the ads have to finish within this test; the steps
    // below wait for that.
    auto record = [&](AdManager::AdState state) {
        outcomes.push_back(state);
        threads.push_back(std::this_thread::get_id());
    };

    AdManager::getInstance()->showAd("chest", record);
    step([&] { return !outcomes.empty(); });
    // The second ad starts only after the first has reported, which lets the event names be
    // compared as one exact sequence.
    AdManager::getInstance()->showAd("gameover", record);
    step([&] { return outcomes.size() == 2; });
    bool ready = false;
    AdManager::getInstance()->isAdReady("resurrect", [&](bool answer) {
        ready = answer;
        threads.push_back(std::this_thread::get_id());
    });
    step([&] { return ready; });

    EXPECT_EQ(outcomes, (std::vector<AdManager::AdState>{AdManager::WATCHED, AdManager::INTERRUPTED}));
    // Three ids are expected: one for each ad outcome and one for the ready answer.
    EXPECT_EQ(threads, (std::vector<std::thread::id>(3, mainThread)));
    EXPECT_FALSE(engine::Director::getInstance()->isMainLoopPaused());
    EXPECT_EQ(NavigationManager::getInstance()->inputBlockCount, blocksBefore);
    EXPECT_EQ(AdManager::getTotalSuccessVideos(), 1);
    std::vector<std::string> names;
    for (const auto& event : side.events()) names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{"customADRequest", "customADServed", "customADSuccess",
                                               "customADRequest", "customADServed", "customADInterrupt"}));
    EXPECT_TRUE(side.protocolErrors().empty()) << "ad events never interleave with other events";
    for (const auto& call : side.journal().calls()) {
        // rfind with position 0 is a prefix test. Only the ddna_ calls are held to the main
        // thread; other host calls may come from elsewhere.
        if (call.operation.rfind("ddna_", 0) == 0) {
            EXPECT_EQ(call.thread, mainThread) << call.operation;
        }
    }
}

TEST_F(ThreadedHost, GroupAnswerFromTheHostThreadIsAppliedOnTheMainThread) {
    host::JavaSideSettings settings = testsupport::javaSide().settings();
    // Set before load(), and the same version is asked for at the end.
    settings.buildVersion = "1.3.10";
    testsupport::javaSide().setSettings(settings);
    morvane::VersionManager::getInstance()->load();
    testsupport::javaSide().answerAbWith(R"({"parameters": {"commonABTesting": 2}})");
    morvane::ABTestManager* ab = morvane::ABTestManager::getInstance();
    ab->requestUser();
    // The answer's 2 puts the user in group B.
    step([&] { return ab->getUser() == morvane::ABTestManager::B; });
    EXPECT_EQ(ab->getUser(), morvane::ABTestManager::B);
    EXPECT_TRUE(ab->isUserBForVersion("1.3.10"));
}
