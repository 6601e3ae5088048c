#include "menus/MenuScene.h"

#include <string>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "data/IdleData.h"
#include "dialogs/MenuPrompts.h"
#include "platform/AnalyticsManager.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

constexpr const char* kScreenName = "principal";
constexpr const char* kMusic = "bgm_menu.ogg";
constexpr int kStoryLevelsWithMenuSteps = 7;

// "Show_Menu_0", then one step for each of the first story levels completed.
void sendMenuSteps() {
    AnalyticsManager* analytics = AnalyticsManager::getInstance();
    analytics->sendFtueEvent("Show_Menu_0");
    for (int level = 1; level <= kStoryLevelsWithMenuSteps; ++level) {
        const LevelData data =
            WorldState::getInstance()->getLevelData(LevelLoader::Info::PRIMARY_MODE, "1", std::to_string(level));
        if (data.state == LevelState::COMPLETED) analytics->sendFtueEvent("Show_Menu_" + std::to_string(level));
    }
}

}  // namespace

MenuScene* MenuScene::_current = nullptr;

MenuScene* MenuScene::create() { return engine::createAutoreleased<MenuScene>(); }

bool MenuScene::init() {
    if (!engine::Scene::init()) return false;
    NavigationManager::getInstance()->setScreen(kScreenName);
    return true;
}

MenuScene::~MenuScene() {
    if (_current == this) _current = nullptr;
}

MenuScene* MenuScene::searchMenuScene() { return _current; }

void MenuScene::load() {
    _levelUpRunning = false;
    _current = this;
    GraphicsManager::getInstance()->preloadResources(ResourcesManager::MENU, true);
    AudioManager::getInstance()->preloadResources(ResourcesManager::MENU, true);
    AudioManager::getInstance()->playBGM(kMusic, true, nullptr, true);
    sendMenuSteps();
    scheduleUpdate();
}

void MenuScene::unloadResources() { unloadContexts({ResourcesManager::GAME, ResourcesManager::INIT}); }

void MenuScene::claimPopup(bool fromForeground) {
    if (fromForeground && NavigationManager::getInstance()->isEventsPrizeActive) return;
    if (fromForeground) MenuPrompts::closeStalePrompts();
    if (TutorialManager::getInstance()->running) {
        IdleData::getInstance()->consumePrize();
        return;
    }
    MenuPrompts::offerIdlePrize();
}

bool MenuScene::openRating() { return MenuPrompts::openRating(); }

}  // namespace morvane
