#include "run/GameScene.h"

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/Bridge.h"
#include "run/CollisionChecker.h"
#include "run/GameState.h"
#include "run/WorldState.h"

namespace morvane {
namespace {

constexpr const char* kScreenName = "juego";
constexpr int kAnalyticsOutsideRun = 0;
constexpr int kAnalyticsInRun = 1;

}  // namespace

GameScene* GameScene::_current = nullptr;
GameScene::StepListener GameScene::_stepListener;

GameScene* GameScene::create() { return engine::createAutoreleased<GameScene>(); }

bool GameScene::init() {
    if (!engine::Scene::init()) return false;
    NavigationManager::getInstance()->setScreen(kScreenName);
    return true;
}

GameScene::~GameScene() {
    if (_current == this) _current = nullptr;
    if (gameState) gameState->removeObserver(this);
}

GameScene* GameScene::searchGameScene() { return _current; }

void GameScene::addObserver(GameStateObserver* observer, bool onlyAttach) {
    if (_current && _current->gameState) _current->gameState->addObserver(observer, onlyAttach);
}

void GameScene::removeObserver(GameStateObserver* observer) {
    if (_current && _current->gameState) _current->gameState->removeObserver(observer);
}

void GameScene::setStepListener(StepListener listener) { _stepListener = std::move(listener); }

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
    if (gameState) gameState->addObserver(this, false);
    AudioManager::getInstance()->stopBGM();
    scheduleUpdate();
}

void GameScene::update(float dt) {
    ResourceScene::update(dt);
    if (!gameState) return;
    const GameStatePhase phase = gameState->getPhase();
    if (phase == FINISHED || phase == PAUSED) return;
    stepRun(dt);
}

void GameScene::stepRun(float step) {
    if (!gameState) return;
    gameState->update(step);
    ++stepCount;
    if (_stepListener) {
        // A copy: the listener may replace itself.
        const StepListener listener = _stepListener;
        listener(this, stepCount);
    }
}

void GameScene::unloadResources() { unloadContexts({ResourcesManager::MENU, ResourcesManager::INIT}); }

void GameScene::pauseGame() { AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsOutsideRun); }

}  // namespace morvane
