/*
 * Runs an ad from the request to its outcome. A rewarded video is first loaded under an overlay
 * and shown once the host reports it loaded, while an interstitial is shown at once. The handlers
 * set in the constructor receive the host's reports and post them to the main thread, where a
 * matching method sends the analytics event, restores the game and calls the held callback. One
 * end callback and one readiness callback serve all requests. Each step that disables input is
 * paired with a later one that enables it, and a change to the flow must keep those pairs.
 */
#include "platform/AdManager.h"

#include <climits>
#include <map>
#include <utility>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "data/DataManager.h"
#include "data/IdleData.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/AnalyticsHelper.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "ui/Spinner.h"

namespace morvane {
namespace {

AdManager* instance = nullptr;

using Value = AnalyticsManager::Value;
using Line = AnalyticsManager::ProductLine;
using Products = AnalyticsManager::Products;

// Preloaded with the overlay and unloaded when loading finishes, whether or not the video loaded.
const char* const LOADING_TEXTURE = "texture_logos";
const engine::Color4B OVERLAY_COLOR(0, 0, 0, 150);

engine::Director* director() { return engine::Director::getInstance(); }

// This list alone decides which placements are interstitials; a new placement left out of it is
// requested as a rewarded video.
bool isInterstitialPlacement(const std::string& placement) {
    return placement == AdManager::getSplashPlacementId() || placement == AdManager::getGameOverPlacementId() ||
           placement == AdManager::getMenuSkippablePlacementId();
}

// The definition of the level chosen in the navigation state.
LevelLoader::Info chosenLevel() {
    const NavigationManager* navigation = NavigationManager::getInstance();
    return LevelLoader::getInstance()->getLevelInfoWithLevel(navigation->mode, navigation->worldId,
                                                             navigation->levelId);
}

// The level state is read at the time of the call, so the same level gets a different name once it
// is completed.
std::string chosenMissionName() {
    const LevelLoader::Info info = chosenLevel();
    const LevelState state = WorldState::getInstance()->getLevelData(info.mode, info.world, info.name).state;
    return AnalyticsHelper::getMissionName(info.mode, state, info.flying, info.missionType, info.world, info.name);
}

// These placements belong to a chosen level, so the navigation state must still name that level
// when their events are sent.
bool carriesMissionName(const std::string& placement) {
    return placement == AdManager::getTurnCardPlacementId() || placement == AdManager::getTurnSecondCardPlacementId() ||
           placement == AdManager::getRetryPlacementId() || placement == AdManager::getRevivePlacementId();
}

Line abstractItem(const std::string& name) { return Line::Item(name, AnalyticsHelper::getAbstractProductType(), 1); }

// What a rewarded video of each placement gives, as the success event lists it.
const std::map<std::string, Products (*)()> PRODUCTS_RECEIVED = {
    {AdManager::getIdlePrizePlacementId(),
     [] {
         // The function runs when the success event is built, so the amount is the prize held at
         // that moment, not one captured when the map was created.
         return Products{Line::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                                               AnalyticsHelper::getMainCurrencyProductType(),
                                               IdleData::getInstance()->prize)};
     }},
    {AdManager::getRerollPlacementId(),
     [] {
         return Products{Line::VirtualCurrency(AnalyticsHelper::getRerollProductName(),
                                               AnalyticsHelper::getAbstractProductType(), 1)};
     }},
    {AdManager::getChestPlacementId(), [] { return Products{abstractItem(AnalyticsHelper::getChestProductName())}; }},
    {AdManager::getRetryTournamentPlacementId(),
     [] {
         return Products{
             Line::Item(AnalyticsHelper::getRetryTournamentProductName(), AnalyticsHelper::getEnergyProductType(), 1)};
     }},
    {AdManager::getRetryPlacementId(),
     [] {
         // The level comes from the navigation state at the end of the video, not from the
         // request.
         const LevelLoader::Info info = chosenLevel();
         return Products{Line::Item(AnalyticsHelper::getRetryProductName(info.mode, info.world, info.name),
                                    AnalyticsHelper::getEnergyProductType(), 1)};
     }},
    {AdManager::getRevivePlacementId(),
     [] {
         const LevelLoader::Info info = chosenLevel();
         return Products{abstractItem(AnalyticsHelper::getReviveProductName(info.mode, info.world, info.name))};
     }},
    {AdManager::getTurnCardPlacementId(),
     [] { return Products{abstractItem(AnalyticsHelper::getTurnCardProductName())}; }},
    {AdManager::getTurnSecondCardPlacementId(),
     [] { return Products{abstractItem(AnalyticsHelper::getTurnCardProductName())}; }},
};

// A placement without an entry gives an empty list; the three interstitial placements are such
// cases.
Products productsReceived(const std::string& placement) {
    auto found = PRODUCTS_RECEIVED.find(placement);
    return found == PRODUCTS_RECEIVED.end() ? Products() : found->second();
}

}  // namespace

