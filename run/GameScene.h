#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ResourceScene.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "run/GameStateObserver.h"
#include "run/LevelData.h"

namespace morvane {

class ActionLayer;
class GameState;

// The scene of one level in play, made fresh for every run from the level chosen in the navigation
// state. It loads the game's resources, owns the run state and advances it in simulation steps, and
// answers the calls of the application and the start-up; the world, the heads-up display, the phase
// handling and the end of the run join it later.
class GameScene : public ResourceScene, public GameStateObserver {
public:
    static GameScene* create();
    // The engine scene, then the screen name "juego" for analytics.
    bool init() override;
    ~GameScene() override;

    void load() override;
    void previsit() override {}
    // The longest simulation step, in seconds of scaled time.
    static constexpr float MAX_STEP = 1.0f / 60.0f;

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

    // The resource scene's own work, the warps counted down in real time with the engine's time
    // scale taken from the slowest, then the simulation while the run is neither finished nor paused.
    void update(float dt) override;
    // Queued before the first entry of a greater scale, so the slowest warp is in force and among
    // equal scales the earlier one stays first; it takes effect with the next frame.
    void setWarpTime(float duration, float scale, bool audible, std::function<void()> callback);
    // A frame of `dt` as steps of at most MAX_STEP: one step up to MAX_STEP, else whole steps and
    // one remainder step.
    void runFixedSteps(float dt);
    // One simulation step: the run state moves, then the action layer, then the game's flow tells its
    // observers of the step with the words of its trace line.
    void stepRun(float step);
    // The menu context, then the first scene's.
    void unloadResources() override;

    // The open run scene, or null.
    static GameScene* searchGameScene();
    // The run state of the open run scene: every observer of the run registers here. Nothing happens
    // without a run scene.
    static void addObserver(GameStateObserver* observer, bool onlyAttach);
    static void removeObserver(GameStateObserver* observer);

    GameState* getGameState() const { return gameState.get(); }
    // The action layer that holds the run's entities, or null.
    ActionLayer* getActionLayer() const;
    // Above the world and the heads-up display: the flashes of the run.
    engine::Layer* getOverlayLayer() const { return overlayLayer.get(); }
    const std::vector<WarpDef>& getWarps() const { return warps; }
    bool isWarpSoundOn() const { return warpSoundOn; }
    uint64_t getStepCount() const { return stepCount; }

    // The run leaves the analytics run context while the pause screen is up.
    void pauseGame();
    // The hero's victory show is over; the results follow it (once the run's end joins this scene).
    void characterFinishedVictoryAnimation() { ++victoryShowsFinished; }
    int getVictoryShowsFinished() const { return victoryShowsFinished; }

    const std::string& getMissionId() const { return missionId; }
    LevelState getLevelStateAtStart() const { return levelStateAtStart; }

private:
    void countWarpsDown(float dt);
    void applyWarps(bool hadWarps);

    static GameScene* _current;

    engine::RefPtr<GameState> gameState;
    LevelState levelStateAtStart = LevelState::LOCKED;
    std::string missionId;
    uint64_t stepCount = 0;
    int victoryShowsFinished = 0;
    engine::WeakRef<engine::Layer> overlayLayer;
    std::vector<WarpDef> warps;
    uint64_t nextWarpId = 1;
    bool warpSoundOn = false;
};

}  // namespace morvane
