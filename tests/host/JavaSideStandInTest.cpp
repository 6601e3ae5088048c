#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Settings.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "host/JavaSideStandIn.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"
#include "platform/PlatformSettings.h"
#include "tests/support/TestEnvironment.h"

using host::AdScript;
using host::JavaSideStandIn;
using morvane::Bridge;
using morvane::NativeCallbacks;

namespace {

using testsupport::stepFrames;

// call takes the bridge as its argument, so the table can be built without one. journaled is the
// exact text, arguments included, that the call must add to the journal.
struct OperationCase {
    std::function<void(Bridge*)> call;
    std::string journaled;
};

// Every operation the bridge forwards, in slot order, with the journal line it must leave.
const std::vector<OperationCase>& forwardedOperations() {
    // Floats are journaled in short form, so 0.99f must read 0.99, and strings stand without
    // quotes. A new forwarded operation needs a row here and a higher count in the test that walks
    // this table.
    static const std::vector<OperationCase> cases = {
        {[](Bridge* b) { b->set_multitouch_enabled(true); }, "set_multitouch_enabled(true)"},
        {[](Bridge* b) { b->ddna_start("123", "https://c/collect/api", "https://e"); },
         "ddna_start(123, https://c/collect/api, https://e)"},
        {[](Bridge* b) { b->ddna_create_event("levelUp"); }, "ddna_create_event(levelUp)"},
        {[](Bridge* b) { b->ddna_add_int_param("userLevel", -4); }, "ddna_add_int_param(userLevel, -4)"},
        {[](Bridge* b) { b->ddna_add_float_param("time", 1.5f); }, "ddna_add_float_param(time, 1.5)"},
        {[](Bridge* b) { b->ddna_add_boolean_param("first", false); }, "ddna_add_boolean_param(first, false)"},
        {[](Bridge* b) { b->ddna_add_string_param("screen", "tienda"); }, "ddna_add_string_param(screen, tienda)"},
        {[](Bridge* b) { b->ddna_create_complex_object(); }, "ddna_create_complex_object()"},
        {[](Bridge* b) { b->ddna_add_complex_object("reward"); }, "ddna_add_complex_object(reward)"},
        {[](Bridge* b) { b->ddna_create_product(); }, "ddna_create_product()"},
        {[](Bridge* b) { b->ddna_add_item("cardRoll", "ABSTRACT", 1); }, "ddna_add_item(cardRoll, ABSTRACT, 1)"},
        {[](Bridge* b) { b->ddna_add_virtual_currency("COIN", "GRIND", 250); },
         "ddna_add_virtual_currency(COIN, GRIND, 250)"},
        {[](Bridge* b) { b->ddna_set_real_currency("EUR", 0.99f); }, "ddna_set_real_currency(EUR, 0.99)"},
        {[](Bridge* b) { b->ddna_add_product("productsReceived"); }, "ddna_add_product(productsReceived)"},
        {[](Bridge* b) { b->ddna_record_event(); }, "ddna_record_event()"},
        {[](Bridge* b) { b->ddna_upload(); }, "ddna_upload()"},
        {[](Bridge* b) { b->ddna_is_background_event_upload(); }, "ddna_is_background_event_upload()"},
        {[](Bridge* b) { b->ddna_set_background_event_upload(false); }, "ddna_set_background_event_upload(false)"},
        {[](Bridge* b) { b->ddna_get_user_id(); }, "ddna_get_user_id()"},
        {[](Bridge* b) { b->ddna_request_test_ab_user(); }, "ddna_request_test_ab_user()"},
        {[](Bridge* b) { b->generate_uuid(); }, "generate_uuid()"},
        {[](Bridge* b) { b->get_build_version(); }, "get_build_version()"},
        {[](Bridge* b) { b->get_device_name(); }, "get_device_name()"},
        {[](Bridge* b) { b->get_country_code_by_locale(); }, "get_country_code_by_locale()"},
        {[](Bridge* b) { b->native_got_country_by_ip("FR"); }, "native_got_country_by_ip(FR)"},
        {[](Bridge* b) { b->localnotifications_ask_permissions(); }, "localnotifications_ask_permissions()"},
        {[](Bridge* b) { b->localnotifications_schedule(86400, "Come back!", "sfx_notification.ogg"); },
         "localnotifications_schedule(86400, Come back!, sfx_notification.ogg)"},
        {[](Bridge* b) { b->localnotifications_cancel_all(); }, "localnotifications_cancel_all()"},
        {[](Bridge* b) { b->af_start(); }, "af_start()"},
        {[](Bridge* b) { b->af_app_become_active(); }, "af_app_become_active()"},
        {[](Bridge* b) { b->af_create_event("af_finish_world_1"); }, "af_create_event(af_finish_world_1)"},
        {[](Bridge* b) { b->af_add_int_param("world", 1); }, "af_add_int_param(world, 1)"},
        {[](Bridge* b) { b->af_add_float_param("ratio", 0.25f); }, "af_add_float_param(ratio, 0.25)"},
        {[](Bridge* b) { b->af_add_boolean_param("boss", true); }, "af_add_boolean_param(boss, true)"},
        {[](Bridge* b) { b->af_add_string_param("hero", "senji"); }, "af_add_string_param(hero, senji)"},
        {[](Bridge* b) { b->af_track_event(); }, "af_track_event()"},
        {[](Bridge* b) { b->admob_gdpr(); }, "admob_gdpr()"},
        {[](Bridge* b) { b->admob_enable_cache(); }, "admob_enable_cache()"},
        {[](Bridge* b) { b->admob_init(); }, "admob_init()"},
        {[](Bridge* b) { b->admob_cache_interstitial(); }, "admob_cache_interstitial()"},
        {[](Bridge* b) { b->admob_cache_video("chest", "videoreward"); }, "admob_cache_video(chest, videoreward)"},
        {[](Bridge* b) { b->admob_is_ad_ready("resurrect", "videoreward"); },
         "admob_is_ad_ready(resurrect, videoreward)"},
        {[](Bridge* b) { b->admob_show("splash", "interstitial"); }, "admob_show(splash, interstitial)"},
    };
    return cases;
}

// Start-up does nothing and reports success; the object is there to collect the URLs opened
// through it, which the test reads back with getOpenedURLs.
class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

}  // namespace

