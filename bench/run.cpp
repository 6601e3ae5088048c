// The entity step of a run full of real enemies, shots, obstacles, props and pick-ups: N live entities
// of a fixed mix of kinds on a flat ground, each stepped every 1/60 s with its skeleton, actions and
// damage areas, the world scrolling towards a standing hero whose pick-up, area, shot and obstacle
// contacts go through the tracker. Entities that leave on the left or end are replaced on the right,
// so N stays live. Each step runs the scheduler's part of a frame (skeleton animation, actions,
// timers) but draws nothing. 3,000 steps per size: the time column is the time of one step, and the
// steps_per_second counter its inverse.
// Then the whole run loop, frame by frame, as the host plays it at 60 frames a second (one simulation
// step a frame), without drawing (the steps) and with the recording renderer drawing (the frames): a
// stress level on the first stage whose walkers keep spawning (no metres between spawns) up to the
// alive-entity cap given as the argument, the hero held invulnerable and striking on the right half
// every 0.25 s. The time column is the time of one frame; the counters give the steps per second, the
// mean and 99th-percentile step time in microseconds, the heap allocations per step and the live
// entities on average.
// The stress mix of kinds (swordmen, archers, kite riders, vessels) runs the same loop with the bot also
// jumping every second; the caps of 90 and 370 hold about 50 and 200 live entities (the live counter:
// the hero, enemies, shots, areas and pick-ups on the entity layer), the strikes and the alive window
// taking the rest.
// A last fixture adds a boss: the tower, the dragon or the samurai.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "characters/Character.h"
#include "characters/SpineCache.h"
#include "data/PlayerData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/CollisionChecker.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"
#include "run/GameData.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"
#include "tests/support/RunFixtures.h"

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

// Every heap allocation of the program is counted.
void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

using morvane::ActionEntity;
using morvane::CollisionChecker;

constexpr float STEP = 1.0f / 60.0f;
constexpr float SCROLL = 6.0f;
constexpr float RIGHT_EDGE = 1536.0f;
constexpr int STEPS = 3000;
// Walkers, spears, birds, the bomber, gunners, the wizard, kites, pick-ups, obstacles and props.
const int MIX[] = {16, 17, 15, 20, 19, 18, 21, 22, 24, 26, 28, 27, 23, 25, 46, 48, 53, 54, 59, 63, 65, 47, 57, 50};

class Arena {
public:
    explicit Arena(int live) {
        engine::GLView* view = engine::GLView::create("bench");
        view->setFrameSize(1024, 768);
        engine::Director::getInstance()->setOpenGLView(view);
        engine::FileUtils::getInstance()->setResourceRoot(engine::FileUtils::bundledResourceRoot());
        morvane::ResourcesManager::loadSearchPaths(true);
        morvane::GraphicsManager::getInstance()->preloadResources(morvane::ResourcesManager::GAME, true);
        engine::random::seedAll(7);
        CollisionChecker::getInstance()->enable(true);
        engine::Texture2D* texture = engine::Texture2D::create("bench_ground.png", 8000, 200);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8000, 200)), "bench_ground.png");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        layer = morvane::ActionLayer::create();
        morvane::ParallaxLayer* ground = morvane::ParallaxLayer::createWithGround(true, {{0, 1.0f}});
        ground->addGroundParallaxChild("bench_ground.png", 0, 0, 0, 1.0f, engine::Vec2(-2000.0f, 0.0f), false, 0.5f);
        layer->setGroundLayer(ground);
        layer->setContentSize(engine::Size(1024, 768));
        scene->addChild(layer.get());
        hero = ActionEntity::createWithType(1);
        layer->getEntityLayer()->addEntity(hero, 1, -1);
        hero->setPosition(204.8f, 90.0f);
        hero->setIsInvulnerable(true);
        for (int i = 0; i < live; ++i) add(200.0f + (RIGHT_EDGE - 200.0f) * float(i) / float(live));
        engine::Director::getInstance()->mainLoop(0.0f);
    }

    void add(float x) {
        ActionEntity* entity = ActionEntity::createWithType(MIX[next++ % std::size(MIX)]);
        if (!entity) return;
        layer->getEntityLayer()->addEntity(entity, 0, -1);
        entity->setPosition(x, 0.0f);
        entity->setPosition(x, entity->getSpawnPositionY(next % 5, 0.0f));
        entity->onStage("MOUNTAINS");
    }

    // The live entities besides the hero, the enemies' areas and the shots.
    int counted() const {
        int live = 0;
        for (ActionEntity* entity : layer->getEntityLayer()->getEntities()) {
            const auto category = entity->getCategory();
            if (category != morvane::AEClassification::CHARACTER &&
                category != morvane::AEClassification::DAMAGE_AREA && category != morvane::AEClassification::ENEMY_SHOT)
                ++live;
        }
        return live;
    }

    void step(int live) {
        morvane::ActionEntityLayer* entities = layer->getEntityLayer();
        const morvane::ActionEntityLayer::Entities all = entities->getEntities();
        for (ActionEntity* entity : all) {
            if (entity == hero || entity->isErased) continue;
            entity->update(STEP);
            if (entity->getPositionX() < -300.0f || entity->getPositionY() < -400.0f)
                entity->erase(ActionEntity::LEFT_ALIVE_WINDOW);
        }
        entities->updateWithTraslation({SCROLL, 0.0f});
        layer->getBackFXLayer()->updateWithTraslation({SCROLL, 0.0f});
        layer->getFrontFXLayer()->updateWithTraslation({SCROLL, 0.0f});
        CollisionChecker* tracker = CollisionChecker::getInstance();
        for (ActionEntity* area : morvane::ActionEntityLayer::Entities(entities->getEnemyDamageAreas()))
            if (tracker->checkCollision(area, hero).state == CollisionChecker::BEGAN)
                static_cast<morvane::DamageArea*>(area)->damageEntity(hero, 1.0f);
        for (ActionEntity* shot : morvane::ActionEntityLayer::Entities(entities->getEnemyShots()))
            if (tracker->checkCollision(shot, hero).state == CollisionChecker::BEGAN)
                shot->erase(ActionEntity::HIT_TARGET);
        for (ActionEntity* pickUp : morvane::ActionEntityLayer::Entities(entities->getCollectibles()))
            if (tracker->checkCollision(pickUp, hero).state == CollisionChecker::BEGAN) pickUp->drainHP(1, false, 1);
        for (ActionEntity* obstacle : entities->getObstacles()) tracker->checkCollision(obstacle, hero);
        for (int missing = live - counted(); missing > 0; --missing) add(RIGHT_EDGE);
        // The scheduler's part of a frame (skeletons, actions, timers); drawing is no part of a step.
        engine::Director::getInstance()->getScheduler()->update(STEP);
        engine::AutoreleasePool::getInstance()->clear();
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<morvane::ActionLayer> layer;
    ActionEntity* hero = nullptr;
    size_t next = 0;
};

