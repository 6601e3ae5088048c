#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameFlowObserver.h"
#include "app/ResourceScene.h"
#include "dialogs/ModalLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "platform/AnalyticsManager.h"
#include "run/GameStateObserver.h"
#include "run/LevelData.h"

namespace morvane {

class ActionLayer;
class GameLayer;
class GameState;
class GUILayer;
class TutorialRun;

// The scene of one level in play, made fresh for every run from the level chosen in the navigation
// state. It owns the run state, the world layer and the heads-up display, and drives the run: every
// frame it counts the queued time warps down in real time and sets the engine's time scale from
// the slowest, then advances the run state and the world in simulation steps of at most 1/60 s (a
// longer frame becomes whole 1/60 s steps and a remainder). It reacts to the run's phases (music,
// start-of-level analytics, the victory and defeat sequences, the end of the mission with its
// rewards, the revive) and owns the camera zoom.
class GameScene : public ResourceScene, public GameStateObserver, public ModalLayer::Delegate {
public:
    // The longest simulation step, in seconds of scaled time.
    static constexpr float MAX_STEP = 1.0f / 60.0f;
    static constexpr float VICTORY_WARP_TIME = 2.0f;
    static constexpr float WARP_SCALE = 0.01f;
    static constexpr float CUTSCENE_ZOOM = 2.5f;
    // The delayed opening of the dialogue before the level.
    static constexpr int DIALOGUE_ACTION_TAG = 10003;

    // One queued time warp: real seconds left, the time scale it asks for, whether it is heard, and
    // what runs once it is over.
    struct WarpDef {
        float timeLeft = 0.0f;
        float scale = 1.0f;
        bool audible = false;
        std::function<void()> callback;
        // Identifies the entry while callbacks add others.
        uint64_t id = 0;
    };

    // The screens around a run that are opened from here; a test may put its own in their place. By
    // default the results screen (`FinishLayer`) and the pause card (`PauseLayer`) open as modals.
    struct Screens {
        std::function<void(GameScene* scene, bool completed, bool firstClear)> results;
        std::function<void(GameScene* scene, std::function<void()> onLeave)> pause;
    };

    static GameScene* create();
    // The engine scene, then the screen name "juego" for analytics.
    bool init() override;
    ~GameScene() override;

    void load() override;
    void previsit() override {}
    void willAddAsModal(ModalLayer*) override {}
    void didAddAsModal(ModalLayer*) override {}
    void willDismiss(ModalLayer*) override {}
    // The dialogue after a won level has been read: the victory goes on.
    void didDismiss(ModalLayer* modal, bool flag) override;
    // The warps counted down, then the simulation while the run is neither finished nor paused, then
    // the world's and the display's frame.
    void update(float dt) override;
    // A frame of `dt` as steps of at most MAX_STEP: one step up to MAX_STEP, else whole steps and
    // one remainder step.
    void runFixedSteps(float dt);
    // One simulation step: the run state, then the world; then the game's flow tells its observers
    // of the step with the words of its trace line.
    void stepRun(float step);
    // The menu context, then the first scene's.
    void unloadResources() override;

    // The open run scene, or null.
    static GameScene* searchGameScene();
    // The run state of the open run scene: every observer of the run registers here. Nothing
    // happens without a run scene.
    static void addObserver(GameStateObserver* observer, bool onlyAttach);
    static void removeObserver(GameStateObserver* observer);
    static void setScreens(Screens screens);
    static const Screens& getScreens();

    // Time and camera
    // Queued before the first entry with a larger scale; applied by the next update.
    void setWarpTime(float duration, float scale, bool audible, std::function<void()> callback);
    // Moves the world's camera to `target` (kept inside the scene at that zoom).
    void setZoom(float zoom, const engine::Vec2& target, float duration, std::function<void()> callback);
    void setDefaultZoom(float duration, std::function<void()> callback);
    engine::Vec2 getDefaultCameraPosition() const;
    engine::Camera* getCamera() const { return getDefaultCamera(); }

    // The run's sequences
    void victoryCutscene();
    void defeatCutscene();
    void characterFinishedVictoryAnimation();
    void endMission();
    // From the results screen's offer: back with `percent` of the hero's maximum HP.
    void revive(float percent);
    // Only while running: true when the pause card opened.
    bool pauseGame();
    // The pause screen was left: the run goes on.
    void resumeFromPause();
    void playBGM();
    void bossKilled(int) {}
    AnalyticsManager::Parameters getMissionParams(const std::string& eventName) const;

    GameState* getGameState() const { return gameState.get(); }
    GameLayer* getGameLayer() const { return gameLayer.get(); }
    ActionLayer* getActionLayer() const;
    GUILayer* getGUILayer() const { return guiLayer.get(); }
    engine::Layer* getOverlayLayer() const { return overlayLayer.get(); }
    const std::vector<WarpDef>& getWarps() const { return warps; }
    uint64_t getStepCount() const { return stepCount; }
    int getVictoryShowsFinished() const { return victoryShowsFinished; }
    const std::string& getMissionId() const { return missionId; }
    LevelState getLevelStateAtStart() const { return levelStateAtStart; }
    bool isContinued() const { return continued; }
    bool isWarpSoundOn() const { return warpSoundOn; }
    int getReviveHP() const { return reviveHP; }

private:
    static GameScene* _current;

    void onPhaseChanged(int oldPhase, int newPhase);
    void onMissionUpdated();
    void runningBegins();
    // The level's own tutorial (the basics, or flight in 2-3) starts reading this run.
    void startLevelTutorial();
    void countWarpsDown(float dt);
    void applyWarps(bool hadWarps);
    void victoryCallback();
    void reviveSequence();
    void reviveOnFoot();
    // The dialogue before the level, when it has one.
    void openDialogueBeforeLevel();
    void openResults(bool completed, bool firstClear);
    // The world and its effects paused, blurred and the display hidden while the pause card is up.
    void freezeWorld(bool frozen);
    // A won mission's rewards by mode (credited in `result`) and its analytics.
    void creditVictory(GameFlowRunResult& result);
    // Coins and gems of the run with their multipliers.
    int creditedCoins() const;
    int creditedGems() const;

    engine::RefPtr<GameState> gameState;
    engine::WeakRef<GameLayer> gameLayer;
    engine::WeakRef<GUILayer> guiLayer;
    engine::WeakRef<engine::Layer> overlayLayer;
    // What the in-run tutorials read of this run; it goes with the scene, which gives them up.
    std::shared_ptr<TutorialRun> tutorialRun;
    LevelState levelStateAtStart = LevelState::LOCKED;
    bool continued = false;
    // The victory cut-scene has begun: the only way a run ends won.
    bool victoryStarted = false;
    bool warpSoundOn = false;
    std::vector<WarpDef> warps;
    uint64_t nextWarpId = 1;
    std::string missionId;
    int reviveHP = 0;
    uint64_t stepCount = 0;
    int victoryShowsFinished = 0;
};

}  // namespace morvane