TEST(JavaSideStandIn, EveryForwardedOperationIsJournaledWithItsArguments) {
    JavaSideStandIn& side = testsupport::javaSide();
    Bridge* bridge = Bridge::getInstance();
    // The loop alone would pass with any number of rows, so a row lost from the table shows up
    // here.
    ASSERT_EQ(forwardedOperations().size(), 43u);
    for (const OperationCase& c : forwardedOperations()) {
        const size_t before = side.journal().size();
        c.call(bridge);
        // Comparing with the size before the call catches an operation journaled twice as well as
        // one not journaled at all. It must be an ASSERT, since back() on an empty list is
        // undefined.
        ASSERT_EQ(side.journal().size(), before + 1) << c.journaled;
        EXPECT_EQ(side.journal().described().back(), c.journaled);
    }
}

TEST(JavaSideStandIn, NativelyAnsweredOperationsNeverReachTheHost) {
    RecordingApplication application;
    // native_rate puts this package name into the store address it opens, so it has to be set
    // before the call.
    engine::Settings::getInstance()->set(morvane::PlatformSettings::kStorePackageId, "com.example.skyreave");
    EXPECT_FALSE(Bridge::getInstance()->is_iphone_x());
    Bridge::getInstance()->native_rate();
    EXPECT_EQ(testsupport::javaSide().journal().size(), 0u);
    EXPECT_EQ(application.getOpenedURLs(), (std::vector<std::string>{"market://details?id=com.example.skyreave"}));
}

TEST(JavaSideStandIn, DeviceFactsComeFromItsSettings) {
    JavaSideStandIn& side = testsupport::javaSide();
    // Changes a copy of the current settings and hands the whole back, so fields not named here
    // keep their values.
    host::JavaSideSettings settings = side.settings();
    settings.buildVersion = "1.3.10";
    settings.deviceName = "bench";
    settings.userId = "user-7";
    settings.countryByLocale = "ES";
    side.setSettings(settings);
    Bridge* bridge = Bridge::getInstance();
    EXPECT_EQ(bridge->get_build_version(), "1.3.10");
    EXPECT_EQ(bridge->get_device_name(), "bench");
    EXPECT_EQ(bridge->ddna_get_user_id(), "user-7");
    EXPECT_EQ(bridge->get_country_code_by_locale(), "ES");

    EXPECT_TRUE(bridge->ddna_is_background_event_upload());
    bridge->ddna_set_background_event_upload(false);
    EXPECT_FALSE(bridge->ddna_is_background_event_upload());
    bridge->set_multitouch_enabled(true);
    EXPECT_TRUE(side.multitouchEnabled());
    bridge->ddna_start("k", "c", "e");
    EXPECT_TRUE(side.analyticsStarted());
}

