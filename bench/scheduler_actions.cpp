// One frame's scheduler step (the action manager stepping one eased action per node) and, apart,
// the visit of the same tree. Then nodes of a running scene leaving it and coming back, each pausing
// and resuming its timers and actions, and short actions run on fresh targets and finished.
#include <benchmark/benchmark.h>

#include <vector>
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefVector.h"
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

void BM_NodesLeavingAndComingBack(benchmark::State& state) {
    engine::Scene* scene = sceneWithMovingNodes(static_cast<int>(state.range(0)));
    const std::vector<engine::Node*> nodes = scene->getChildren();
    engine::RefVector<engine::Node*> kept;
    for (engine::Node* node : nodes) kept.pushBack(node);
    for (auto _ : state) {
        for (engine::Node* node : nodes) scene->removeChild(node, false);
        for (engine::Node* node : nodes) scene->addChild(node);
        engine::AutoreleasePool::getInstance()->clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_NodesLeavingAndComingBack)->Arg(200)->Unit(benchmark::kMicrosecond);

// Each iteration a fresh node gets a one-step action, steps it and is dropped: the action manager's
// bookkeeping of a target coming and going, as a run's effects do many times a step.
void BM_ShortActionsOnFreshTargets(benchmark::State& state) {
    engine::Scene* scene = sceneWithMovingNodes(0);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            engine::Node* node = engine::Node::create();
            scene->addChild(node);
            node->runAction(engine::Sequence::create(engine::DelayTime::create(0.0f), engine::RemoveSelf::create()));
        }
        scheduler->update(1.0f / 60);
        scheduler->update(1.0f / 60);
        engine::AutoreleasePool::getInstance()->clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_ShortActionsOnFreshTargets)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
