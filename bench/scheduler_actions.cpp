// One frame's scheduler step (the action manager stepping one eased action per node) and, apart,
// the visit of the same tree.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

engine::Scene* sceneWithMovingNodes(int count) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < count; ++i) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(10, 10));
        node->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
        scene->addChild(node);
        auto* go =
            engine::EaseAction::create(engine::MoveBy::create(1.0f, engine::Vec2(50, 0)), engine::EaseType::SineInOut);
        auto* back =
            engine::EaseAction::create(engine::MoveBy::create(1.0f, engine::Vec2(-50, 0)), engine::EaseType::SineInOut);
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(go, back)));
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    return scene;
}

void BM_SchedulerStepWithEasedActions(benchmark::State& state) {
    sceneWithMovingNodes(static_cast<int>(state.range(0)));
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (auto _ : state) scheduler->update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_SchedulerStepWithEasedActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_VisitOfTheSameTree(benchmark::State& state) {
    engine::Scene* scene = sceneWithMovingNodes(static_cast<int>(state.range(0)));
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    for (auto _ : state) {
        renderer->beginFrame();
        scene->visit(renderer, engine::AffineTransform::identity(), 0);
        renderer->flush();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_VisitOfTheSameTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
