#pragma once
#include <functional>

#include "data/Card.h"
#include "engine/base/RefPtr.h"
#include "run/LevelData.h"
#include "runscreens/ContinueOffer.h"
#include "runscreens/ReportedModal.h"
#include "runscreens/RewardDraw.h"

namespace morvane {

class BreakLayer;
class GameScene;
class GameState;
class SpineSkeleton;

// The screen that ends every run, added on the run scene once the run's bookkeeping is done. A won
// level plays the victory music and the stage-clear intermission with its stats, then the reward
// cards and the menu (the tutorial level unlocks its hero instead); a lost one shows the monk praying
// beside the fallen hero with the continue offer, paid in gems or by a video, which revives the run.
// It grants only what its own flows give: the tutorial hero, the reward cards and the revive.
class FinishLayer : public ReportedModal {
public:
    FinishLayer() : ReportedModal("results") {}
    // The run the screen ends and what it asks of the run scene and of the card screens.
    struct Run {
        engine::RefPtr<GameState> state;
        // The world's tree paused (the phase is set here).
        std::function<void()> pauseWorld;
        // Back to the run with that share of the hero's life.
        std::function<void(float percent)> revive;
        LevelState levelStateAtStart = LevelState::LOCKED;
        bool continued = false;
        // The card reveal of the rewards, which grants them, then `done`; without one the reveal
        // screen opens on the results (and should it not open, the cards are granted at once).
        std::function<void(const RewardDraw::Rewards& rewards, std::function<void()> done)> revealCards;
        // The hero unlock screen, then `done`; without one the hero level-up screen opens on the run
        // scene (and should it not open, `done` follows at once).
        std::function<void(Card::Id hero, std::function<void()> done)> unlockHero;

        // The run state and start state of the open run scene.
        static Run of(GameScene* scene);
    };

    static constexpr const char* FINISH_TEXTURE = "texture_finish";
    static constexpr const char* MONK_SKELETON = "spine_monk";
    static constexpr float VIDEO_REVIVE_PERCENT = 15.0f;

    // Null when the modal cannot be made.
    static FinishLayer* create(bool completed, bool firstClear, Run run);
    ~FinishLayer() override;

    void didDismiss(bool) override {}
    // Leaves for the menu after a defeat; always consumed.
    bool didTapAndroidBackButton() override;
    virtual bool init(bool completed, bool firstClear, Run run);
    void onEnter() override;

    // `first` on entry; false once the intermission has closed.
    void victoryLayer(bool first);
    void rewardLayer();
    void defeatLayer();
    // The answer of the revive video's readiness: the offer by the run's deaths, once.
    void addContinueOffer(bool videoReady);
    // What the payment flow charged for continuing.
    void payContinue(int amount);
    // Leaves the screen and revives the run, once.
    void revive(float percent);
    void setNavigationFlags();
    // Leaves for the menu after a defeat, once.
    void close();

    bool isCompleted() const { return _isCompleted; }
    bool isFirstClear() const { return _isFirstClear; }
    bool isClosing() const { return _isClosing; }
    const ContinueOffer& getOffer() const { return _offer; }
    engine::Node* getGemButton() const { return _gemButton; }
    engine::Node* getVideoButton() const { return _videoButton; }
    SpineSkeleton* getMonk() const { return _monk; }
    GameState* getGameState() const { return _run.state.get(); }

private:
    void sendCompletionEvents() const;
    // The reveal screen on the results; false when it cannot be made.
    bool openCardReveal(const RewardDraw::Rewards& rewards, std::function<void()> done);
    void unlockTutorialHero();
    static Card::Id tutorialHero();
    void leaveForMenu();
    void showVideo();

    bool _isFirstClear = false;
    bool _isClosing = false;
    bool _isCompleted = false;
    bool _entered = false;
    bool _offerShown = false;
    Run _run;
    ContinueOffer _offer;
    SpineSkeleton* _monk = nullptr;
    engine::Node* _gemButton = nullptr;
    engine::Node* _videoButton = nullptr;
};

}  // namespace morvane
