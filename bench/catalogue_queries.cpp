// One catalogue query (all 391 rows made, then filtered) as a scene switch runs a handful of them,
// and one sound played and stopped as the run does many times a second (a sound of no profile: its
// lookup reads every profile's list).
#include <benchmark/benchmark.h>

#include "app/AudioManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace {

void BM_SheetsOfTheRunWithTheSharedOnes(benchmark::State& state) {
    morvane::AudioManager* catalogue = morvane::AudioManager::getInstance();
    for (auto _ : state) {
        auto rows = catalogue->resourcesByTypeAndContext(morvane::ResourcesManager::Resource::TEXTURE,
                                                         morvane::ResourcesManager::GAME, true);
        benchmark::DoNotOptimize(rows.size());
        engine::AutoreleasePool::getInstance()->clear();
    }
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_SheetsOfTheRunWithTheSharedOnes);

void BM_SoundPlayedAndStopped(benchmark::State& state) {
    engine::FileUtils::getInstance()->setResourceRoot(engine::FileUtils::bundledResourceRoot());
    morvane::ResourcesManager::loadSearchPaths(true);
    morvane::AudioManager* audio = morvane::AudioManager::getInstance();
    audio->preloadResources(morvane::ResourcesManager::GAME, true);
    for (auto _ : state) {
        const int id = audio->playSFX("sfx_voice_male_death.ogg", true);
        audio->stopLoopedSFX(id);
    }
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_SoundPlayedAndStopped);

}  // namespace

BENCHMARK_MAIN();
