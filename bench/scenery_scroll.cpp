// A scenery plane of 100 sprites scrolled by one step (moved, come round, culled), and the ground
// query of a plane of 12 ground pieces and gaps asked at 300 points, as the shadows, enemies and
// spawns of a run ask it every step. A node added to and taken from another layer each iteration
// changes the scene graph the way a run's spawns and strikes do, so what the planes keep of their
// children is checked every time and rebuilt never.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "stages/ParallaxLayer.h"

namespace {

using morvane::ParallaxLayer;

constexpr int kScenerySprites = 100;
constexpr int kGroundPieces = 12;
constexpr int kQueries = 300;

void addFrame(const std::string& name, int width, int height) {
    engine::Texture2D* texture = engine::Texture2D::create(name, width, height);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height))), name);
}

void openWindow() {
    engine::GLView* view = engine::GLView::create("bench");
    view->setFrameSize(1024, 768);
    engine::Director::getInstance()->setOpenGLView(view);
    engine::random::seedAll(7);
    addFrame("bench_scenery.png", 64, 64);
    addFrame("bench_piece.png", 400, 120);
}

// The graph change of a run's step elsewhere: one node in and out of a layer of its own.
void churn(engine::Layer* elsewhere) {
    engine::RefPtr<engine::Layer> node(engine::Layer::create());
    elsewhere->addChild(node.get());
    elsewhere->removeChild(node.get(), true);
}

void BM_SceneryPlaneStep(benchmark::State& state) {
    openWindow();
    {
        engine::RefPtr<ParallaxLayer> plane(ParallaxLayer::createWithGround(false, {{0, 0.25f}, {1, 0.5f}, {2, 1.0f}}));
        engine::RefPtr<engine::Layer> elsewhere(engine::Layer::create());
        for (int i = 0; i < kScenerySprites; ++i) {
            const engine::Vec2 at(float(i) * 25.0f - 600.0f, float(i % 7) * 60.0f);
            plane->addParallaxChild("bench_scenery.png", i % 3, i, i % 3, 1.0f, at, false, false, 2.0f, true);
        }
        for (auto _ : state) {
            churn(elsewhere.get());
            plane->updateWithTraslation({6.0f, 0.0f});
            engine::AutoreleasePool::getInstance()->clear();
        }
        state.SetItemsProcessed(state.iterations() * kScenerySprites);
    }
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_SceneryPlaneStep)->Unit(benchmark::kMicrosecond);

void BM_GroundQueries(benchmark::State& state) {
    openWindow();
    {
        engine::RefPtr<ParallaxLayer> ground(ParallaxLayer::createWithGround(true, {{0, 1.0f}}));
        engine::RefPtr<engine::Layer> elsewhere(engine::Layer::create());
        float x = -800.0f;
        for (int i = 0; i < kGroundPieces; ++i) {
            const bool gap = i % 3 == 2;
            auto* piece = ground->addGroundParallaxChild(gap ? "" : "bench_piece.png", 0, -1, 0, 1.0f,
                                                         engine::Vec2(x, 0.0f), false, 0.0f);
            x += piece ? piece->getContentSize().width * piece->getScaleX() : 0.0f;
        }
        const float step = (x + 800.0f) / float(kQueries);
        float sum = 0.0f;
        for (auto _ : state) {
            churn(elsewhere.get());
            for (int i = 0; i < kQueries; ++i) sum += ground->getGroundHeightForX(-800.0f + step * float(i)).height;
            engine::AutoreleasePool::getInstance()->clear();
        }
        benchmark::DoNotOptimize(sum);
        state.SetItemsProcessed(state.iterations() * kQueries);
    }
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_GroundQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
