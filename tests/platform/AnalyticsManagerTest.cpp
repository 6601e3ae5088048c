#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "engine/Settings.h"
#include "host/JavaSideStandIn.h"
#include "platform/AnalyticsManager.h"
#include "tests/support/TestEnvironment.h"

using morvane::AnalyticsManager;
using Value = AnalyticsManager::Value;

namespace {

std::vector<host::AssembledEvent> events() { return testsupport::javaSide().events(); }

}  // namespace

TEST(AnalyticsManager, StartsTheServiceWithTheSettings) {
    engine::Settings::getInstance()->set(AnalyticsManager::kEnvironmentKey, "12345");
    engine::Settings::getInstance()->set(AnalyticsManager::kCollectUrl, "https://collect.example/collect/api");
    AnalyticsManager::getInstance()->start();
    EXPECT_EQ(testsupport::javaSide().journal().described().back(),
              "ddna_start(12345, https://collect.example/collect/api, )");
}

TEST(AnalyticsManager, EventsCarryTheirTypedParameters) {
    AnalyticsManager::getInstance()->sendEvent(
        "shopOpened", {{"count", Value::Integer(3)}, {"ratio", Value::Float(0.5f)}, {"first", Value::Boolean(true)},
                       {"screen", Value::String("principal")}});
    const auto sent = events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "shopOpened");
    EXPECT_EQ(std::get<int>(sent[0].parameter("count")->value), 3);
    EXPECT_EQ(std::get<float>(sent[0].parameter("ratio")->value), 0.5f);
    EXPECT_EQ(std::get<bool>(sent[0].parameter("first")->value), true);
    EXPECT_EQ(std::get<std::string>(sent[0].parameter("screen")->value), "principal");
    EXPECT_TRUE(testsupport::javaSide().protocolErrors().empty());
}

TEST(AnalyticsManager, FtueStepsAreSentOncePerInstallation) {
    AnalyticsManager* analytics = AnalyticsManager::getInstance();
    EXPECT_EQ(analytics->getFtueStepNumber("Install"), 1);
    EXPECT_EQ(analytics->getFtueStepNumber("Level_Boss_Mechanic"), 119);
    EXPECT_EQ(analytics->getFtueStepNumber("Level_End_8"), 124);
    EXPECT_EQ(analytics->getFtueStepNumber("install"), 0);

    analytics->sendFtueEvent("Install");
    analytics->sendFtueEvent("Install");
    analytics->sendFtueEvent("Not_A_Step");
    testsupport::restartProcess();
    AnalyticsManager::getInstance()->sendFtueEvent("Install");
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(AnalyticsManager::getInstance()->isFtueEventSent("Not_A_Step"));
    EXPECT_FALSE(morvane::DataManager::getInstance()->getBoolForKey(AnalyticsManager::ftueKey("Not_A_Step"), false));
    EXPECT_TRUE(AnalyticsManager::getInstance()->isFtueEventSent("Install"));
}

TEST(AnalyticsManager, FtueEventNamesTheStep) {
    AnalyticsManager::getInstance()->sendFtueEvent("Talk_1_End");
    const auto sent = events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "ftueLandmark");
    EXPECT_EQ(std::get<int>(sent[0].parameter("ftueStepNumber")->value), 3);
    EXPECT_EQ(std::get<std::string>(sent[0].parameter("ftueStepName")->value), "Talk_1_End");
}

TEST(AnalyticsManager, FirstSessionHoldsForTheFirstLaunchUntilItEnds) {
    EXPECT_TRUE(AnalyticsManager::getInstance()->isCommonFirstSession());
    AnalyticsManager::getInstance()->firstSessionEnded();
    EXPECT_FALSE(AnalyticsManager::getInstance()->isCommonFirstSession());
    testsupport::restartProcess();
    EXPECT_FALSE(AnalyticsManager::getInstance()->isCommonFirstSession());
}

TEST(AnalyticsManager, ContextSwitchesTheBackgroundUpload) {
    AnalyticsManager* analytics = AnalyticsManager::getInstance();
    analytics->contextHasChanged(AnalyticsManager::IN_RUN);
    EXPECT_FALSE(testsupport::javaSide().backgroundUpload());
    analytics->contextHasChanged(AnalyticsManager::OUTSIDE_RUN);
    EXPECT_TRUE(testsupport::javaSide().backgroundUpload());
    const size_t calls = testsupport::javaSide().journal().count("ddna_set_background_event_upload");
    analytics->contextHasChanged(5);
    EXPECT_EQ(testsupport::javaSide().journal().count("ddna_set_background_event_upload"), calls);
}
