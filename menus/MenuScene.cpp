#include "menus/MenuScene.h"

#include <string>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "data/IdleData.h"
#include "engine/scene/Layer.h"
#include "menus/MenuTopLayer.h"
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

MenuScene::ModalFactory& modalFactory() {
    static MenuScene::ModalFactory factory;
    return factory;
}

}  // namespace

MenuScene* MenuScene::_current = nullptr;

void MenuScene::setModalFactory(ModalFactory factory) { modalFactory() = std::move(factory); }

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
    buildLayers();
    scheduleUpdate();
    _currentModal = NONE;
    _nextModal = NONE;
}

void MenuScene::buildLayers() {
    _topLayer = MenuTopLayer::create();
    if (_topLayer) addChild(_topLayer, TOP_LAYER_Z_ORDER);
    _transitionLayer = engine::Layer::create();
    if (_transitionLayer) addChild(_transitionLayer, TRANSITION_LAYER_Z_ORDER);
}

// ---- mode screens ----

bool MenuScene::changeModal(Modal modal) {
    if (modal == _currentModal) return false;
    _nextModal = modal;
    ModalLayer* open = _topLayer ? _topLayer->getMainMenuModalLayer() : nullptr;
    if (!open) {
        instantiateNextModal(NONE);
        return true;
    }
    if (modal != NONE) {
        open->setDismissType(modal > _currentModal ? ModalLayer::SLIDE_TO_LEFT : ModalLayer::SLIDE_TO_RIGHT);
    }
    open->dismiss(false);
    return true;
}

void MenuScene::restartModal() {
    ModalLayer* open = _topLayer ? _topLayer->getMainMenuModalLayer() : nullptr;
    if (_currentModal == NONE || !open) return;
    _nextModal = _currentModal;
    open->setDismissType(ModalLayer::SLIDE_TO_RIGHT);
    open->dismiss(false);
}

void MenuScene::instantiateNextModal(Modal previous) {
    if (_nextModal == NONE || !_topLayer || !modalFactory()) return;
    ModalLayer* screen = modalFactory()(_nextModal);
    if (!screen) return;
    if (previous != NONE) {
        screen->setIntroType(_nextModal > previous ? ModalLayer::SLIDE_FROM_RIGHT : ModalLayer::SLIDE_FROM_LEFT);
    }
    screen->setDelegate(this);
    _topLayer->setMainMenuModalLayer(screen);
}

void MenuScene::removeCurrentModal() {
    ModalLayer* open = _topLayer ? _topLayer->getMainMenuModalLayer() : nullptr;
    if (!open) return;
    _topLayer->setMainMenuModalLayer(nullptr);
    open->setDelegate(nullptr);
    open->enableDismissAnimation(false);
    open->dismiss(false);
}

// ---- the mode screens' stages ----

void MenuScene::willAddAsModal(ModalLayer*) {
    _currentModal = _nextModal;
    _nextModal = NONE;
    if (_topLayer) _topLayer->enableMenu(false);
}

void MenuScene::didAddAsModal(ModalLayer*) {
    if (_topLayer) _topLayer->enableMenu(true);
}

void MenuScene::willDismiss(ModalLayer*) {
    if (_topLayer) _topLayer->enableMenu(false);
}

void MenuScene::didDismiss(ModalLayer*, bool) {
    if (!_topLayer) return;
    if (_nextModal == NONE) _topLayer->changeActiveItem(nullptr);
    const Modal previous = _currentModal;
    _currentModal = NONE;
    _topLayer->enableMenu(true);
    _topLayer->setMainMenuModalLayer(nullptr);
    instantiateNextModal(previous);
}

void MenuScene::unloadResources() { unloadContexts({ResourcesManager::GAME, ResourcesManager::INIT}); }

void MenuScene::claimPopup(bool fromForeground) {
    if (fromForeground && NavigationManager::getInstance()->isEventsPrizeActive) return;
    if (TutorialManager::getInstance()->running) {
        IdleData::getInstance()->consumePrize();
        return;
    }
    // The idle-prize dialog and the rating prompt come with the menu's dialogs; until then a
    // waiting prize stays for the next claim.
}

}  // namespace morvane