// The object is made on the first call, and its constructor sets the host handlers, so no handler
// of this class is in place before that.
AdManager* AdManager::getInstance() {
    if (!instance) {
        instance = new AdManager();
        engine::registerSingleton(instance, "AdManager");
    }
    return instance;
}

// The host's reports reach this manager through the native entry points.
AdManager::AdManager() {
    // Runs in the constructor and therefore before the admob_init call made by init, which needs
    // an instance.
    Bridge::getInstance()->admob_gdpr();
    // The handlers capture this, so the object has to live as long as they stay set. They run on
    // the thread of the report and leave the real work to the posted halves.
    NativeCallbacks::setAdIsReadyHandler([this](bool ready, const std::string& placement, const std::string& unit) {
        didAdIsReady(ready, placement, unit);
    });
    NativeCallbacks::setAdFinishedLoadingHandler(
        [this](bool loaded, const std::string& placement, const std::string& unit) {
            didAdFinishedLoading(loaded, placement, unit);
        });
    NativeCallbacks::setAdStartHandler(
        [this](const std::string& placement, const std::string& unit) { didAdStart(placement, unit); });
    NativeCallbacks::setAdEndHandler([this](const std::string& placement, const std::string& unit, int state) {
        // The host's numbers must match AdState: 0 for watched, 1 for interrupted and 2 for
        // failed.
        didAdEnd(placement, unit, static_cast<AdState>(state));
    });
}

std::string AdManager::unitForPlacement(const std::string& placement) {
    return isInterstitialPlacement(placement) ? getAdMobInterstitialId() : getAdMobVideoRewardId();
}

int AdManager::getTotalSuccessVideos() { return DataManager::getInstance()->getIntegerForKey(successVideosKey()); }

void AdManager::init() { Bridge::getInstance()->admob_init(); }

void AdManager::cacheInterstitial(const std::string&) { Bridge::getInstance()->admob_cache_interstitial(); }

void AdManager::isAdReady(const std::string& placement, ReadyCallback callback) {
    // Stored before the host is asked, so the callback is in place however soon the answer comes.
    _readyCallback = std::move(callback);
    Bridge::getInstance()->admob_is_ad_ready(placement, unitForPlacement(placement));
}

void AdManager::showAd(const std::string& placement, Callback callback) {
    _endCallback = std::move(callback);
    const std::string unit = unitForPlacement(placement);
    sendAdEvent("customADRequest", placement, unit);
    // The unit selects the path. For "chest" it is "videoreward", so the video is loaded and
    // finishLoading shows it later; for "splash" it is "interstitial", which goes straight to
    // admob_show.
    if (unit == getAdMobVideoRewardId()) {
        // Posts the overlay before the host is asked to load. Posted work runs in order, so the
        // overlay is up before finishLoading removes it; the other way round, a quick answer could
        // leave it on the screen.
        prepareToLoad();
        Bridge::getInstance()->admob_cache_video(placement, unit);
    } else {
        prepareToShow();
        Bridge::getInstance()->admob_show(placement, unit);
    }
}

// Everything changed here is restored after the ad, the seen-video flag only in the case of a
// failure. It has to come before admob_show so that the game is already still when the ad covers
// it.
void AdManager::prepareToShow() {
    director()->pauseMainLoop();
    AudioManager::getInstance()->pause();
    NavigationManager::getInstance()->disableUserInteraction();
    NavigationManager::getInstance()->setIsSeeingVideo(true);
}

void AdManager::prepareToLoad() {
    NavigationManager::getInstance()->disableUserInteraction();
    director()->post([] { getInstance()->showOverlay(); });
}

// didAdEnd has already resumed the main loop, or this posted step would not be running. The audio
// and the input wait until here because they belong to the main thread.
void AdManager::prepareToContinueAfterShow(AdState state) {
    director()->resumeMainLoop();
    AudioManager::getInstance()->resume();
    NavigationManager::getInstance()->enableUserInteraction();
    if (state == FAILED) NavigationManager::getInstance()->setIsSeeingVideo(false);
}

void AdManager::didAdIsReady(bool ready, const std::string&, const std::string&) {
    director()->post([ready] { getInstance()->answerReadiness(ready); });
}

void AdManager::didAdFinishedLoading(bool loaded, const std::string& placement, const std::string& unit) {
    director()->post([loaded, placement, unit] { getInstance()->finishLoading(loaded, placement, unit); });
}

void AdManager::didAdStart(const std::string& placement, const std::string& unit) {
    // The main loop is paused while an ad is shown, so a start reported then is sent to analytics
    // only after didAdEnd resumes the loop. Being posted earlier, it still goes out before the end
    // event.
    director()->post([placement, unit] { getInstance()->sendAdEvent("customADServed", placement, unit); });
}

// The resume cannot wait for posted work, which a paused main loop never runs.
void AdManager::didAdEnd(const std::string& placement, const std::string& unit, AdState state) {
    director()->resumeMainLoop();
    director()->post([placement, unit, state] { getInstance()->finishAd(placement, unit, state); });
}