TEST(JavaSideStandIn, IdentifiersCountInTestsAreRandomOnADeviceAndRepeatWithASessionsSeed) {
    JavaSideStandIn& side = testsupport::javaSide();
    Bridge* bridge = Bridge::getInstance();
    // In the mode the tests start with, the last group is a plain counter, which makes identifiers
    // predictable.
    EXPECT_EQ(bridge->generate_uuid(), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(bridge->generate_uuid(), "00000000-0000-4000-8000-000000000002");

    host::JavaSideSettings settings = side.settings();
    settings.uuidMode = host::JavaSideSettings::UuidMode::Random;
    side.setSettings(settings);
    // The third group starts with the version digit 4 and the fourth with 8, 9, a or b, which
    // carry the two fixed variant bits of a UUID.
    const std::regex version4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::string id = bridge->generate_uuid();
        EXPECT_TRUE(std::regex_match(id, version4)) << id;
        seen.insert(id);
    }
    // A set drops duplicates, so 20 entries from 20 draws mean that no identifier came twice.
    EXPECT_EQ(seen.size(), 20u);

    // Seeded: the same seed gives the same identifiers again, another seed others.
    auto seeded = [&](uint32_t seed) {
        settings.uuidMode = host::JavaSideSettings::UuidMode::Seeded;
        settings.uuidSeed = seed;
        // Handing the settings in restarts the sequence even when the seed is unchanged. Without
        // that, the second seeded(7) would go on with later identifiers and differ from first.
        side.setSettings(settings);
        std::vector<std::string> ids{bridge->generate_uuid(), bridge->generate_uuid()};
        for (const std::string& id : ids) EXPECT_TRUE(std::regex_match(id, version4)) << id;
        return ids;
    };
    const std::vector<std::string> first = seeded(7);
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(seeded(7), first);
    EXPECT_NE(seeded(8), first);
}

TEST(JavaSideStandIn, AnalyticsCallsAssembleIntoEvents) {
    Bridge* b = Bridge::getInstance();
    // A reward event: parameters, then a complex object holding a product list.
    b->ddna_create_event("levelEnd");
    b->ddna_add_int_param("userLevel", 3);
    b->ddna_add_string_param("commonScreen", "historia");
    // From here parameters belong to the complex object, not to the event: rewardName is missing
    // from the event's keys below and turns up in the object instead.
    b->ddna_create_complex_object();
    b->ddna_add_string_param("rewardName", "chest");
    b->ddna_create_product();
    b->ddna_add_virtual_currency("COIN", "GRIND", 120);
    b->ddna_add_item("cardRoll", "ABSTRACT", 1);
    // Lists and objects get their key when they are closed, innermost first. This list goes to the
    // object still open around it, which is why the event's own products stay empty.
    b->ddna_add_product("rewardProducts");
    b->ddna_add_complex_object("reward");
    b->ddna_record_event();
    // A transaction event with two product lists, one empty.
    b->ddna_create_event("customADSuccess");
    // No complex object is open now, so this list and the next go to the event itself.
    b->ddna_create_product();
    b->ddna_set_real_currency("EUR", 1.99f);
    b->ddna_add_product("productsReceived");
    b->ddna_create_product();
    b->ddna_add_product("productsSpent");
    b->ddna_record_event();

    const auto events = testsupport::javaSide().events();
    ASSERT_EQ(events.size(), 2u);
    const host::AssembledEvent& reward = events[0];
    EXPECT_EQ(reward.name, "levelEnd");
    EXPECT_EQ(reward.parameterKeys(), (std::vector<std::string>{"userLevel", "commonScreen"}));
    // std::get throws if the value was stored as another type, so this checks the type as well as
    // the number.
    EXPECT_EQ(std::get<int>(reward.parameter("userLevel")->value), 3);
    ASSERT_EQ(reward.complexObjects.size(), 1u);
    const host::ComplexObject& object = reward.complexObjects[0];
    EXPECT_EQ(object.key, "reward");
    ASSERT_EQ(object.parameters.size(), 1u);
    EXPECT_EQ(std::get<std::string>(object.parameters[0].value), "chest");
    ASSERT_EQ(object.products.size(), 1u);
    EXPECT_EQ(object.products[0].key, "rewardProducts");
    ASSERT_EQ(object.products[0].lines.size(), 2u);
    // Lines keep the order of the calls: the currency was added first, so it is at index 0 and the
    // card at 1.
    EXPECT_EQ(object.products[0].lines[0].kind, host::ProductLine::Kind::VirtualCurrency);
    EXPECT_EQ(object.products[0].lines[0].amount, 120);
    EXPECT_EQ(object.products[0].lines[1].name, "cardRoll");
    EXPECT_TRUE(reward.products.empty());

    const host::AssembledEvent& transaction = events[1];
    ASSERT_EQ(transaction.products.size(), 2u);
    EXPECT_EQ(transaction.products[0].key, "productsReceived");
    EXPECT_EQ(transaction.products[0].lines[0].kind, host::ProductLine::Kind::RealCurrency);
    EXPECT_FLOAT_EQ(transaction.products[0].lines[0].realAmount, 1.99f);
    EXPECT_EQ(transaction.products[1].key, "productsSpent");
    // A list closed without lines is kept under its key, not dropped.
    EXPECT_TRUE(transaction.products[1].lines.empty());
    EXPECT_TRUE(testsupport::javaSide().protocolErrors().empty());
}

