#pragma once
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "platform/AnalyticsManager.h"

namespace engine {
class Node;
}

namespace morvane {

// Rewarded videos and interstitials by placement through the host's ad layer. While an ad covers the
// game the main loop and the audio are paused and input is off; while a video loads an overlay with a
// spinner covers the running scene. Every stage of an ad is reported to analytics, rewarded videos
// watched to the end are counted, and the caller hears the outcome on the main thread.
//
// The host reports on its own threads. Only the resume of the main loop happens there (a paused main
// loop runs no posted work); every other step of a report is posted to the main thread in arrival
// order, so the analytics events, the store and the input counter are only ever touched there.
class AdManager {
public:
    enum AdState : int { WATCHED = 0, INTERRUPTED = 1, FAILED = 2 };
    using Callback = std::function<void(AdState)>;
    using ReadyCallback = std::function<void(bool)>;

    static AdManager* getInstance();

    // Placements, the first string of every ad request.
    static std::string getRetryPlacementId() { return "retryLevel"; }
    static std::string getRetryTournamentPlacementId() { return "retryTournament"; }
    static std::string getTurnCardPlacementId() { return "flipAnotherCard"; }
    static std::string getTurnSecondCardPlacementId() { return "flipAnotherCard_2"; }
    static std::string getRevivePlacementId() { return "resurrect"; }
    static std::string getIdlePrizePlacementId() { return "duplicatecoins"; }
    static std::string getChestPlacementId() { return "chest"; }
    static std::string getRerollPlacementId() { return "storeRefresh"; }
    static std::string getSplashPlacementId() { return "splash"; }
    static std::string getGameOverPlacementId() { return "gameover"; }
    static std::string getMenuSkippablePlacementId() { return "menuskippable"; }
    // Units, the second string.
    static std::string getAdMobVideoRewardId() { return "videoreward"; }
    static std::string getAdMobInterstitialId() { return "interstitial"; }
    // Interstitial for the splash, game-over and skippable-menu placements; a rewarded video for any other.
    static std::string unitForPlacement(const std::string& placement);

    static std::string successVideosKey() { return "VIDEOMANAGER_SUCCESS_VIDEOS"; }
    // Rewarded videos watched to the end since the installation.
    static int getTotalSuccessVideos();

    // Asks the host's ad layer to start.
    void init();
    // The placement is not passed on: the host keeps one interstitial ready.
    void cacheInterstitial(const std::string& placement);
    // Whether an ad of the placement is ready. One callback is held: a callback still waiting is
    // dropped, and the next readiness answer goes to the one held. It comes on the main thread.
    void isAdReady(const std::string& placement, ReadyCallback callback);
    // Shows an ad of the placement; a callback still held from an earlier ad is dropped uncalled. The
    // outcome comes on the main thread with the host's next report of an end; a video that cannot be
    // loaded reports nothing, and its callback stays held until the next ad replaces it.
    void showAd(const std::string& placement, Callback callback);

    // The host's reports, from any thread.
    void didAdIsReady(bool ready, const std::string& placement, const std::string& unit);
    void didAdFinishedLoading(bool loaded, const std::string& placement, const std::string& unit);
    void didAdStart(const std::string& placement, const std::string& unit);
    void didAdEnd(const std::string& placement, const std::string& unit, AdState state);

    // The parameters shared by every ad event.
    AnalyticsManager::Parameters getCommonAdParams(const std::string& placement, const std::string& unit) const;

    // The overlay covering the scene while a video loads; null otherwise.
    engine::Node* getOverlay() const { return _overlay.get(); }

private:
    AdManager();

    void prepareToShow();
    void prepareToLoad();
    void prepareToContinueAfterShow(AdState state);

    // The main-thread halves of the host's reports.
    void answerReadiness(bool ready);
    void finishLoading(bool loaded, const std::string& placement, const std::string& unit);
    void finishAd(const std::string& placement, const std::string& unit, AdState state);

    void showOverlay();
    void removeOverlay();
    void sendAdEvent(const std::string& name, const std::string& placement, const std::string& unit);
    void sendSuccessEvent(const std::string& placement, const std::string& unit);

    Callback _endCallback;
    ReadyCallback _readyCallback;
    engine::RefPtr<engine::Node> _overlay;
};

}  // namespace morvane
