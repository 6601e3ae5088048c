// One frame of a run with the real hero on a flat ground: the run scene's step (run state, then the
// action layer stepping the hero through its state) and the frame's actions, the hero running and,
// on a fixed rhythm, jumping, jumping again, slashing and sliding, so every state on foot and the
// slash effects take their share. The time column is the time of one frame of one step; the
// counter is the hero's state changes over the measured frames.
#include <benchmark/benchmark.h>

#include "app/GraphicsManager.h"
#include "app/ResourcesManager.h"
#include "characters/Character.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/ControlManager.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "stages/ParallaxLayer.h"

namespace {

using morvane::Character;
using morvane::PlayerAction;

constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* GROUND = "bench_ground.png";

// The gesture of a frame on a two-second rhythm, or none.
bool gestureAt(int frame, PlayerAction& action) {
    switch (frame % 120) {
        case 0:
        case 12:
            action = morvane::TAP_LEFT;
            return true;
        case 20:
        case 40:
        case 90:
            action = morvane::TAP_RIGHT;
            return true;
        case 70:
            action = morvane::SWIPE_DOWN_LEFT;
            return true;
        default:
            return false;
    }
}

void addGround(morvane::ActionLayer* layer) {
    engine::Texture2D* texture = engine::Texture2D::create(GROUND, 4000, 100);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 4000, 100)), GROUND);
    morvane::ParallaxLayer* ground = morvane::ParallaxLayer::createWithGround(true, {{0, 1.0f}});
    ground->setRefSize(engine::Director::getInstance()->getWinSize());
    ground->addGroundParallaxChild(GROUND, 0, -1, 0, 1, {-500, 0}, false, 0);
    layer->setGroundLayer(ground);
}

void BM_HeroStep(benchmark::State& state) {
    engine::Log::setSink([](const std::string&) {});
    engine::random::seedAll(20240601);
    engine::FileUtils::getInstance()->setResourceRoot(engine::FileUtils::bundledResourceRoot());
    morvane::ResourcesManager::loadSearchPaths(true);
    morvane::GraphicsManager::getInstance()->setPerformance(
        static_cast<morvane::GraphicsManager::Performance>(state.range(0)));

    engine::Director* director = engine::Director::getInstance();
    morvane::GameScene* run = morvane::GameScene::create();
    run->load();
    director->runWithScene(run);
    director->mainLoop(0);
    morvane::ActionLayer* layer = morvane::ActionLayer::create();
    run->addChild(layer);
    addGround(layer);
    run->getGameState()->setEntityLayer(layer->getEntityLayer());
    auto* hero = dynamic_cast<Character*>(morvane::ActionEntity::createWithType(1));
    layer->addCharacter(hero);
    run->getGameState()->setState(morvane::RUNNING);
    hero->startRun();

    int frame = 0;
    int changes = 0;
    int lastState = hero->getStateType();
    const auto step = [&] {
        PlayerAction action = morvane::TAP_LEFT;
        if (gestureAt(frame++, action)) morvane::ControlManager::getInstance()->send(action, true);
        director->mainLoop(FRAME);
        if (hero->getStateType() != lastState) ++changes;
        lastState = hero->getStateType();
    };
    for (int warm = 0; warm < 240; ++warm) step();
    changes = 0;
    for (auto _ : state) step();

    state.counters["state changes"] = static_cast<double>(changes);
    state.SetLabel(state.range(0) == morvane::GraphicsManager::HIGH ? "HIGH" : "LOW");
    director->end();
    director->mainLoop(0);
    engine::AutoreleasePool::getInstance()->clear();
    engine::ResetRegistry::resetAll();
    engine::Log::setSink(nullptr);
}
BENCHMARK(BM_HeroStep)
    ->Arg(morvane::GraphicsManager::HIGH)
    ->Arg(morvane::GraphicsManager::LOW)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
