#pragma once
#include <functional>
#include <string>

namespace morvane {

// Rewarded videos and interstitials by placement. Until the ad layer is wired, every request is
// answered at once with "failed", on the main thread.
class AdManager {
public:
    enum AdState : int { WATCHED = 0, INTERRUPTED = 1, FAILED = 2 };
    using Callback = std::function<void(AdState)>;

    static AdManager* getInstance();

    static std::string getSplashPlacementId() { return "splash"; }

    static std::string successVideosKey() { return "VIDEOMANAGER_SUCCESS_VIDEOS"; }
    // Rewarded videos watched to the end since the installation.
    static int getTotalSuccessVideos();

    // Asks the host's ad layer to start.
    void init();
    // Reports the outcome of an ad of `placement` to `callback` (which may be empty).
    void showAd(const std::string& placement, Callback callback);

private:
    AdManager();
};

}  // namespace morvane
