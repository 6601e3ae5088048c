#include "run/GameScene.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/GameFlow.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "engine/scene/Director.h"
#include "platform/AnalyticsManager.h"
#include "platform/Bridge.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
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
// Above the world and the heads-up display.
constexpr int OVERLAY_Z = 2;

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
    if (engine::Layer* overlay = engine::Layer::create()) {
        addChild(overlay, OVERLAY_Z, OVERLAY_Z);
        overlayLayer = overlay;
    }
    scheduleUpdate();
}

void GameScene::update(float dt) {
    ResourceScene::update(dt);
    const bool hadWarps = !warps.empty();
    countWarpsDown(dt);
    applyWarps(hadWarps);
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
    if (ActionLayer* layer = getActionLayer()) layer->update(step);
    ++stepCount;
    if (GameFlow::isObserved()) GameFlow::runDidStep(RunTrace::stepWords(*this, stepCount));
}

ActionLayer* GameScene::getActionLayer() const {
    const ActionEntityLayer* entities = gameState ? gameState->getEntityLayer() : nullptr;
    return entities ? dynamic_cast<ActionLayer*>(entities->getParent()) : nullptr;
}

void GameScene::countWarpsDown(float dt) {
    const float realTime = dt / engine::Director::getInstance()->getTimeScale();
    // Walked by identity: a callback may queue entries anywhere in the list, and those are visited
    // in the same walk, each entry once.
    std::vector<uint64_t> visited;
    for (;;) {
        auto next = std::find_if(warps.begin(), warps.end(), [&visited](const WarpDef& warp) {
            return std::find(visited.begin(), visited.end(), warp.id) == visited.end();
        });
        if (next == warps.end()) return;
        visited.push_back(next->id);
        next->timeLeft -= realTime;
        if (next->timeLeft > 0.0f) continue;
        const std::function<void()> callback = std::move(next->callback);
        warps.erase(next);
        if (callback) callback();
    }
}

void GameScene::applyWarps(bool hadWarps) {
    engine::Director* scheduler = engine::Director::getInstance();
    AudioManager* audio = AudioManager::getInstance();
    if (!warps.empty()) {
        scheduler->setTimeScale(warps.front().scale);
        bool audible = false;
        for (const WarpDef& warp : warps) audible = audible || warp.audible;
        if (audible && !warpSoundOn) {
            warpSoundOn = true;
            audio->playSFX("sfx_warp_time_on.ogg");
            audio->enterWarpTime(warps.front().scale < 1.0f);
        }
        return;
    }
    if (!hadWarps) return;
    scheduler->setTimeScale(1.0f);
    if (!warpSoundOn) return;
    warpSoundOn = false;
    audio->playSFX("sfx_warp_time_off.ogg");
    audio->exitWarpTime();
}

void GameScene::setWarpTime(float duration, float scale, bool audible, std::function<void()> callback) {
    WarpDef warp;
    warp.timeLeft = duration;
    warp.scale = scale;
    warp.audible = audible;
    warp.callback = std::move(callback);
    warp.id = nextWarpId++;
    auto slower =
        std::find_if(warps.begin(), warps.end(), [scale](const WarpDef& entry) { return entry.scale > scale; });
    warps.insert(slower, std::move(warp));
}

void GameScene::unloadResources() { unloadContexts({ResourcesManager::MENU, ResourcesManager::INIT}); }

void GameScene::pauseGame() { AnalyticsManager::getInstance()->contextHasChanged(kAnalyticsOutsideRun); }

}  // namespace morvane
