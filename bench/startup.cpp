// A fresh install launching on the bundled sample data, up to the first scene's switch: the first
// tutorial level has entered. The worker reads the data file meanwhile; only the main thread's work
// (the launch and every frame) is timed. Target: at most 50 ms of main-thread work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "host/JavaSideStandIn.h"
#include "run/GameScene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameLimit = 2000;

std::string makeSaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyreave-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? made : "";
}

bool firstLevelEntered() {
    engine::Director* director = engine::Director::getInstance();
    return morvane::GameScene::searchGameScene() &&
           director->getRunningScene() == morvane::GameScene::searchGameScene();
}

void BM_StartUpToTheFirstLevel(benchmark::State& state) {
    engine::Log::setSink([](const std::string&) {});
    double frames = 0;
    for (auto _ : state) {
        const std::string folder = makeSaveFolder();
        engine::FileUtils::getInstance()->setWritablePath(folder);
        host::JavaSideStandIn javaSide;
        javaSide.install();
        morvane::GameApplication application;

        const Clock::time_point start = Clock::now();
        application.applicationDidFinishLaunching();
        engine::Director* director = engine::Director::getInstance();
        const float interval = director->getAnimationInterval();
        int frame = 0;
        while (!firstLevelEntered() && frame < kFrameLimit) {
            director->mainLoop(interval);
            ++frame;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        frames = frame;

        javaSide.uninstall();
        engine::AutoreleasePool::getInstance()->clear();
        engine::ResetRegistry::resetAll();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(BM_StartUpToTheFirstLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
