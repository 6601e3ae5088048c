/*
 * Runs the cloud and country requests with real threads, to show that answers arriving on the
 * kit's or the host's thread still reach their callbacks through the main loop. Each test makes a
 * request, then alternates between letting the kit's thread finish and stepping one frame until
 * the answer is there. The thread ids recorded in the callbacks are compared at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/CountryLookup.h"
#include "engine/base/Clock.h"
#include "engine/base/Settings.h"
#include "engine/net/CannedHttpTransport.h"
#include "host/JavaSideStandIn.h"
#include "platform/NativeCallbacks.h"
#include "tests/support/CloudSaveFixture.h"

using morvane::DataManager;
using testsupport::LoadAnswer;

namespace {

// The kit answers from its own thread as soon as asked, as the real one does.
class CloudSaveThreaded : public testsupport::CloudSaveFixture {
protected:
    void SetUp() override {
        CloudSaveFixture::SetUp();
        // The base fixture holds the kit's answers until they are released; this turns that off,
        // and has to follow the base set-up.
        kit()->thread().setManualRelease(false);
    }
    // Lets the kit's thread finish, so that none of its work runs on after the test.
    void TearDown() override { kit()->thread().waitUntilIdle(); }

    // Frames until `done`, letting the kit's thread finish its work before each one.
    static void stepUntil(const std::function<bool()>& done) {
        // Stops after 600 frames, so a lost answer fails the caller's next check and does not hang
        // the run. The condition is tested before each frame, so no extra frame runs once it
        // holds.
        for (int frame = 0; frame < 600 && !done(); ++frame) {
            kit()->thread().waitUntilIdle();
            testsupport::stepFrames(1);
        }
    }

    // Taken while the fixture is constructed, on the same thread that later runs the test body.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> callbackThreads;
};

}  // namespace

TEST_F(CloudSaveThreaded, EveryCallbackRunsOnTheMainThread) {
    std::optional<bool> connected;
    data()->cloudSignIn(
        [&](bool answer) {
            callbackThreads.push_back(std::this_thread::get_id());
            connected = answer;
        },
        true);
    stepUntil([&] { return connected.has_value(); });
    ASSERT_EQ(connected, true);

    // Puts the copy's time past any local stamp made so far; a tie would be answered as not newer.
    engine::Clock::getInstance()->advanceSeconds(1);
    std::optional<bool> saved;
    data()->cloudSave([&](bool answer) {
        callbackThreads.push_back(std::this_thread::get_id());
        saved = answer;
    });
    stepUntil([&] { return saved.has_value(); });
    ASSERT_EQ(saved, true);

    std::optional<LoadAnswer> loaded;
    data()->cloudLoad([&](bool failed, bool other, bool newer, const engine::ValueMap& dictionary) {
        callbackThreads.push_back(std::this_thread::get_id());
        loaded = LoadAnswer{failed, other, newer, dictionary};
    });
    stepUntil([&] { return loaded.has_value(); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->flags(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(loaded->dictionary.at("cloud_id").asString(), data()->getCloudId());

    // Three ids, all the main thread's. A callback that ran twice would make the list too long and
    // fail this as well.
    EXPECT_EQ(callbackThreads, (std::vector<std::thread::id>(3, mainThread)));
    EXPECT_TRUE(data()->signedIn);
    EXPECT_TRUE(data()->getBoolForKey(DataManager::validCloudSaveKey()));
}

TEST_F(CloudSaveThreaded, ACountryRequestFromTheHostsThreadIsAnsweredThroughTheMainThread) {
    engine::Settings::getInstance()->set(morvane::CountryLookup::HOST_SETTING, "geo.example");
    engine::Settings::getInstance()->set(morvane::CountryLookup::KEY_SETTING, "abcDEF123456789");
    testsupport::cannedHttp().answer("https://geo.example/json/", 200, "{\"countryCode\":\"FR\"}");
    host::JavaSideStandIn& side = testsupport::javaSide();

    std::thread hostThread([] { morvane::javaDidRequestCountryByIP(); });
    // The main thread is blocked here and runs no frames, so the host's call must return without
    // waiting for the answer. Joining first also ensures that the request is made before the
    // stepping starts.
    hostThread.join();
    stepUntil([&] { return side.countryAnswers() > 0; });
    EXPECT_EQ(side.lastCountry(), "FR");
    EXPECT_EQ(data()->getCountryCode(), "FR");
}