void BM_RunStep(benchmark::State& state) {
    const int live = static_cast<int>(state.range(0));
    {
        Arena arena(live);
        for (auto _ : state) arena.step(live);
        state.counters["live_entities"] = double(arena.counted());
        state.counters["steps_per_second"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    engine::AutoreleasePool::getInstance()->clear();
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_RunStep)->Arg(50)->Arg(200)->Iterations(STEPS)->Unit(benchmark::kMicrosecond);

// The wall time of each timed step, in microseconds.
struct StepTimes {
    template <typename Step>
    void time(Step&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        micro.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    double total() const {
        double sum = 0.0;
        for (double one : micro) sum += one;
        return sum;
    }
    double p99() {
        if (micro.empty()) return 0.0;
        std::sort(micro.begin(), micro.end());
        return micro[static_cast<size_t>(0.99 * static_cast<double>(micro.size() - 1))];
    }
    double count() const { return static_cast<double>(std::max<size_t>(micro.size(), 1)); }

    std::vector<double> micro;
};

constexpr float FRAME = 1.0f / 60.0f;
constexpr int TAP_EVERY = 15;
constexpr int WARM_UP_FRAMES = 600;

// A story level that never ends (a mission of a million kills) with walkers up to `cap`.
engine::ValueMap stressLevel(int cap) {
    engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "1");
    testsupport::setMission(level, "KILL_ENEMIES", 1000000);
    testsupport::setMaximum(level, "enemies", "SWORDMAN", cap);
    testsupport::setChain(level, "enemies", "START", {{"SWORDMAN", 1.0, 0.0}});
    testsupport::setChain(level, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 0.0}});
    return level;
}

// The stress mix of the whole loop by shares of the live-entity cap N: swordmen 0.4 N, archers and kite
// riders 0.2 N each, vessels 0.1 N, each spawning again at once (no metres between spawns); the rest
// of the cap is the hero, the shots, the strikes and the coins.
struct StressShare {
    const char* category;
    const char* type;
    double share;
};
constexpr StressShare STRESS_MIX[] = {
    {"enemies", "SWORDMAN", 0.4}, {"enemies", "ARCHER", 0.2}, {"enemies", "KITERIDER", 0.2}, {"others", "VESSEL", 0.1}};

