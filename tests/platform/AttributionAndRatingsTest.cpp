/*
 * Drives the attribution and ratings classes and reads the outcome from recorders: the journal on
 * the Java side keeps the host calls in order, and the application object keeps the opened URLs.
 * The attribution tests compare the complete journal, so an extra, missing or reordered host call
 * fails them.
 */
#include <gtest/gtest.h>

#include "engine/base/Settings.h"
#include "engine/scene/Application.h"
#include "host/JavaSideStandIn.h"
#include "platform/AppsFlyerManager.h"
#include "platform/PlatformSettings.h"
#include "platform/RatingsManager.h"
#include "tests/support/TestEnvironment.h"

using morvane::AppsFlyerManager;
using morvane::RatingsManager;

namespace {

class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

}  // namespace

TEST(AppsFlyerManager, EmptyEventIsCreateAndTrackOnly) {
    AppsFlyerManager::getInstance()->trackEvent("af_finish_world_3", {});
    EXPECT_EQ(testsupport::javaSide().journal().described(),
              (std::vector<std::string>{"af_create_event(af_finish_world_3)", "af_track_event()"}));
    ASSERT_EQ(testsupport::javaSide().attributions().size(), 1u);
    EXPECT_TRUE(testsupport::javaSide().events().empty());
}

TEST(AppsFlyerManager, ParametersGoByTheirType) {
    AppsFlyerManager::Value odd = AppsFlyerManager::Value::Integer(1);
    // Replaces the tag of a valid integer value with 4, which none of the four typed values below
    // carries. The expected journal has no add call for e_odd, yet af_track_event() still follows:
    // an unknown type drops the parameter, not the event.
    odd.type = 4;
    AppsFlyerManager* attribution = AppsFlyerManager::getInstance();
    attribution->start();
    attribution->appBecomeActive();
    attribution->trackEvent("purchase", {{"a_count", AppsFlyerManager::Value::Integer(2)},
                                         {"b_price", AppsFlyerManager::Value::Float(1.5f)},
                                         {"c_first", AppsFlyerManager::Value::Boolean(true)},
                                         {"d_item", AppsFlyerManager::Value::String("chest")},
                                         {"e_odd", odd}});
    EXPECT_EQ(testsupport::javaSide().journal().described(),
              (std::vector<std::string>{"af_start()", "af_app_become_active()", "af_create_event(purchase)",
                                        "af_add_int_param(a_count, 2)", "af_add_float_param(b_price, 1.5)",
                                        "af_add_boolean_param(c_first, true)", "af_add_string_param(d_item, chest)",
                                        "af_track_event()"}));
    EXPECT_TRUE(testsupport::javaSide().protocolErrors().empty());
}

TEST(RatingsManager, FlagIsErasedAndRateOpensTheStorePage) {
    RatingsManager::setHasBeenShown(true);
    RatingsManager::eraseHasBeenShown();
    // The restart stands between erasing and reading, so the answer must come from what was stored
    // rather than from objects still alive.
    testsupport::restartProcess();
    EXPECT_FALSE(RatingsManager::hasBeenShown());

    // Has to exist before rate() runs, because the opened URL is read back from this object.
    RecordingApplication application;
    engine::Settings::getInstance()->set(morvane::PlatformSettings::kStorePackageId, "com.example.game");
    RatingsManager::rate();
    EXPECT_EQ(application.getOpenedURLs(), (std::vector<std::string>{"market://details?id=com.example.game"}));
}
