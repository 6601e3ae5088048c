// One touch offered to 200 scene-graph listeners spread over a tree of 2,000 nodes.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kNodes = 2000;
constexpr int kListeners = 200;

// Forty branches of fifty nodes; every tenth node listens (without claiming, so all hear it).
void buildTree() {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    int made = 0, listening = 0;
    // Branches and leaves share one counter, so the branches take the numbers 0, 50, 100 and so
    // on.
    while (made < kNodes) {
        engine::Node* branch = engine::Node::create();
        // The order varies from 0 to 6 with the branch number, for example 50 % 7 = 1 and 100 % 7
        // = 2, so creation order and child order differ.
        scene->addChild(branch, made % 7);
        ++made;
        for (int i = 1; i < 50 && made < kNodes; ++i, ++made) {
            engine::Node* leaf = engine::Node::create();
            branch->addChild(leaf, (i * 13) % 5 - 2);
            if (made % (kNodes / kListeners) == 0 && listening < kListeners) {
                auto* listener = engine::EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
                director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, leaf);
                ++listening;
            }
        }
    }
    director->runWithScene(scene);
    // One frame is stepped here, before the timed loops start, so the work of that first frame is
    // not measured.
    director->mainLoop(1.0f / 60);
}

void BM_TouchBeganToEveryListener(benchmark::State& state) {
    buildTree();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        dispatcher->injectTouchBegan(0, engine::Vec2(10, 10));
        dispatcher->injectTouchEnded(0, engine::Vec2(10, 10));
        // No frame is stepped inside the loop, so the pool is emptied by hand to keep autoreleased
        // objects from piling up across passes.
        engine::AutoreleasePool::getInstance()->clear();
    }
    // buildTree runs on each call of the benchmark, so the shared engine state is reset here and
    // the next call does not start on top of this tree.
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_TouchBeganToEveryListener)->Unit(benchmark::kMicrosecond);

// The same after the tree changed, so the drawing order is worked out again.
void BM_TouchAfterTreeChange(benchmark::State& state) {
    buildTree();
    auto* director = engine::Director::getInstance();
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    engine::Node* first = director->getRunningScene()->getChildren().front();
    int z = 0;
    for (auto _ : state) {
        // The order cycles through 1, 2, 0, so each pass gives a value unlike the one before and
        // the change is a real one.
        first->setLocalZOrder(++z % 3);
        dispatcher->injectTouchBegan(0, engine::Vec2(10, 10));
        dispatcher->injectTouchEnded(0, engine::Vec2(10, 10));
        engine::AutoreleasePool::getInstance()->clear();
    }
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_TouchAfterTreeChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
