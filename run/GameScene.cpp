#include "run/GameScene.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/GameFlow.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/Bridge.h"
#include "run/CollisionChecker.h"
#include "run/GameState.h"
#include "run/RunTrace.h"
#include "run/WorldState.h"
#include "ui/RunSpeed.h"

namespace morvane {
namespace {

constexpr const char* kScreenName = "juego";
constexpr int kAnalyticsOutsideRun = 0;
constexpr int kAnalyticsInRun = 1;

}  // namespace

GameScene* GameScene::_current = nullptr;

GameScene* GameScene::create() { return engine::createAutoreleased<GameScene>(); }

bool GameScene::init() {
    if (!engine::Scene::init()) return false;
    NavigationManager::getInstance()->setScreen(kScreenName);
    return true;
}

GameScene::~GameScene() {
    if (_current == this) {
        _current = nullptr;
        RunSpeed::setReader(nullptr);
    }
    if (gameState) gameState->removeObserver(this);
}

GameScene* GameScene::searchGameScene() { return _current; }

void GameScene::addObserver(GameStateObserver* observer, bool onlyAttach) {
    if (_current && _current->gameState) _current->gameState->addObserver(observer, onlyAttach);
}

void GameScene::removeObserver(GameStateObserver* observer) {
    if (_current && _current->gameState) _current->gameState->removeObserver(observer);
}

void GameScene::load() {
    _current = this;
    AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsInRun);
    GraphicsManager::getInstance()->preloadResources(ResourcesManager::GAME, true);
    AudioManager::getInstance()->preloadResources(ResourcesManager::GAME, true);
    missionId = Bridge::getInstance()->generate_uuid();
    const NavigationManager* navigation = NavigationManager::getInstance();
    levelStateAtStart =
        WorldState::getInstance()->getLevelData(navigation->mode, navigation->worldId, navigation->levelId).state;
    CollisionChecker::getInstance()->enable(true);
    gameState = GameState::create();
    if (gameState) {
        gameState->addObserver(this, false);
        // The ambient effects flow with the run's speed while this run is open.
        RunSpeed::setReader([state = gameState.get()] { return state->getSpeed(); });
    }
    AudioManager::getInstance()->stopBGM();
    scheduleUpdate();
}

void GameScene::update(float dt) {
    ResourceScene::update(dt);
    if (!gameState) return;
    const GameStatePhase phase = gameState->getPhase();
    if (phase == FINISHED || phase == PAUSED) return;
    runFixedSteps(dt);
}

void GameScene::runFixedSteps(float dt) {
    if (dt <= MAX_STEP) {
        stepRun(dt);
        return;
    }
    // Whole steps and one remainder, so the run moves alike at 30 and at 60 frames a second.
    float done = 0.0f;
    while (done < dt) {
        const float step = std::min(MAX_STEP, dt - done);
        stepRun(step);
        done += step;
    }
}

void GameScene::stepRun(float step) {
    if (!gameState) return;
    gameState->update(step);
    ++stepCount;
    if (GameFlow::isObserved()) GameFlow::runDidStep(RunTrace::stepWords(*this, stepCount));
}

void GameScene::unloadResources() { unloadContexts({ResourcesManager::MENU, ResourcesManager::INIT}); }

void GameScene::pauseGame() { AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsOutsideRun); }

}  // namespace morvane