TEST(JavaSideStandIn, OutOfProtocolCallsAreReported) {
    Bridge* b = Bridge::getInstance();
    struct Case {
        std::function<void()> calls;
        std::string error;
    };
    const std::vector<Case> cases = {
        {[b] { b->ddna_add_int_param("orphan", 1); }, "analytics: parameter 'orphan' with no open event"},
        {[b] {
             b->ddna_create_event("first");
             b->ddna_create_event("second");
             b->ddna_record_event();
         },
         "analytics: event 'second' opened inside event 'first', which is lost"},
        {[b] { b->ddna_record_event(); }, "analytics: event recorded with none open"},
        {[b] { b->ddna_add_item("x", "y", 1); }, "analytics: product line 'x' with no open product list"},
        {[b] { b->af_add_string_param("hero", "senji"); }, "attribution: parameter 'hero' with no open event"},
        {[b] { b->ddna_add_string_param("bad", std::string("\xC3\x28", 2)); },
         "ddna_add_string_param: argument 2 is not UTF-8"},
    };
    size_t seen = 0;
    for (const Case& c : cases) {
        c.calls();
        const auto errors = testsupport::javaSide().protocolErrors();
        // The error list grows across the rows. Asking for more than were seen before keeps a row
        // from passing on an earlier row's error.
        ASSERT_GT(errors.size(), seen) << c.error;
        EXPECT_EQ(errors.back(), c.error);
        seen = errors.size();
    }
}

TEST(JavaSideStandIn, AttributionCallsAssembleIntoTheirOwnEvents) {
    Bridge* b = Bridge::getInstance();
    b->af_create_event("af_finish_world_2");
    b->af_add_boolean_param("hard", true);
    b->af_track_event();
    // This event gets no parameters, to show that hard stays with the event it was added to.
    b->af_create_event("af_finish_world_3");
    b->af_track_event();
    const auto attributions = testsupport::javaSide().attributions();
    ASSERT_EQ(attributions.size(), 2u);
    EXPECT_EQ(attributions[0].name, "af_finish_world_2");
    EXPECT_TRUE(std::get<bool>(attributions[0].parameter("hard")->value));
    EXPECT_TRUE(attributions[1].parameters.empty());
    EXPECT_TRUE(testsupport::javaSide().events().empty());
}