engine::ValueMap mixedStressLevel(int cap) {
    engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "1");
    testsupport::setMission(level, "KILL_ENEMIES", 1000000);
    for (const char* category : {"enemies", "others"}) {
        std::vector<testsupport::ChainLink> links;
        double total = 0.0;
        for (const StressShare& share : STRESS_MIX)
            total += share.category == std::string(category) ? share.share : 0.0;
        for (const StressShare& share : STRESS_MIX) {
            if (share.category != std::string(category)) continue;
            testsupport::setMaximum(level, category, share.type, static_cast<int>(share.share * cap));
            links.push_back({share.type, share.share / total, 0.0});
        }
        testsupport::setChain(level, category, "START", links);
        for (const testsupport::ChainLink& link : links) testsupport::setChain(level, category, link.type, links);
    }
    return level;
}

morvane::GameScene* openRun(const engine::ValueMap& level) {
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(1024, 768);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    director->setAnimationInterval(FRAME);
    engine::FileUtils::getInstance()->setResourceRoot(engine::FileUtils::bundledResourceRoot());
    morvane::GraphicsManager::getInstance()->setResourcesQuality();
    engine::random::seedAll(20240601);
    morvane::StageLoader::getInstance()->loadStages();
    morvane::GameData::getInstance()->load(engine::FileUtils::getInstance()->getValueMapFromFile("data/data.plist"));
    testsupport::chooseLevel({level}, 0);
    morvane::GameScene* run = morvane::GameScene::create();
    morvane::SceneManager::loadNextScene(run, morvane::SceneManager::IMMEDIATE);
    return run;
}

void closeRun() {
    engine::Director* director = engine::Director::getInstance();
    director->end();
    director->mainLoop(0);
    engine::AutoreleasePool::getInstance()->clear();
    engine::ResetRegistry::resetAll();
    engine::Log::setSink(nullptr);
}

// One frame: the whole main loop, or (without drawing) the scheduler's update, which runs the run
// scene's steps, its world and display, the actions and the skeletons, and the pool's drain.
void playOneFrame(bool drawing) {
    engine::Director* director = engine::Director::getInstance();
    if (drawing) return director->mainLoop(FRAME);
    director->getScheduler()->update(FRAME * director->getTimeScale());
    engine::AutoreleasePool::getInstance()->clear();
}

