// One frame of a stage's scenery with all its effects (weather following a run at full speed,
// shaders, sway, glows, thunder, decorations) at the high and at the low effects level. At HIGH
// the frame also redraws the refraction map, as the run's world layer does only at that level:
// raindrops on a stage that rains, the flat base colour elsewhere.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/GraphicsManager.h"
#include "app/ResourcesManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "run/GameScene.h"
#include "stages/StageLoader.h"
#include "tests/support/SceneryFixture.h"
#include "ui/DynamicRefraction.h"
#include "ui/RunSpeed.h"

namespace {

using morvane::GraphicsManager;

// The search stops at the first sprite carrying a RAIN effect. With no sprites, or none with such
// an effect, the answer is false and the frame bench falls back to the FLAT refraction map.
bool rains(const std::vector<morvane::ExtendedSprite*>& sprites) {
    return std::any_of(sprites.begin(), sprites.end(), [](morvane::ExtendedSprite* sprite) {
        const auto& fxs = sprite->getFXs();
        return std::any_of(fxs.begin(), fxs.end(),
                           [](const morvane::exsp::FX& fx) { return fx.kind == morvane::exsp::RAIN; });
    });
}

void BM_StageSceneryFrame(benchmark::State& state) {
    // The index comes from stagesAndLevels, which passes 0 to 15; at() throws if the list of names
    // is shorter than that.
    const std::string stage = morvane::StageLoader::stageNames().at(static_cast<size_t>(state.range(0)));
    const auto level = static_cast<GraphicsManager::Performance>(state.range(1));
    engine::Log::setSink([](const std::string&) {});
    // A fixed seed gives every run the same random sequence, so timings of the same stage and
    // level can be compared.
    engine::random::seedAll(20231114);
    engine::FileUtils::getInstance()->setResourceRoot(engine::FileUtils::bundledResourceRoot());
    morvane::ResourcesManager::loadSearchPaths(true);
    testsupport::preloadSceneryResources();
    GraphicsManager::getInstance()->setPerformance(level);
    engine::RefPtr<morvane::GameScene> run(morvane::GameScene::create());
    run->load();
    morvane::RunSpeed::setReader([] { return morvane::RunSpeed::MAX_SPEED; });

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    const auto sprites = testsupport::layOutStageScenery(stage, holder);
    const float width = director->getWinSize().width;
    morvane::DynamicRefraction* refraction = morvane::DynamicRefraction::create(
        width / 8, rains(sprites) ? morvane::DynamicRefraction::RAINDROPS : morvane::DynamicRefraction::FLAT);
    scene->addChild(refraction);

    // The warm-up and the timed loop share this one step, so both do the same work. At LOW the
    // refraction update is left out, and the level does not change during a run.
    const auto frame = [&] {
        if (level == GraphicsManager::HIGH) refraction->update(1.0f / 60);
        director->mainLoop(1.0f / 60);
    };
    // 180 frames of 1/60 s let three seconds of scene time pass before timing starts, so the
    // measured frames are not the first ones after loading.
    for (int warm = 0; warm < 180; ++warm) frame();
    for (auto _ : state) frame();

    // Only direct children are counted: a sprite with three children adds 4, whatever hangs below
    // those children.
    size_t nodes = 0;
    for (auto* sprite : sprites) nodes += 1 + sprite->getChildrenCount();
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetLabel(stage + (level == GraphicsManager::HIGH ? " HIGH" : " LOW"));
    // Dropping this reference here lets go of the run before the director ends and the registry
    // resets; left to the end of the function, the release would come after both.
    run = nullptr;
    director->end();
    director->mainLoop(0);
    engine::AutoreleasePool::getInstance()->clear();
    engine::ResetRegistry::resetAll();
    engine::Log::setSink(nullptr);
}

// Registers 32 runs, HIGH then LOW for each stage. The pair arrives in the bench as range(0) and
// range(1), in that order.
void stagesAndLevels(benchmark::internal::Benchmark* bench) {
    for (int stage = 0; stage < 16; ++stage)
        for (int level : {GraphicsManager::HIGH, GraphicsManager::LOW}) bench->Args({stage, level});
}
BENCHMARK(BM_StageSceneryFrame)->Apply(stagesAndLevels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
