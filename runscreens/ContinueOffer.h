#pragma once
#include <string>

namespace morvane {

// What the defeat screen offers after the run's n-th death: the title, the gem price and whether a
// free video is offered, and how much life each way of continuing gives back.
class ContinueOffer {
public:
    static constexpr int VIDEO_PRICE = 10;
    static constexpr int FULL_PRICE = 50;
    static constexpr float VIDEO_REVIVE_PERCENT = 15.0f;
    static constexpr float FULL_REVIVE_PERCENT = 100.0f;
    // From this death on the run cannot continue.
    static constexpr int LAST_DEATH_WITH_OFFER = 2;

    // `deaths` counts this one (1 on the first defeat of a run).
    static ContinueOffer forDeath(int deaths, bool videoReady);
    // Before the video's readiness is known: the title only.
    static std::string titleKey(int deaths);

    std::string title;
    bool hasButtons = false;
    bool videoOffered = false;
    int gemPrice = 0;
    float revivePercentAfterGems = 0.0f;
    float revivePercentAfterVideo = 0.0f;
};

}  // namespace morvane
