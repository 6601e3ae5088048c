/*
 * Checks what the bridge answers with no host, with a host that overrides a single method, and
 * when it opens the store page itself. The bridge is one shared object and its host is swapped
 * underneath it, so the fixture saves the host, clears it for each test and puts it back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/base/Settings.h"
#include "engine/scene/Application.h"
#include "platform/Bridge.h"
#include "platform/BridgeHost.h"
#include "platform/PlatformSettings.h"
#include "tests/support/TestEnvironment.h"

namespace {

using morvane::Bridge;

// A host that has only one of the methods: the others are missing.
class DeviceNameOnlyHost : public morvane::BridgeHost {
public:
    std::string get_device_name() override { return "pixel"; }
};

class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

class BridgeWithoutHost : public ::testing::Test {
protected:
    void SetUp() override {
        _previous = Bridge::getHost();
        Bridge::registerHost(nullptr);
    }
    void TearDown() override { Bridge::registerHost(_previous); }

private:
    morvane::BridgeHost* _previous = nullptr;
};

// Leaves out get_device_name(), because one of the two callers registers a host that does answer
// it.
void expectEmptyAnswers(Bridge* bridge) {
    EXPECT_FALSE(bridge->ddna_is_background_event_upload());
    EXPECT_EQ(bridge->ddna_get_user_id(), "");
    EXPECT_EQ(bridge->generate_uuid(), "");
    EXPECT_EQ(bridge->get_build_version(), "");
    EXPECT_EQ(bridge->get_country_code_by_locale(), "");
    EXPECT_FALSE(bridge->is_iphone_x());
}

}  // namespace

TEST(Bridge, GetInstanceAnswersTheSameObjectEveryTime) {
    EXPECT_NE(Bridge::getInstance(), nullptr);
    EXPECT_EQ(Bridge::getInstance(), Bridge::getInstance());
}

TEST_F(BridgeWithoutHost, NullHostAnswersEmptyAndFalse) {
    Bridge* bridge = Bridge::getInstance();
    expectEmptyAnswers(bridge);
    EXPECT_EQ(bridge->get_device_name(), "");
    // Calls without a result simply vanish.
    bridge->ddna_create_event("levelUp");
    bridge->ddna_add_int_param("userLevel", 3);
    bridge->ddna_record_event();
    bridge->admob_show("chest", "videoreward");
    bridge->localnotifications_schedule(60, "text", "sound");
}

TEST_F(BridgeWithoutHost, MissingHostMethodsAnswerEmptyOrFalse) {
    DeviceNameOnlyHost host;
    Bridge::registerHost(&host);
    Bridge* bridge = Bridge::getInstance();
    EXPECT_EQ(bridge->get_device_name(), "pixel");
    expectEmptyAnswers(bridge);
    // The host is a local of this test and TearDown runs after the body has ended, so it is
    // unregistered here, while it still exists. The next line also shows that the device name was
    // not kept from the earlier answer.
    Bridge::registerHost(nullptr);
    EXPECT_EQ(bridge->get_device_name(), "");
}

TEST_F(BridgeWithoutHost, RateOpensTheStorePageOfTheSetPackage) {
    RecordingApplication application;
    testsupport::LogCapture log;
    // No package id is set yet: the request is logged once and opens nothing. Setting the id is
    // enough for the second call to work, still without a host.
    Bridge::getInstance()->native_rate();
    EXPECT_TRUE(application.getOpenedURLs().empty());
    EXPECT_EQ(log.count("no store package id"), 1u);

    engine::Settings::getInstance()->set(morvane::PlatformSettings::kStorePackageId, "com.example.game");
    Bridge::getInstance()->native_rate();
    // Stops the test on a wrong count, since indexing an empty list on the next line would be
    // undefined.
    ASSERT_EQ(application.getOpenedURLs().size(), 1u);
    EXPECT_EQ(application.getOpenedURLs()[0], "market://details?id=com.example.game");
}
