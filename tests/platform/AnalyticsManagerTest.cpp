/*
 * Checks what AnalyticsManager sends through two records kept by the host: the assembled events
 * with their typed parameters, and the journal of raw ddna_ calls in order. Tests that care about
 * order cut the journal down to the last event and drop the common parameters, so that only the
 * calls specific to that event are compared. The later tests are about state that outlives a
 * launch, the tutorial steps already sent and the first session, and use
 * testsupport::restartProcess() to tell what is stored from what is only in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/UtilitiesTime.h"
#include "data/DailyMissionData.h"
#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/base/Settings.h"
#include "host/JavaSideStandIn.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsManager.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TestEnvironment.h"

using morvane::AnalyticsManager;
using Value = AnalyticsManager::Value;
using Line = AnalyticsManager::ProductLine;
using Mode = morvane::LevelLoader::Info::Mode;

namespace {

std::vector<host::AssembledEvent> events() { return testsupport::javaSide().events(); }

// Serves both as the expected sending order and as the filter for withoutCommonParameters(). A new
// common parameter has to be added here at its place, or the order test and the exact call lists
// both fail.
const std::vector<std::string> COMMON_KEYS = {
    "progressHeroesUnlocked",
    "progressHistoryNormalLevelsCompleted",
    "progressHistoryNormalWorldsCompleted",
    "progressChallengeSenjiLevelsCompleted",
    "progressChallengeKiraLevelsCompleted",
    "progressChallengeHanaLevelsCompleted",
    "progressChallengeTetsuLevelsCompleted",
    "questRemaining",
    "questReclaimed",
    "resourceBalanceGold",
    "resourceBalanceGems",
    "commonScreen",
    "commonTutorialActive",
    "commonFirstSession",
    "commonTotalVideos",
    "commonABTesting",
    "userLevel",
    "userLocale",
    "userXP",
    "clientVersion",
};

// The type must match exactly: std::get_if doesn't convert, so an int read as a float is a
// failure. EXPECT doesn't end the test, so a default value is returned after a failure and the
// caller can go on to its other keys.
template <typename T>
T valueOf(const host::AssembledEvent& event, const std::string& key) {
    const host::EventParameter* parameter = event.parameter(key);
    EXPECT_NE(parameter, nullptr) << key;
    if (!parameter) return T();
    const T* value = std::get_if<T>(&parameter->value);
    EXPECT_NE(value, nullptr) << key << " has another type";
    return value ? *value : T();
}

// The calls of the last event, from its creation to its record.
std::vector<std::string> lastEventCalls() {
    // Held in a local so that the iterators below stay valid.
    std::vector<std::string> calls = testsupport::javaSide().journal().described();
    // Searching from the back finds the latest creation, whatever earlier events the journal
    // holds.
    auto created = std::find_if(calls.rbegin(), calls.rend(),
                                [](const std::string& call) { return call.rfind("ddna_create_event(", 0) == 0; });
    // base() of a reverse iterator points one past the element found, so stepping back by one puts
    // the create call first in the result. At least one event must have been sent before: with no
    // match, base() is begin() and there is nothing before it.
    return std::vector<std::string>(created.base() - 1, calls.end());
}

// The analytics calls, less the parameters every event carries.
std::vector<std::string> withoutCommonParameters(const std::vector<std::string>& calls) {
    std::vector<std::string> kept;
    for (const std::string& call : calls) {
        // Calls to services other than ddna_ count as common too and are dropped, so host calls
        // made along the way don't disturb the comparison.
        const bool common = call.rfind("ddna_", 0) != 0 ||
                            std::any_of(COMMON_KEYS.begin(), COMMON_KEYS.end(), [&call](const std::string& key) {
                                // The text before the key fits every parameter type, and the comma
                                // after it keeps a key from matching a longer one that starts the
                                // same. A caller's own parameter with a common name is dropped as
                                // well, so the tests that use this choose other keys.
                                return call.find("_param(" + key + ", ") != std::string::npos;
                            });
        if (!common) kept.push_back(call);
    }
    return kept;
}

}  // namespace

TEST(AnalyticsManager, EveryEventCarriesTheCommonParametersFirstInTheirOrder) {
    AnalyticsManager::getInstance()->sendEvent("shopOpened",
                                               {{"count", Value::Integer(3)}, {"userXP", Value::Integer(9)}});
    const auto sent = events();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> expected = COMMON_KEYS;
    expected.push_back("count");
    expected.push_back("userXP");  // a caller's key equal to a common one goes a second time
    EXPECT_EQ(sent[0].parameterKeys(), expected);
    // The last entry is the caller's userXP, so the 9 shows that the common value was not put in
    // its place.
    EXPECT_EQ(std::get<int>(sent[0].parameters.back().value), 9);
}

TEST(AnalyticsManager, CommonParametersDescribeTheGame) {
    // A copy of the current settings is changed and handed back, which leaves the other settings
    // as they were.
    host::JavaSideSettings settings = testsupport::javaSide().settings();
    settings.buildVersion = "1.3.10";
    testsupport::javaSide().setSettings(settings);
    testsupport::loadProfileBalance({100, 200, 300});
    morvane::Inventory::getInstance()->load();
    morvane::PlayerData* profile = morvane::PlayerData::getInstance();
    profile->load();
    // The blueprint comes before the upgrade; together they make hero 3 the single unlocked hero
    // expected below.
    profile->addBlueprint(3);
    profile->upgradeCharacterLevel(3);
    profile->addXP(150);
    // The expected 30 gems are what is left after these 20, so the profile starts with 50.
    profile->useHardCurrency(20);
    // Both story levels of world 1 get stored as completed, which gives two levels and one whole
    // world. Of the two challenge levels only the one in world 2 is completed, and it counts for
    // Tetsu alone.
    morvane::LevelLoader::getInstance()->loadLevels(testsupport::catalogueRoot({{"PRIMARY_MODE", "1", "1"},
                                                                                {"PRIMARY_MODE", "1", "2"},
                                                                                {"SECONDARY_MODE", "1", "1"},
                                                                                {"SECONDARY_MODE", "2", "1"}}));
    const engine::ValueMap completed{
        {"state", 2}, {"unlocked", false}, {"completed", false}, {"rank", 0}, {"rank_updated", false}};
    for (const auto& [mode, world, level] :
         {std::tuple{Mode::PRIMARY_MODE, "1", "1"}, std::tuple{Mode::PRIMARY_MODE, "1", "2"},
          std::tuple{Mode::SECONDARY_MODE, "2", "1"}}) {
        morvane::DataManager::getInstance()->setValueMapForKey(morvane::WorldState::levelStoredKey(mode, world, level),
                                                               completed);
    }
    // Comes after the stored values, since load() is what takes them into the state the event
    // reports.
    morvane::WorldState::getInstance()->load();
    morvane::NavigationManager::getInstance()->screen = "tienda_mercado";
    morvane::TutorialManager::getInstance()->running = true;
    // Written straight to the key AdManager uses, so commonTotalVideos can be 4 without showing an
    // ad.
    morvane::DataManager::getInstance()->setIntegerForKey(morvane::AdManager::successVideosKey(), 4);
    engine::ValueVector missions;
    // Two OPEN missions make questRemaining 2 and the CLAIMED one makes questReclaimed 1. The DONE
    // mission counts in neither.
    for (auto state : {morvane::DailyMission::OPEN, morvane::DailyMission::DONE, morvane::DailyMission::CLAIMED,
                       morvane::DailyMission::OPEN}) {
        morvane::DailyMission mission;
        mission.type = morvane::DailyMission::GET_COINS;
        // The size is read before the mission is added, so the ids run from 1 to 4.
        mission.ident = static_cast<int>(missions.size()) + 1;
        mission.target = 10;
        mission.state = state;
        missions.emplace_back(mission.getValueMap());
    }
    morvane::DataManager::getInstance()->setValueMapForKey(morvane::DailyMissionData::missionsKey(),
                                                           {{"missions_vector", missions}});
    // Stored before load(), so that the missions are read together with a timestamp that still
    // lies ahead of the current time.
    morvane::DataManager::getInstance()->setDoubleForKey(morvane::DailyMissionData::timestampKey(),
                                                         morvane::Utilities::Time::now() + 3600000.0);
    morvane::DailyMissionData::getInstance()->load();

    AnalyticsManager::getInstance()->sendEvent("probe", {});
    // events() returns its vector by value, so the event is copied out of the temporary. at()
    // throws if nothing was sent.
    const host::AssembledEvent event = events().at(0);
    const struct {
        const char* key;
        int value;
    } numbers[] = {
        {"progressHeroesUnlocked", 1},
        {"progressHistoryNormalLevelsCompleted", 2},
        {"progressHistoryNormalWorldsCompleted", 1},
        {"progressChallengeSenjiLevelsCompleted", 0},
        {"progressChallengeKiraLevelsCompleted", 0},
        {"progressChallengeHanaLevelsCompleted", 0},
        {"progressChallengeTetsuLevelsCompleted", 1},
        {"questRemaining", 2},
        {"questReclaimed", 1},
        {"resourceBalanceGold", 1000},
        {"resourceBalanceGems", 30},
        {"commonTotalVideos", 4},
        {"commonABTesting", 0},
        {"userLevel", profile->getGlobalLevel()},
        {"userXP", 150},
    };
    for (const auto& number : numbers) EXPECT_EQ(valueOf<int>(event, number.key), number.value) << number.key;
    EXPECT_EQ(valueOf<std::string>(event, "commonScreen"), "tienda_mercado");
    EXPECT_TRUE(valueOf<bool>(event, "commonTutorialActive"));
    EXPECT_TRUE(valueOf<bool>(event, "commonFirstSession"));
    EXPECT_EQ(valueOf<std::string>(event, "userLocale"), morvane::LocalizableManager::getInstance()->getLocale());
    // The comparison above would also hold for two empty strings; this rules that out.
    EXPECT_FALSE(valueOf<std::string>(event, "userLocale").empty());
    EXPECT_EQ(valueOf<std::string>(event, "clientVersion"), "1.3.10");
    // The table compares userLevel with the profile's own getter. This makes sure that the XP
    // gained really raised the level, so a parameter stuck at 0 or 1 could not pass.
    EXPECT_GT(profile->getGlobalLevel(), 1);
}

TEST(AnalyticsManager, TransactionWithTwoEmptyListsStillSendsBothProducts) {
    AnalyticsManager::getInstance()->sendTransactionEvent("buy", {{"transactionName", Value::String("chest")}}, {}, {});
    // A product is created, filled and then added under its key, received before spent. With empty
    // lists nothing stands between creating and adding, but both pairs of calls remain.
    EXPECT_EQ(
        withoutCommonParameters(lastEventCalls()),
        (std::vector<std::string>{"ddna_create_event(buy)", "ddna_add_string_param(transactionName, chest)",
                                  "ddna_create_product()", "ddna_add_product(productsReceived)",
                                  "ddna_create_product()", "ddna_add_product(productsSpent)", "ddna_record_event()"}));
    EXPECT_TRUE(testsupport::javaSide().protocolErrors().empty());
}

TEST(AnalyticsManager, ProductLinesGoByTheirKind) {
    Line real;
    real.kind = Line::REAL_CURRENCY;
    real.realCurrencyType = "EUR";
    real.realCurrencyAmount = 4.99f;
    // Built as a complete item and then given a kind that isn't known. Its absence from the calls
    // shows that `kind` alone decides what is sent, not which fields are filled.
    Line unknown = Line::Item("ignored", "ABSTRACT", 1);
    unknown.kind = 7;
    AnalyticsManager::getInstance()->sendTransactionEvent(
        "buyGems", {},
        {Line::VirtualCurrency("GEM", "PREMIUM", 100), Line::Item("cardRoll", "ABSTRACT", 2), real, unknown},
        {Line::VirtualCurrency("COIN", "GRIND", 250)});
    // Four lines go in as received and three come out, in the order given, each through the call
    // for its kind. The unknown line is left out without stopping the rest or the spent product.
    EXPECT_EQ(
        withoutCommonParameters(lastEventCalls()),
        (std::vector<std::string>{
            "ddna_create_event(buyGems)", "ddna_create_product()", "ddna_add_virtual_currency(GEM, PREMIUM, 100)",
            "ddna_add_item(cardRoll, ABSTRACT, 2)", "ddna_set_real_currency(EUR, 4.99)",
            "ddna_add_product(productsReceived)", "ddna_create_product()",
            "ddna_add_virtual_currency(COIN, GRIND, 250)", "ddna_add_product(productsSpent)", "ddna_record_event()"}));
    const host::AssembledEvent event = events().at(0);
    // An assertion, because the next lines index both products: 0 is the received one and 1 the
    // spent one.
    ASSERT_EQ(event.products.size(), 2u);
    EXPECT_EQ(event.products[0].lines.size(), 3u);
    EXPECT_EQ(event.products[1].lines.at(0).name, "COIN");
}

TEST(AnalyticsManager, RewardEventCarriesTheRewardObject) {
    AnalyticsManager::getInstance()->sendRewardEvent(
        "rewardGacha", {{"level", Value::Integer(2)}}, "chest_gold",
        {Line::Item("kira-2:5-sword-green", "TOKEN", 1), Line::VirtualCurrency("COIN", "GRIND", 40)});
    // The plain parameters go first. The reward object is then opened, takes its name and its
    // products, and is closed by being added under "reward", all before the event is recorded.
    EXPECT_EQ(withoutCommonParameters(lastEventCalls()),
              (std::vector<std::string>{
                  "ddna_create_event(rewardGacha)", "ddna_add_int_param(level, 2)", "ddna_create_complex_object()",
                  "ddna_add_string_param(rewardName, chest_gold)", "ddna_create_product()",
                  "ddna_add_item(kira-2:5-sword-green, TOKEN, 1)", "ddna_add_virtual_currency(COIN, GRIND, 40)",
                  "ddna_add_product(rewardProducts)", "ddna_add_complex_object(reward)", "ddna_record_event()"}));
    const host::AssembledEvent event = events().at(0);
    ASSERT_EQ(event.complexObjects.size(), 1u);
    EXPECT_EQ(event.complexObjects[0].key, "reward");
    EXPECT_EQ(event.complexObjects[0].products.at(0).lines.size(), 2u);
    // The products belong to the reward object, so the event itself must have none.
    EXPECT_TRUE(event.products.empty());
    EXPECT_TRUE(testsupport::javaSide().protocolErrors().empty());
}

TEST(AnalyticsManager, DefaultsOfValuesAndLines) {
    const Value value;
    EXPECT_EQ(value.type, Value::INTEGER);
    EXPECT_EQ(value.integerValue, 0);
    EXPECT_TRUE(value.stringValue.empty());
    const Line line;
    EXPECT_EQ(line.kind, Line::ITEM);
    EXPECT_EQ(line.itemAmount, 0);
    const AnalyticsManager::Event event;
    EXPECT_EQ(event.kind, AnalyticsManager::Event::PLAIN);
    // A value of no known type sends nothing.
    Value odd = Value::Integer(5);
    odd.type = 9;
    AnalyticsManager::getInstance()->sendEvent("odd", {{"odd", odd}});
    // The event still goes out and only the parameter is missing; if nothing had been sent, at(0)
    // would throw.
    EXPECT_EQ(events().at(0).parameter("odd"), nullptr);
}

TEST(AnalyticsManager, StartsTheServiceWithTheSettings) {
    // Both settings have to be in place before start(), which passes them on to the service.
    engine::Settings::getInstance()->set(AnalyticsManager::kEnvironmentKey, "12345");
    engine::Settings::getInstance()->set(AnalyticsManager::kCollectUrl, "https://collect.example/collect/api");
    AnalyticsManager::getInstance()->start();
    EXPECT_EQ(testsupport::javaSide().journal().described().back(),
              "ddna_start(12345, https://collect.example/collect/api, )");
}

TEST(AnalyticsManager, EventsCarryTheirTypedParameters) {
    AnalyticsManager::getInstance()->sendEvent("shopOpened", {{"count", Value::Integer(3)},
                                                              {"ratio", Value::Float(0.5f)},
                                                              {"first", Value::Boolean(true)},
                                                              {"screen", Value::String("principal")}});
    const auto sent = events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "shopOpened");
    // std::get throws when the variant holds another type, so each of these lines checks the type
    // along with the value.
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
    // Step names are case-sensitive, and 0 is the number of a name that isn't a step.
    EXPECT_EQ(analytics->getFtueStepNumber("install"), 0);

    analytics->sendFtueEvent("Install");
    analytics->sendFtueEvent("Install");
    analytics->sendFtueEvent("Not_A_Step");
    testsupport::restartProcess();
    AnalyticsManager::getInstance()->sendFtueEvent("Install");
    // The host's events from before the restart are gone, so an empty list here means that the
    // send after it found the step already stored as sent.
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(AnalyticsManager::getInstance()->isFtueEventSent("Not_A_Step"));
    // Reads the stored flag directly: an unknown name must not be marked in storage either, not
    // just be reported as unsent.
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

TEST(AnalyticsManager, EraseForgetsTheStepsAndTheFirstSession) {
    AnalyticsManager::getInstance()->sendFtueEvent("Install");
    AnalyticsManager::getInstance()->firstSessionEnded();
    // The new process has to take both flags from storage, so erase() meets them as a later launch
    // would.
    testsupport::restartProcess();
    AnalyticsManager::getInstance()->erase();
    // The two flags differ right after erase(): the step counts as unsent at once, while the first
    // session stays ended in memory until the restart below.
    EXPECT_FALSE(AnalyticsManager::getInstance()->isCommonFirstSession())
        << "memory keeps its flags until the next launch";
    EXPECT_FALSE(AnalyticsManager::getInstance()->isFtueEventSent("Install"));
    testsupport::restartProcess();
    AnalyticsManager::getInstance()->sendFtueEvent("Install");
    const auto sent = testsupport::analyticsEvents("ftueLandmark");
    // The Install sent at the start of the test isn't among these, because the restarts cleared
    // the host's events; the one found was sent after the erase.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<int>(sent[0].parameter("ftueStepNumber")->value), 1);
    EXPECT_TRUE(std::get<bool>(sent[0].parameter("commonFirstSession")->value));
}

TEST(AnalyticsManager, FirstSessionParameterFollowsTheLaunch) {
    AnalyticsManager::getInstance()->sendEvent("a", {});
    AnalyticsManager::getInstance()->firstSessionEnded();
    AnalyticsManager::getInstance()->sendEvent("b", {});
    // The parameter holds the value at the moment of sending, so "a" stays true although the
    // session ended later. Both events are read before the restart, which clears them.
    EXPECT_TRUE(std::get<bool>(testsupport::analyticsEvents("a").at(0).parameter("commonFirstSession")->value));
    EXPECT_FALSE(std::get<bool>(testsupport::analyticsEvents("b").at(0).parameter("commonFirstSession")->value));
    testsupport::restartProcess();
    AnalyticsManager::getInstance()->sendEvent("c", {});
    EXPECT_FALSE(std::get<bool>(testsupport::analyticsEvents("c").at(0).parameter("commonFirstSession")->value));
}

TEST(AnalyticsManager, FirstSessionHoldsForTheFirstLaunchUntilItEnds) {
    EXPECT_TRUE(AnalyticsManager::getInstance()->isCommonFirstSession());
    AnalyticsManager::getInstance()->firstSessionEnded();
    EXPECT_FALSE(AnalyticsManager::getInstance()->isCommonFirstSession());
    // The answer stays false in a new process, so it can't come from memory alone.
    testsupport::restartProcess();
    EXPECT_FALSE(AnalyticsManager::getInstance()->isCommonFirstSession());
}

TEST(AnalyticsManager, ContextSwitchesTheBackgroundUpload) {
    AnalyticsManager* analytics = AnalyticsManager::getInstance();
    analytics->contextHasChanged(AnalyticsManager::IN_RUN);
    EXPECT_FALSE(testsupport::javaSide().backgroundUpload());
    analytics->contextHasChanged(AnalyticsManager::OUTSIDE_RUN);
    EXPECT_TRUE(testsupport::javaSide().backgroundUpload());
    // Counted just before the unknown context, so the check below shows that 5 makes no call at
    // all. Looking only at the upload state would miss a call that sets the same value again.
    const size_t calls = testsupport::javaSide().journal().count("ddna_set_background_event_upload");
    analytics->contextHasChanged(5);
    EXPECT_EQ(testsupport::javaSide().journal().count("ddna_set_background_event_upload"), calls);
}
