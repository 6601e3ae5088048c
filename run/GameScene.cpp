#include "run/GameScene.h"

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/Bridge.h"
#include "run/WorldState.h"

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
    if (_current == this) _current = nullptr;
}

GameScene* GameScene::searchGameScene() { return _current; }

void GameScene::load() {
    _current = this;
    AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsInRun);
    GraphicsManager::getInstance()->preloadResources(ResourcesManager::GAME, true);
    AudioManager::getInstance()->preloadResources(ResourcesManager::GAME, true);
    missionId = Bridge::getInstance()->generate_uuid();
    const NavigationManager* navigation = NavigationManager::getInstance();
    levelStateAtStart =
        WorldState::getInstance()->getLevelData(navigation->mode, navigation->worldId, navigation->levelId).state;
    AudioManager::getInstance()->stopBGM();
    scheduleUpdate();
}

void GameScene::unloadResources() { unloadContexts({ResourcesManager::MENU, ResourcesManager::INIT}); }

void GameScene::pauseGame() { AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsOutsideRun); }

}  // namespace morvane
