#pragma once
#include <cstdint>
#include <string>

#include "app/ResourceScene.h"
#include "engine/base/RefPtr.h"
#include "run/GameStateObserver.h"
#include "run/LevelData.h"

namespace morvane {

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

    // The resource scene's own work, then the simulation while the run is neither finished nor paused.
    void update(float dt) override;
    // A frame of `dt` as steps of at most MAX_STEP: one step up to MAX_STEP, else whole steps and
    // one remainder step.
    void runFixedSteps(float dt);
    // One simulation step: the run state moves, then the game's flow tells its observers of the step
    // with the words of its trace line.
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
    uint64_t getStepCount() const { return stepCount; }

    // The run leaves the analytics run context while the pause screen is up.
    void pauseGame();

    const std::string& getMissionId() const { return missionId; }
    LevelState getLevelStateAtStart() const { return levelStateAtStart; }

private:
    static GameScene* _current;

    engine::RefPtr<GameState> gameState;
    LevelState levelStateAtStart = LevelState::LOCKED;
    std::string missionId;
    uint64_t stepCount = 0;
};

}  // namespace morvane
