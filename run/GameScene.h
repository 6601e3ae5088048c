#pragma once
#include <string>

#include "app/ResourceScene.h"
#include "run/LevelData.h"

namespace morvane {

// The scene of one level in play, made fresh for every run from the level chosen in the navigation
// state. This first form loads the game's resources and answers the calls of the application and
// the start-up; the run state, the world and the heads-up display join it later.
class GameScene : public ResourceScene {
public:
    static GameScene* create();
    // The engine scene, then the screen name "juego" for analytics.
    bool init() override;
    ~GameScene() override;

    void load() override;
    void previsit() override {}
    // The menu context, then the first scene's.
    void unloadResources() override;

    // The open run scene, or null.
    static GameScene* searchGameScene();

    // The run leaves the analytics run context while the pause screen is up.
    void pauseGame();

    const std::string& getMissionId() const { return missionId; }
    LevelState getLevelStateAtStart() const { return levelStateAtStart; }

private:
    static GameScene* _current;

    LevelState levelStateAtStart = LevelState::LOCKED;
    std::string missionId;
};

}  // namespace morvane