// `jumpEvery` frames (0: never) the bot also taps the left half: a jump.
void runLoop(benchmark::State& state, bool drawing, const engine::ValueMap& level, int jumpEvery = 0) {
    engine::Log::setSink([](const std::string&) {});
    morvane::GameScene* run = openRun(level);
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* touches = director->getEventDispatcher();
    int frame = 0;
    int touchId = 0;
    // The switch to the run takes its first main loop.
    director->mainLoop(FRAME);
    const auto tap = [&](const engine::Vec2& at) {
        touches->injectTouchBegan(++touchId, at);
        touches->injectTouchEnded(touchId, at);
    };
    const auto playFrame = [&] {
        if (morvane::Character* hero = run->getActionLayer() ? run->getActionLayer()->getCharacter() : nullptr)
            hero->setIsInvulnerable(true);
        ++frame;
        if (frame % TAP_EVERY == 0) tap(engine::Vec2(800, 400));
        if (jumpEvery > 0 && frame % jumpEvery == 0) tap(engine::Vec2(200, 400));
        playOneFrame(drawing);
    };
    for (int warm = 0; warm < WARM_UP_FRAMES; ++warm) playFrame();

    StepTimes times;
    uint64_t liveTotal = 0;
    const uint64_t stepsBefore = run->getStepCount();
    const uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        times.time(playFrame);
        liveTotal += run->getGameState()->getEntityLayer()->getEntities().size();
    }
    const uint64_t steps = run->getStepCount() - stepsBefore;
    const double stepCount = static_cast<double>(std::max<uint64_t>(steps, 1));
    const double frames = times.count();
    state.counters["steps_per_s"] = stepCount / (times.total() / 1e6);
    state.counters["mean_us"] = times.total() / stepCount;
    state.counters["p99_us"] = times.p99();
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - allocationsBefore) / stepCount;
    state.counters["live"] = static_cast<double>(liveTotal) / frames;
    state.SetLabel(run->getGameState()->getPhase() == morvane::RUNNING ? "running" : "not running");

    closeRun();
}
void BM_RunSteps(benchmark::State& state) { runLoop(state, false, stressLevel(static_cast<int>(state.range(0)))); }
void BM_RunFrames(benchmark::State& state) { runLoop(state, true, stressLevel(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_RunSteps)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrames)->Arg(50)->Unit(benchmark::kMicrosecond);

// The stress mix under a cap, the bot striking every 0.25 s and jumping every second.
constexpr int JUMP_EVERY = 60;
void BM_RunStressMix(benchmark::State& state) {
    runLoop(state, false, mixedStressLevel(static_cast<int>(state.range(0))), JUMP_EVERY);
}
BENCHMARK(BM_RunStressMix)->Arg(90)->Arg(370)->Unit(benchmark::kMicrosecond);

// The entity step with 20 live entities and a boss fighting: the samurai through its waves of
// slashes and its magic ball (boss type 32, or the alternate 36), the tower driving in and firing
// its cannons (29, 33), the dragon rising and spitting its fireballs and rain (30, 34), Annubis
// summoning and firing its hands (31, 35). The counters add the mean and 99th-percentile step time in
// microseconds.
struct BossSkeletons {
    int type;
    std::vector<const char*> skeletons;
};
const BossSkeletons BOSSES[] = {
    {29, {"spine_boss_tower"}},
    {33, {"spine_boss_tower"}},
    {30, {"spine_boss_dragon"}},
    {34, {"spine_boss_dragon"}},
    {32, {"spine_boss_samurai", "spine_boss_samurai_magic"}},
    {36, {"spine_boss_samurai", "spine_boss_samurai_magic"}},
    {31, {"spine_boss_annubis", "spine_boss_annubis_hand"}},
    {35, {"spine_boss_annubis", "spine_boss_annubis_hand"}},
};

void BM_BossFight(benchmark::State& state) {
    constexpr int LIVE = 20;
    const int type = static_cast<int>(state.range(0));
    {
        Arena arena(LIVE);
        for (const BossSkeletons& boss : BOSSES)
            if (boss.type == type)
                for (const char* name : boss.skeletons) morvane::SpineCache::getInstance()->addSkeletonData(name, "");
        ActionEntity* boss = ActionEntity::createWithType(type);
        arena.layer->getEntityLayer()->addEntity(boss, 0, -1);
        boss->setPosition(RIGHT_EDGE, boss->getSpawnPositionY(0, 0.0f));
        StepTimes times;
        for (auto _ : state) times.time([&] { arena.step(LIVE); });
        state.counters["steps_per_second"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["mean_us"] = times.total() / times.count();
        state.counters["p99_us"] = times.p99();
    }
    engine::AutoreleasePool::getInstance()->clear();
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_BossFight)
    ->Arg(29)
    ->Arg(33)
    ->Arg(30)
    ->Arg(34)
    ->Arg(32)
    ->Arg(36)
    ->Arg(31)
    ->Arg(35)
    ->Iterations(STEPS)
    ->Unit(benchmark::kMicrosecond);

// The tower's whole level in the run scene, as its test plays it: taps on the right half every 8
// frames close the mission card and slash until the tower falls; then the victory show, up to the
// results. One iteration is the whole level; the counters give the frames, the mean and
// 99th-percentile frame time in microseconds of the fight and of the frames after the mission was
// done, and whether it was won.
void BM_TowerLevelToVictory(benchmark::State& state) {
    constexpr int TAP_FROM = 60;
    constexpr int TAP_UNTIL = 3560;
    constexpr int TAP_STEP = 8;
    constexpr int LAST_FRAME = 3900;
    engine::Log::setSink([](const std::string&) {});
    for (auto _ : state) {
        morvane::PlayerData::getInstance()->load();
        morvane::GameScene* run = openRun(testsupport::bossLevel("MOUNTAINS", false));
        engine::Director* director = engine::Director::getInstance();
        engine::EventDispatcher* touches = director->getEventDispatcher();
        StepTimes fight;
        StepTimes victory;
        bool won = false;
        director->mainLoop(FRAME);
        for (int frame = 1; frame < LAST_FRAME && run->getGameState()->getPhase() != morvane::FINISHED; ++frame) {
            if (frame >= TAP_FROM && frame < TAP_UNTIL && frame % TAP_STEP == TAP_FROM % TAP_STEP) {
                touches->injectTouchBegan(frame, engine::Vec2(800, 400));
                touches->injectTouchEnded(frame, engine::Vec2(800, 400));
            }
            (won ? victory : fight).time([] { playOneFrame(false); });
            won = won || run->getGameState()->getMission()->completed;
        }
        state.counters["frames"] = fight.count() + victory.count();
        state.counters["fight_mean_us"] = fight.total() / fight.count();
        state.counters["fight_p99_us"] = fight.p99();
        state.counters["victory_frames"] = victory.count();
        state.counters["victory_mean_us"] = victory.total() / victory.count();
        state.counters["victory_p99_us"] = victory.p99();
        state.counters["won"] = won ? 1.0 : 0.0;
        state.counters["steps"] = static_cast<double>(run->getStepCount());
        closeRun();
    }
}
BENCHMARK(BM_TowerLevelToVictory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
