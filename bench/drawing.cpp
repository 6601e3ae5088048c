// What the drawing layer costs per frame: laying out a wrapped label (many layouts branch on label
// sizes and re-lay text often), stepping a full particle system, and painting a snapshot of a busy frame.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

// The two texts alternate, so setString never gets the text the label already holds and each pass
// brings a real change to lay out. Reading the line count inside the loop keeps the wrapped result
// part of what is timed.
void BM_WrappedLabelLayout(benchmark::State& state) {
    engine::FileUtils::getInstance()->setResourceRoot(engine::FileUtils::bundledResourceRoot());
    engine::FileUtils::getInstance()->setSearchPaths({"fonts"});
    engine::Label* label = engine::Label::createWithBMFont("font_gui_fill.fnt", "");
    // The benchmark holds its own reference through the loop and gives it back before the pool is
    // cleared and the singletons are reset.
    label->retain();
    label->setMaxLineWidth(400);
    const std::string texts[2] = {
        "The master of the dojo looks at your blade and says nothing for a long while before he smiles.",
        "Collect three golden scrolls without losing a life, then defeat the guardian of the bamboo forest."};
    int i = 0;
    for (auto _ : state) {
        label->setString(texts[i++ & 1]);
        benchmark::DoNotOptimize(label->getStringNumLines());
    }
    label->release();
    engine::AutoreleasePool::getInstance()->clear();
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_WrappedLabelLayout);

void BM_ParticleSystemStep(benchmark::State& state) {
    // The count is both the capacity and the emission rate. With 100, a hundred births a second
    // living 2 s would need 200 places, so the system is pressed against its limit.
    const int count = static_cast<int>(state.range(0));
    auto* system = engine::ParticleSystemQuad::createWithTotalParticles(count);
    system->retain();
    system->setTexture(engine::TextureCache::getInstance()->addBlankTexture("dot", 4, 4));
    system->setLife(2);
    system->setEmissionRate(static_cast<float>(count));
    system->setSpeed(50);
    system->setAngleVar(180);
    system->setGravity(engine::Vec2(0, -20));
    // 240 steps of 1/60 s are 4 s, two lifetimes, so the timed steps see particles dying and being
    // replaced, not the first fill.
    for (int warm = 0; warm < 240; ++warm) system->update(1.0f / 60);
    for (auto _ : state) system->update(1.0f / 60);
    state.counters["live"] = system->getParticleCount();
    system->release();
    engine::AutoreleasePool::getInstance()->clear();
    engine::ResetRegistry::resetAll();
}
BENCHMARK(BM_ParticleSystemStep)->Arg(100)->Arg(1000);

void BM_SnapshotOfAThousandSprites(benchmark::State& state) {
    std::vector<engine::RenderCommand> commands;
    for (int i = 0; i < 1000; ++i) {
        engine::RenderCommand command;
        command.kind = engine::RenderCommandKind::Quad;
        // 1000 commands share 50 names, 20 commands to a name.
        command.name = "sprite_" + std::to_string(i % 50) + ".png";
        // A grid of 40 columns and 25 rows. The 48x40 quads stand 30 and 28 apart, so neighbours
        // overlap. The last one, i = 999, starts at (1170, 672) and ends at (1218, 712), still
        // inside the 1280x720 picture.
        const float x = static_cast<float>(i % 40) * 30, y = static_cast<float>(i / 40) * 28;
        command.quad = engine::Quad::rectangle(engine::Rect(x, y, 48, 40), engine::Color4B::WHITE);
        commands.push_back(command);
    }
    for (auto _ : state) {
        engine::Image picture = engine::SceneSnapshot::paint(commands, engine::Size(1280, 720));
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_SnapshotOfAThousandSprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
