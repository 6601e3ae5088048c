/*
 * Follows an ad from showAd() to the caller's callback, with a scripted host playing the ad side.
 * A rewarded video first asks the host to load it, with input blocked and an overlay over the
 * scene, then pauses the main loop while it is shown; an interstitial goes straight to the pause.
 * The end of the ad resumes the game, gives the input block back, sends an analytics event and
 * calls the callback. AdManager holds one outcome callback and one readiness callback at a time,
 * not one per placement, and several tests pin down what follows from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "host/JavaSideStandIn.h"
#include "platform/AdManager.h"
#include "platform/NativeCallbacks.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/TestEnvironment.h"
#include "ui/Spinner.h"

using host::AdScript;
using morvane::AdManager;
using morvane::NavigationManager;

namespace {

// A running scene to cover, and the outcomes of the ads shown.
class AdFlow : public ::testing::Test {
protected:
    void SetUp() override {
        director()->runWithScene(engine::Scene::create());
        testsupport::stepFrames(1);
        // Later checks are relative to this count, so they hold whatever blocks exist when the
        // test begins. Each ad has to give back the block it took.
        inputBlocksBefore = navigation()->inputBlockCount;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static NavigationManager* navigation() { return NavigationManager::getInstance(); }
    static host::JavaSideStandIn& side() { return testsupport::javaSide(); }
    static AdManager* ads() { return AdManager::getInstance(); }
    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }
    // The bundled sheets, sounds and fonts.
    static void useBundledResources() {
        // The root has to be known before the search paths are loaded from it.
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourceRoot());
        morvane::ResourcesManager::loadSearchPaths(true);
    }

    AdManager::Callback recordOutcome() {
        // The callback writes into the fixture, so it may run as long as the test object lives.
        // The vector keeps order and repeats, which lets a test catch a callback that is called
        // twice.
        return [this](AdManager::AdState state) { outcomes.push_back(state); };
    }
    void show(const std::string& placement, const AdScript& script) {
        // The script must be set first, because showAd() contacts the host within the call.
        side().scriptAd(placement, script);
        ads()->showAd(placement, recordOutcome());
    }
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& event : side().events()) names.push_back(event.name);
        return names;
    }
    static int audioCalls(const std::string& call) {
        const auto& journal = engine::AudioEngine::getInstance()->getJournal();
        // Counts whole entries that equal the text, over everything the audio engine has journaled
        // so far.
        return static_cast<int>(std::count(journal.begin(), journal.end(), call));
    }

    std::vector<AdManager::AdState> outcomes;
    int inputBlocksBefore = 0;
};

// The end state is an int and not an AdState, so that a test can send codes the host might use
// beyond the known ones, such as -4.
AdScript script(int endState, int showFrames = 3, bool loaded = true) {
    AdScript made;
    made.loaded = loaded;
    made.endState = endState;
    made.showFrames = showFrames;
    return made;
}

// Story level 2-3, a survival mission, chosen to be played.
void loadChosenLevel(morvane::LevelLoader::Info::Mode mode, const char* world, const char* level) {
    engine::ValueMap root = testsupport::catalogueRoot({{"PRIMARY_MODE", "2", "3"}, {"SECONDARY_MODE", "4", "1"}});
    engine::ValueVector levels = root["levels"].asValueVector();
    // asValueMap() is copied here, and so is the vector above. The changed level therefore has to
    // be put back into the vector, and the vector into the root, or the catalogue would load
    // without the survival mission.
    engine::ValueMap survival = levels[0].asValueMap();
    survival["mission_type"] = "SURVIVE";
    levels[0] = survival;
    root["levels"] = levels;
    morvane::LevelLoader::getInstance()->loadLevels(root);
    morvane::WorldState::getInstance()->load();
    NavigationManager::getInstance()->setLevel(mode, world, level);
}

}  // namespace

// Three placements use the interstitial unit; the others, including a name nobody defined, fall
// back to the rewarded video.
TEST(AdManager, PlacementsAndTheirUnits) {
    const std::pair<std::string, const char*> placements[] = {
        {AdManager::getRetryPlacementId(), "retryLevel"},
        {AdManager::getRetryTournamentPlacementId(), "retryTournament"},
        {AdManager::getTurnCardPlacementId(), "flipAnotherCard"},
        {AdManager::getTurnSecondCardPlacementId(), "flipAnotherCard_2"},
        {AdManager::getRevivePlacementId(), "resurrect"},
        {AdManager::getIdlePrizePlacementId(), "duplicatecoins"},
        {AdManager::getChestPlacementId(), "chest"},
        {AdManager::getRerollPlacementId(), "storeRefresh"},
        {AdManager::getSplashPlacementId(), "splash"},
        {AdManager::getGameOverPlacementId(), "gameover"},
        {AdManager::getMenuSkippablePlacementId(), "menuskippable"},
    };
    for (const auto& [placement, name] : placements) {
        EXPECT_EQ(placement, name);
        const bool interstitial = placement == "splash" || placement == "gameover" || placement == "menuskippable";
        EXPECT_EQ(AdManager::unitForPlacement(placement), interstitial ? "interstitial" : "videoreward") << name;
    }
    EXPECT_EQ(AdManager::unitForPlacement("somewhereElse"), "videoreward");
    EXPECT_EQ(AdManager::getAdMobVideoRewardId(), "videoreward");
    EXPECT_EQ(AdManager::getAdMobInterstitialId(), "interstitial");
    EXPECT_EQ(AdManager::successVideosKey(), "VIDEOMANAGER_SUCCESS_VIDEOS");
}

TEST(AdManager, StartsTheAdLayer) {
    AdManager* ads = AdManager::getInstance();
    ads->init();
    // The placement given here does not reach the host: the journaled call has no arguments. The
    // order matters as well, with consent handled before the ad layer is started.
    ads->cacheInterstitial(AdManager::getGameOverPlacementId());
    EXPECT_EQ(testsupport::javaSide().journal().described(),
              (std::vector<std::string>{"admob_gdpr()", "admob_init()", "admob_cache_interstitial()"}));
}

// Timeline for a video shown for 10 frames: the first step brings the loaded answer and the pause,
// the next 10 pass under the ad, and one more resumes the game and delivers the outcome.
TEST_F(AdFlow, RewardedVideoPausesTheGameAndRewardsOnceAfterTheResume) {
    // Set before the ad is shown, as the event reports it in customADScreen.
    navigation()->screen = "tienda";
    show("chest", script(0, 10));
    EXPECT_EQ(side().journal().described().back(), "admob_cache_video(chest, videoreward)");
    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore + 1) << "input is off while the video loads";

    testsupport::stepFrames(1);
    EXPECT_TRUE(director()->isMainLoopPaused());
    EXPECT_EQ(side().journal().described().back(), "admob_show(chest, videoreward)");
    EXPECT_EQ(ads()->getOverlay(), nullptr);
    EXPECT_TRUE(navigation()->isSeeingVideo);
    EXPECT_EQ(audioCalls("pauseAll"), 1);
    // stepFrames() keeps the host going during the pause while the director's own frame count
    // stands still, so this number separates the two.
    const uint64_t framesAtPause = director()->getTotalFrames();

    testsupport::stepFrames(10);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(director()->getTotalFrames(), framesAtPause) << "no frame runs while the ad covers the game";
    testsupport::stepFrames(1);
    EXPECT_FALSE(director()->isMainLoopPaused());
    EXPECT_EQ(outcomes, (std::vector<AdManager::AdState>{AdManager::WATCHED}));
    // Extra frames after the outcome, to catch a second call of the callback.
    testsupport::stepFrames(5);
    EXPECT_EQ(outcomes.size(), 1u);

    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore);
    EXPECT_EQ(audioCalls("resumeAll"), 1);
    EXPECT_TRUE(navigation()->isSeeingVideo) << "cleared by the return to the foreground";
    EXPECT_EQ(AdManager::getTotalSuccessVideos(), 1);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"customADRequest", "customADServed", "customADSuccess"}));
    const host::AssembledEvent success = side().events().back();
    EXPECT_EQ(testsupport::textParameter(success, "transactionName"), "chest");
    EXPECT_EQ(testsupport::textParameter(success, "transactionType"), "REWARD");
    EXPECT_EQ(testsupport::textParameter(success, "customADName"), "chest");
    EXPECT_EQ(testsupport::textParameter(success, "customADScreen"), "tienda");
    EXPECT_EQ(testsupport::textParameter(success, "customADType"), "VIDEO_REWARD");
    EXPECT_EQ(success.parameter("missionName"), nullptr);
    // Both product lists are sent even when one has nothing in it: an ad costs the player nothing,
    // so productsSpent is present without lines.
    ASSERT_EQ(success.products.size(), 2u);
    EXPECT_EQ(success.products[0].key, "productsReceived");
    ASSERT_EQ(success.products[0].lines.size(), 1u);
    EXPECT_EQ(success.products[0].lines[0].name, "VideoCofre_0");
    EXPECT_EQ(success.products[0].lines[0].type, "ABSTRACT");
    EXPECT_EQ(success.products[0].lines[0].amount, 1);
    EXPECT_EQ(success.products[1].key, "productsSpent");
    EXPECT_TRUE(success.products[1].lines.empty());
    EXPECT_TRUE(side().protocolErrors().empty());
}

TEST_F(AdFlow, OverlayCoversTheSceneWhileTheVideoLoads) {
    useBundledResources();
    testsupport::LogCapture log;
    // Held answers stay queued until the test releases them. Delivered normally, the loaded answer
    // arrives within one frame and the overlay is gone before it can be looked at.
    side().answers().setDelivery(host::AnswerQueue::Delivery::Held);
    show("resurrect", script(0));
    testsupport::stepFrames(1);
    // The RefPtr keeps the overlay alive after AdManager lets go of it, so that its missing parent
    // can be checked further down.
    const engine::RefPtr<engine::Node> overlay = ads()->getOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->getParent(), director()->getRunningScene());
    // The highest possible order puts the overlay above the scene's other children.
    EXPECT_EQ(overlay->getLocalZOrder(), INT_MAX);
    auto* layer = dynamic_cast<engine::LayerColor*>(overlay.get());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getDisplayedColor4B(), engine::Color4B(0, 0, 0, 150));
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
    EXPECT_FALSE(director()->isMainLoopPaused());

    // The spinner turns in the middle, its leaves from the logos sheet loaded for the wait.
    ASSERT_EQ(overlay->getChildren().size(), 1u);
    auto* spinner = dynamic_cast<morvane::Spinner*>(overlay->getChildren().at(0));
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(),
              engine::Vec2(layer->getContentSize().width * 0.5f, layer->getContentSize().height * 0.5f));
    EXPECT_NE(frames()->findSpriteFrame(morvane::Spinner::LEAF_FRAME), nullptr);
    // The main loop still runs during loading, which is what lets the spinner animate; once the ad
    // is shown nothing moves.
    testsupport::stepFrames(30);
    EXPECT_FALSE(spinner->getChildren().empty()) << "leaves appear while the video loads";

    side().answers().deliverNext();  // loading finished
    testsupport::stepFrames(1);
    EXPECT_EQ(ads()->getOverlay(), nullptr);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(frames()->findSpriteFrame(morvane::Spinner::LEAF_FRAME), nullptr) << "the sheet is let go";
    EXPECT_TRUE(director()->isMainLoopPaused());
    // Releases the rest of the queue, here the end of the ad, which resumes the game on the next
    // frame.
    side().answers().deliverAll();
    testsupport::stepFrames(1);
    EXPECT_EQ(outcomes, (std::vector<AdManager::AdState>{AdManager::WATCHED}));
    EXPECT_EQ(log.count("not found") + log.count("no sprite frame"), 0u);
}

// A failed load undoes the waiting state: the overlay goes and input returns. The caller's
// callback is not called, so code that waits for an outcome hears nothing in this case. The events
// go from request to fail, with no served event between them.
TEST_F(AdFlow, VideoThatCannotBeLoadedReportsAFailAndNoOutcome) {
    show("storeRefresh", script(0, 3, false));
    testsupport::stepFrames(10);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(director()->isMainLoopPaused());
    EXPECT_EQ(ads()->getOverlay(), nullptr);
    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore);
    EXPECT_EQ(side().journal().count("admob_show"), 0u);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"customADRequest", "customADFail"}));
    EXPECT_EQ(AdManager::getTotalSuccessVideos(), 0);
}

// Host codes 1 and 2 mean interrupted and failed; the other codes tried, 3 and -4 among them, end
// as watched and count as a success. A failed ad also clears isSeeingVideo at once, while the
// other ends leave it set.
TEST_F(AdFlow, EndStatesOfAShownVideo) {
    const struct {
        int hostState;
        AdManager::AdState outcome;
        const char* event;
        int videos;
        bool stillSeeingVideo;
    } cases[] = {
        {0, AdManager::WATCHED, "customADSuccess", 1, true},  {1, AdManager::INTERRUPTED, "customADInterrupt", 0, true},
        {2, AdManager::FAILED, "customADFail", 0, false},     {3, AdManager::WATCHED, "customADSuccess", 1, true},
        {-4, AdManager::WATCHED, "customADSuccess", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostState);
        // The number of successful videos is stored and would add up from case to case, so it
        // starts from nothing each time.
        morvane::DataManager::getInstance()->deleteValueForKey(AdManager::successVideosKey());
        outcomes.clear();
        show("duplicatecoins", script(c.hostState, 2));
        // With 2 frames of showing, the outcome is due on the fourth step, so six leave some room.
        testsupport::stepFrames(6);
        EXPECT_EQ(outcomes, (std::vector<AdManager::AdState>{c.outcome}));
        EXPECT_EQ(side().events().back().name, c.event);
        EXPECT_EQ(AdManager::getTotalSuccessVideos(), c.videos);
        EXPECT_EQ(navigation()->isSeeingVideo, c.stillSeeingVideo);
        EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore);
        EXPECT_FALSE(director()->isMainLoopPaused());
        // Nothing returns to the foreground in this test, so the flag is cleared by hand;
        // otherwise one case would pass its true on to the next.
        navigation()->setIsSeeingVideo(false);
    }
}

TEST_F(AdFlow, InterstitialIsShownAtOnceAndIsNoRewardedVideo) {
    show("splash", script(0, 2));
    // Paused before any frame is stepped: there is no load to wait for, and therefore no overlay
    // either.
    EXPECT_TRUE(director()->isMainLoopPaused());
    EXPECT_EQ(side().journal().count("admob_cache_video"), 0u);
    EXPECT_EQ(side().journal().described().back(), "admob_show(splash, interstitial)");
    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore + 1);
    testsupport::stepFrames(1);
    EXPECT_EQ(ads()->getOverlay(), nullptr);
    testsupport::stepFrames(3);
    EXPECT_EQ(outcomes, (std::vector<AdManager::AdState>{AdManager::WATCHED}));
    // A watched interstitial sends the success event but earns nothing: the video count stays at 0
    // and the list of received products has no line.
    EXPECT_EQ(AdManager::getTotalSuccessVideos(), 0);
    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore);
    const host::AssembledEvent success = side().events().back();
    EXPECT_EQ(success.name, "customADSuccess");
    EXPECT_EQ(testsupport::textParameter(success, "customADType"), "IMAGE_INTERSTITIAL");
    ASSERT_EQ(success.products.size(), 2u);
    EXPECT_TRUE(success.products[0].lines.empty());
}

// The second showAd() replaces the held callback. The chest ad ends first, as watched, and that
// result goes to the storeRefresh caller; when storeRefresh itself ends as interrupted, no
// callback is left to hear it. The input blocks of both ads are still given back.
TEST_F(AdFlow, SecondShowDropsTheFirstCallbackAndTheNextEndReachesTheHeldOne) {
    std::vector<int> first;
    side().scriptAd("chest", script(0, 2));
    side().scriptAd("storeRefresh", script(1, 4));
    ads()->showAd("chest", [&first](AdManager::AdState state) { first.push_back(state); });
    ads()->showAd("storeRefresh", recordOutcome());
    testsupport::stepFrames(10);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(outcomes, (std::vector<AdManager::AdState>{AdManager::WATCHED}))
        << "the one held callback hears the first end, and once";
    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore);
    EXPECT_FALSE(director()->isMainLoopPaused());
}

TEST_F(AdFlow, AnEndNamingAnotherPlacementStillAnswersTheWaitingCaller) {
    AdScript silent;
    // A silent host sends no answers, so the end of this ad can be delivered by hand below.
    silent.silent = true;
    show("gameover", silent);
    ASSERT_TRUE(director()->isMainLoopPaused());
    // The end names a placement that was not shown. It is not matched against the waiting one, so
    // the game resumes and the caller is answered with the state given here.
    morvane::javaAdMobDidAdEnd("menuskippable", "interstitial", AdManager::INTERRUPTED);
    testsupport::stepFrames(2);
    EXPECT_EQ(outcomes, (std::vector<AdManager::AdState>{AdManager::INTERRUPTED}));
    EXPECT_FALSE(director()->isMainLoopPaused());
    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore);
}

// The held callback has to be taken out before it is called. If it were cleared afterwards, the
// clearing would wipe out the one that showAd() stores from inside the call, and the second
// outcome would be lost.
TEST_F(AdFlow, ACallbackThatShowsTheNextAdKeepsTheNextCallback) {
    side().scriptAd("chest", script(0, 2));
    side().scriptAd("storeRefresh", script(1, 2));
    ads()->showAd("chest", [this](AdManager::AdState state) {
        outcomes.push_back(state);
        ads()->showAd("storeRefresh", recordOutcome());
    });
    testsupport::stepFrames(20);
    EXPECT_EQ(outcomes, (std::vector<AdManager::AdState>{AdManager::WATCHED, AdManager::INTERRUPTED}));
    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore);
    EXPECT_FALSE(director()->isMainLoopPaused());
}

TEST_F(AdFlow, OneReadinessCallbackIsHeldAndTheNextAnswerGoesToIt) {
    // The script is built by a lambda called on the spot. The chest placement answers "not ready",
    // while flipAnotherCard keeps the default, so the two answers can be told apart.
    side().scriptAd("chest", [] {
        AdScript notReady;
        notReady.ready = false;
        return notReady;
    }());
    std::vector<std::string> answers;
    auto answer = [&answers](const char* who) {
        // The name is captured by value and the list by reference, so each callback stays labelled
        // when it runs frames later.
        return [&answers, who](bool ready) { answers.push_back(std::string(who) + (ready ? " ready" : " not ready")); };
    };
    ads()->isAdReady("flipAnotherCard", answer("card, dropped"));
    ads()->isAdReady("chest", answer("belt"));
    EXPECT_EQ(side().journal().described().back(), "admob_is_ad_ready(chest, videoreward)");
    EXPECT_TRUE(answers.empty()) << "answers come between frames";
    testsupport::stepFrames(2);
    // The belt asked about the chest, which is not ready, yet hears "ready": that is the answer
    // for flipAnotherCard, which arrives first and goes to the callback now held. The chest's own
    // answer finds none and is dropped.
    EXPECT_EQ(answers, (std::vector<std::string>{"belt ready"})) << "the first answer, once";
    // An answer with no callback held is ignored.
    morvane::javaAdMobDidAdIsReady(true, "chest", "videoreward");
    testsupport::stepFrames(1);
    EXPECT_EQ(answers.size(), 1u);

    // A callback that asks again keeps its new callback.
    ads()->isAdReady("chest", [&](bool ready) {
        answers.push_back(std::string("again ") + (ready ? "ready" : "not ready"));
        // Asking again from inside the callback stores a new one, which must outlive the current
        // call, as with the outcome callback.
        ads()->isAdReady("chest", answer("second"));
    });
    testsupport::stepFrames(4);
    EXPECT_EQ(answers, (std::vector<std::string>{"belt ready", "again not ready", "second not ready"}));
}

TEST_F(AdFlow, SuccessProductsAndMissionNamesByPlacement) {
    // A level has to be chosen first, since some product lines and mission names are built from
    // it, such as the 2-3 in LIFES_historia_2-3.
    loadChosenLevel(morvane::LevelLoader::Info::PRIMARY_MODE, "2", "3");
    // Placements used during a mission carry its name, the shop, chest and tournament ones do not.
    // An unknown placement and the interstitials have no product line, while duplicatecoins sends
    // its line even with an amount of 0.
    const struct {
        const char* placement;
        const char* line;  // name, type, amount
        const char* missionName;
    } cases[] = {
        {"duplicatecoins", "COIN GRIND 0", ""},
        {"storeRefresh", "storeRefresh ABSTRACT 1", ""},
        {"chest", "VideoCofre_0 ABSTRACT 1", ""},
        {"retryTournament", "LIFES_torneo ENERGY 1", ""},
        {"retryLevel", "LIFES_historia_2-3 ENERGY 1", "historia_1_0_normal-tiempo_2-3"},
        {"resurrect", "CONTINUE_historia_2-3 ABSTRACT 1", "historia_1_0_normal-tiempo_2-3"},
        {"flipAnotherCard", "cardRoll ABSTRACT 1", "historia_1_0_normal-tiempo_2-3"},
        {"flipAnotherCard_2", "cardRoll ABSTRACT 1", "historia_1_0_normal-tiempo_2-3"},
        {"elsewhere", "", ""},
        {"gameover", "", ""},
        {"menuskippable", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        show(c.placement, script(0, 1));
        testsupport::stepFrames(5);
        const host::AssembledEvent success = side().events().back();
        ASSERT_EQ(success.name, "customADSuccess");
        const auto& lines = success.products.at(0).lines;
        std::string line;
        // Joined into one text for comparison; it stays empty when there is no line, which matches
        // the empty entries in the table.
        if (!lines.empty()) line = lines[0].name + " " + lines[0].type + " " + std::to_string(lines[0].amount);
        EXPECT_EQ(line, c.line);
        EXPECT_LE(lines.size(), 1u);
        EXPECT_EQ(testsupport::textParameter(success, "missionName"), c.missionName);
        // Tells a missing parameter from one sent as an empty string, which the text comparison
        // above cannot do.
        EXPECT_EQ(success.parameter("missionName") != nullptr, std::string(c.missionName) != "");
    }
    EXPECT_EQ(outcomes.size(), std::size(cases));
    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore);
}

// No time limit frees the game within the frames stepped here: the overlay and the input block
// stay while the host is silent.
TEST_F(AdFlow, SilentHostLeavesTheGameCovered) {
    AdScript silent;
    silent.silent = true;
    show("chest", silent);
    testsupport::stepFrames(30);
    EXPECT_NE(ads()->getOverlay(), nullptr);
    EXPECT_EQ(navigation()->inputBlockCount, inputBlocksBefore + 1);
    // An interstitial shown on top of the waiting video pauses the main loop at once, and without
    // an end from the host it remains paused.
    show("gameover", silent);
    testsupport::stepFrames(30);
    EXPECT_TRUE(director()->isMainLoopPaused());
    EXPECT_TRUE(outcomes.empty());
}