// The slot is emptied before the call, so a callback that asks again keeps its new callback.
void AdManager::answerReadiness(bool ready) {
    ReadyCallback callback = std::move(_readyCallback);
    // A moved-from std::function holds an unspecified value, so the slot is set to null
    // explicitly. A second answer without a new question then calls nothing.
    _readyCallback = nullptr;
    if (callback) callback(ready);
}

void AdManager::finishLoading(bool loaded, const std::string& placement, const std::string& unit) {
    removeOverlay();
    GraphicsManager::getInstance()->unloadTexture(LOADING_TEXTURE);
    // Balances the disabling in prepareToLoad. If the video loaded, prepareToShow disables input
    // again for the time the ad is on the screen.
    NavigationManager::getInstance()->enableUserInteraction();
    // The main loop and the audio are not paused during loading, so after a failed load there is
    // nothing more to resume.
    if (!loaded) {
        sendAdEvent("customADFail", placement, unit);
        return;
    }
    prepareToShow();
    Bridge::getInstance()->admob_show(placement, unit);
}

void AdManager::finishAd(const std::string& placement, const std::string& unit, AdState state) {
    if (state == INTERRUPTED) {
        sendAdEvent("customADInterrupt", placement, unit);
    } else if (state == FAILED) {
        sendAdEvent("customADFail", placement, unit);
    } else {
        // Sent before the counter rises: with 4 videos stored, the event goes out while the store
        // still says 4, and then 5 is written. Interstitials send the event but leave the counter
        // alone.
        sendSuccessEvent(placement, unit);
        if (unit == getAdMobVideoRewardId()) {
            DataManager::getInstance()->setIntegerForKey(successVideosKey(), getTotalSuccessVideos() + 1);
        }
    }
    // Must come before the callback. A callback may show another ad, and restoring the game after
    // it would undo the pause and the input lock of that new ad.
    prepareToContinueAfterShow(state);
    // The one held callback hears the end whichever placement it names: the host shows one ad at a
    // time. The slot is emptied before the call, so a callback that shows another ad keeps its own.
    Callback callback = std::move(_endCallback);
    _endCallback = nullptr;
    if (callback) callback(state);
}

void AdManager::showOverlay() {
    GraphicsManager::getInstance()->preloadTexture(LOADING_TEXTURE);
    // Drops an overlay left from an earlier load, so at most one is held even when two loads
    // overlap.
    removeOverlay();
    engine::Scene* scene = director()->getRunningScene();
    engine::LayerColor* overlay = engine::LayerColor::create(OVERLAY_COLOR);
    // Without a running scene the video still loads, only with no overlay; removeOverlay accepts
    // the null that remains.
    if (!scene || !overlay) return;
    // The highest possible order draws the overlay above the scene's other children.
    scene->addChild(overlay, INT_MAX);
    // The spinner is optional, and the overlay is kept without it. Its position is the middle of
    // the overlay: 400, 240 for a size of 800 by 480.
    if (Spinner* spinner = Spinner::create()) {
        overlay->addChild(spinner);
        spinner->setPosition(overlay->getContentSize().width * 0.5f, overlay->getContentSize().height * 0.5f);
    }
    _overlay = overlay;
}

// Does nothing when no overlay is held, so it can be called before each new overlay and after each
// load.
void AdManager::removeOverlay() {
    if (!_overlay) return;
    _overlay->removeFromParentAndCleanup(true);
    _overlay.reset();
}

AnalyticsManager::Parameters AdManager::getCommonAdParams(const std::string& placement, const std::string& unit) const {
    AnalyticsManager::Parameters parameters = {
        {"customADScreen", Value::String(NavigationManager::getInstance()->screen)},
        {"customADName", Value::String(placement)},
        {"customADType", Value::String(unit == getAdMobInterstitialId()  ? "IMAGE_INTERSTITIAL"
                                       : unit == getAdMobVideoRewardId() ? "VIDEO_REWARD"
                                                                         : "")},
    };
    // Added only for placements tied to a level; for the others the key is absent rather than
    // empty.
    if (carriesMissionName(placement)) parameters["missionName"] = Value::String(chosenMissionName());
    return parameters;
}

void AdManager::sendAdEvent(const std::string& name, const std::string& placement, const std::string& unit) {
    AnalyticsManager::getInstance()->sendEvent(name, getCommonAdParams(placement, unit));
}

void AdManager::sendSuccessEvent(const std::string& placement, const std::string& unit) {
    AnalyticsManager::Parameters parameters = getCommonAdParams(placement, unit);
    // The transaction takes the placement as its name, so each rewarded placement can be told
    // apart by it, while the products say what was given.
    parameters["transactionName"] = Value::String(placement);
    parameters["transactionType"] = Value::String("REWARD");
    AnalyticsManager::getInstance()->sendTransactionEvent("customADSuccess", std::move(parameters),
                                                          productsReceived(placement), {});
}

}  // namespace morvane
