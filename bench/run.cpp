// The whole run loop, frame by frame, as the host plays it at 60 frames a second (one simulation
// step a frame), without drawing (the steps) and with the recording renderer drawing (the frames): a
// stress level on the first stage whose walkers keep spawning (no metres between spawns) up to the
// alive-entity cap given as the argument, the hero held invulnerable and striking on the right half
// every 0.25 s. The time column is the time of
// one frame; the counters give the steps per second, the mean and 99th-percentile step time in
// microseconds, the heap allocations per step and the live entities on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/GraphicsManager.h"
#include "app/SceneManager.h"
#include "characters/Character.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scheduler.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/GameData.h"
#include "run/GameScene.h"
#include "run/GameState.h"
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

using morvane::GameScene;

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

GameScene* openStressRun(int cap) {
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
    testsupport::chooseLevel({stressLevel(cap)}, 0);
    GameScene* run = GameScene::create();
    morvane::SceneManager::loadNextScene(run, morvane::SceneManager::IMMEDIATE);
    return run;
}

// One frame: the whole main loop, or (without drawing) the scheduler's update, which runs the run
// scene's steps, its world and display, the actions and the skeletons, and the pool's drain.
void playOneFrame(bool drawing) {
    engine::Director* director = engine::Director::getInstance();
    if (drawing) return director->mainLoop(FRAME);
    director->getScheduler()->update(FRAME * director->getTimeScale());
    engine::AutoreleasePool::getInstance()->clear();
}

void runLoop(benchmark::State& state, bool drawing) {
    const int cap = static_cast<int>(state.range(0));
    engine::Log::setSink([](const std::string&) {});
    GameScene* run = openStressRun(cap);
    engine::Director* director = engine::Director::getInstance();
    engine::EventDispatcher* touches = director->getEventDispatcher();
    int frame = 0;
    int touchId = 0;
    // The switch to the run takes its first main loop.
    director->mainLoop(FRAME);
    const auto playFrame = [&] {
        if (morvane::Character* hero = run->getActionLayer() ? run->getActionLayer()->getCharacter() : nullptr)
            hero->setIsInvulnerable(true);
        if (++frame % TAP_EVERY == 0) {
            touches->injectTouchBegan(++touchId, engine::Vec2(800, 400));
            touches->injectTouchEnded(touchId, engine::Vec2(800, 400));
        }
        playOneFrame(drawing);
    };
    for (int warm = 0; warm < WARM_UP_FRAMES; ++warm) playFrame();

    std::vector<double> stepMicroseconds;
    uint64_t liveTotal = 0;
    const uint64_t stepsBefore = run->getStepCount();
    const uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        playFrame();
        const auto end = std::chrono::steady_clock::now();
        stepMicroseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        liveTotal += run->getGameState()->getEntityLayer()->getEntities().size();
    }
    const uint64_t steps = run->getStepCount() - stepsBefore;
    const double stepCount = static_cast<double>(std::max<uint64_t>(steps, 1));
    std::sort(stepMicroseconds.begin(), stepMicroseconds.end());
    double total = 0.0;
    for (double micro : stepMicroseconds) total += micro;
    const double frames = static_cast<double>(std::max<size_t>(stepMicroseconds.size(), 1));
    state.counters["steps_per_s"] = stepCount / (total / 1e6);
    state.counters["mean_us"] = total / stepCount;
    state.counters["p99_us"] =
        stepMicroseconds.empty() ? 0.0 : stepMicroseconds[static_cast<size_t>(0.99 * (frames - 1))];
    state.counters["allocs_per_step"] = static_cast<double>(g_allocations.load() - allocationsBefore) / stepCount;
    state.counters["live"] = static_cast<double>(liveTotal) / frames;
    state.SetLabel(run->getGameState()->getPhase() == morvane::RUNNING ? "running" : "not running");

    director->end();
    director->mainLoop(0);
    engine::AutoreleasePool::getInstance()->clear();
    engine::ResetRegistry::resetAll();
    engine::Log::setSink(nullptr);
}
void BM_RunSteps(benchmark::State& state) { runLoop(state, false); }
void BM_RunFrames(benchmark::State& state) { runLoop(state, true); }
BENCHMARK(BM_RunSteps)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrames)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