TEST(JavaSideStandIn, CancelAllEmptiesTheScheduledNotifications) {
    Bridge* b = Bridge::getInstance();
    b->localnotifications_schedule(3600, "chest ready", "sfx_a.ogg");
    b->localnotifications_schedule(86400, "come back", "sfx_b.ogg");
    auto pending = testsupport::javaSide().notifications();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[1].delaySeconds, 86400);
    EXPECT_EQ(pending[1].text, "come back");
    EXPECT_EQ(pending[1].sound, "sfx_b.ogg");
    b->localnotifications_cancel_all();
    EXPECT_TRUE(testsupport::javaSide().notifications().empty());
    EXPECT_EQ(testsupport::javaSide().journal().count("localnotifications_cancel_all"), 1u);
}

TEST(JavaSideStandIn, AdAnswersFollowTheScriptOfTheirPlacement) {
    JavaSideStandIn& side = testsupport::javaSide();
    // The fields are two flags for ready and loaded, the end state, the frames from start to end,
    // and whether the placement stays silent. So chest answers no twice and, once shown, ends with
    // state 2 three frames after its start.
    side.scriptAd("chest", AdScript{false, false, 2, 3, false});
    side.scriptAd("gameover", AdScript{true, true, 0, 0, true});
    std::vector<std::string> answers;
    auto record = [&](const char* what) {
        // what is captured by value because it is a parameter of record and gone when the handler
        // runs; answers is captured by reference so that the handlers fill one list in order of
        // arrival.
        return [&answers, what](bool flag, const std::string& p, const std::string&) {
            answers.push_back(std::string(what) + (flag ? " yes " : " no ") + p);
        };
    };
    NativeCallbacks::setAdIsReadyHandler(record("ready"));
    NativeCallbacks::setAdFinishedLoadingHandler(record("loaded"));
    NativeCallbacks::setAdStartHandler(
        [&](const std::string& p, const std::string&) { answers.push_back("start " + p); });
    NativeCallbacks::setAdEndHandler([&](const std::string& p, const std::string&, int state) {
        answers.push_back("end " + p + " " + std::to_string(state));
    });

    Bridge* b = Bridge::getInstance();
    b->admob_is_ad_ready("chest", "videoreward");
    // resurrect has no script of its own, so the default one answers, with yes.
    b->admob_is_ad_ready("resurrect", "videoreward");
    b->admob_cache_video("chest", "videoreward");
    b->admob_show("chest", "videoreward");
    b->admob_show("gameover", "interstitial");
    EXPECT_TRUE(answers.empty()) << "never inside the call that asked";

    stepFrames(1);
    EXPECT_EQ(answers,
              (std::vector<std::string>{"ready no chest", "ready yes resurrect", "loaded no chest", "start chest"}));
    // The start came in step 1 and the end is due 3 steps later, in step 4, so these two steps
    // bring nothing.
    stepFrames(2);
    EXPECT_EQ(answers.size(), 4u);
    stepFrames(1);
    EXPECT_EQ(answers.back(), "end chest 2");
    stepFrames(60);
    EXPECT_EQ(answers.size(), 5u) << "a silent placement never answers";
}

TEST(JavaSideStandIn, HeldAnswersWaitForTheTest) {
    JavaSideStandIn& side = testsupport::javaSide();
    // Held answers stay in the queue until the test asks for them, so the 30 frames in the script
    // below have no effect, even after 100 steps.
    side.answers().setDelivery(host::AnswerQueue::Delivery::Held);
    side.setDefaultAdScript(AdScript{true, true, 1, 30, false});
    std::vector<std::string> answers;
    NativeCallbacks::setAdStartHandler(
        [&](const std::string& p, const std::string&) { answers.push_back("start " + p); });
    NativeCallbacks::setAdEndHandler([&](const std::string& p, const std::string&, int state) {
        answers.push_back("end " + p + " " + std::to_string(state));
    });
    Bridge::getInstance()->admob_show("retryLevel", "videoreward");
    stepFrames(100);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(side.answers().pendingLabels(), (std::vector<std::string>{"javaAdMobDidAdStart", "javaAdMobDidAdEnd"}));
    // deliverNext hands out one answer, the start before the end, and returns whether there was
    // one; deliverAll returns how many it delivered.
    EXPECT_TRUE(side.answers().deliverNext());
    EXPECT_EQ(answers, (std::vector<std::string>{"start retryLevel"}));
    EXPECT_EQ(side.answers().deliverAll(), 1u);
    EXPECT_EQ(answers.back(), "end retryLevel 1");
    EXPECT_FALSE(side.answers().deliverNext());
}

TEST(JavaSideStandIn, AbAnswerIsNoneJsonOrAnyText) {
    JavaSideStandIn& side = testsupport::javaSide();
    std::vector<std::string> answers;
    NativeCallbacks::setUserAnswerHandler([&](const std::string& json) { answers.push_back(json); });
    Bridge* b = Bridge::getInstance();

    // Before an answer is set up the request is met with silence, not with an empty answer.
    b->ddna_request_test_ab_user();
    stepFrames(3);
    EXPECT_TRUE(answers.empty());

    // The answer is settled when the request is made, not when it is delivered: three requests go
    // out under three setups before a frame is stepped, and two answers still arrive although the
    // last setup is for none.
    side.answerAbWith("{\"parameters\":{\"commonABTesting\":2}}");
    b->ddna_request_test_ab_user();
    side.answerAbMalformed();
    b->ddna_request_test_ab_user();
    side.noAbAnswer();
    b->ddna_request_test_ab_user();
    stepFrames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"{\"parameters\":{\"commonABTesting\":2}}",
                                                 "{\"parameters\": {\"commonABTesting\""}));
}

TEST(JavaSideStandIn, CountryRequestReachesTheGameAndItsAnswerIsKept) {
    JavaSideStandIn& side = testsupport::javaSide();
    int requests = 0;
    NativeCallbacks::setCountryRequestHandler([&] {
        ++requests;
        // The reply is a call back into the bridge from inside the handler, so request and answer
        // fall in the same step.
        Bridge::getInstance()->native_got_country_by_ip("FR");
    });
    side.requestCountry(2);
    // A delay of 2 means two steps without the request and its arrival in the third.
    stepFrames(2);
    EXPECT_EQ(requests, 0);
    stepFrames(1);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(side.lastCountry(), "FR");
    EXPECT_EQ(side.countryAnswers(), 1);
}

// The ad steps as the ad service takes them: load, then pause and show on the host's side; at the
// end resume on the host's side and post the outcome to the main thread.
TEST(JavaSideStandIn, AdFlowRunsThroughThePausedMainLoop) {
    JavaSideStandIn& side = testsupport::javaSide();
    side.scriptAd("chest", AdScript{true, true, 0, 10, false});
    auto* director = engine::Director::getInstance();
    std::vector<int> outcomes;
    NativeCallbacks::setAdFinishedLoadingHandler([&](bool loaded, const std::string& p, const std::string& u) {
        if (!loaded) return;
        // The loop is paused before the show, so no game frame runs between load and ad. A failed
        // load has returned by now and leaves the loop running.
        director->pauseMainLoop();
        Bridge::getInstance()->admob_show(p, u);
    });
    NativeCallbacks::setAdStartHandler([](const std::string&, const std::string&) {});
    NativeCallbacks::setAdEndHandler([&](const std::string&, const std::string&, int state) {
        director->resumeMainLoop();
        // The posted function runs in a frame of the main loop, which the line above has set going
        // again. state is captured by value because the parameter is gone by then.
        director->post([&outcomes, state] { outcomes.push_back(state); });
    });

    Bridge::getInstance()->admob_cache_video("chest", "videoreward");
    stepFrames(1);
    EXPECT_TRUE(director->isMainLoopPaused());
    const uint64_t framesAtPause = director->getTotalFrames();
    stepFrames(10);
    EXPECT_TRUE(director->isMainLoopPaused());
    EXPECT_EQ(director->getTotalFrames(), framesAtPause) << "no frame runs while the ad covers the game";
    EXPECT_TRUE(outcomes.empty());
    // In step 12 the end resumes the loop, and the posted outcome still runs within the same step.
    stepFrames(1);
    EXPECT_FALSE(director->isMainLoopPaused());
    EXPECT_EQ(outcomes, (std::vector<int>{0})) << "the outcome runs in the first frame after the resume";
    EXPECT_EQ(side.journal().described(),
              (std::vector<std::string>{"admob_cache_video(chest, videoreward)", "admob_show(chest, videoreward)"}));
}
