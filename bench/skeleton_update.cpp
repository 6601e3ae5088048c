// Advancing 200 skeletons of 40 bones, each with two tracks playing, by one 1/60 s frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonJsonReader.h"
#include "skeleton/SkeletonNode.h"

namespace {

// The run label further down spells out 200 and 40 as text, so it has to change together with
// these two constants.
constexpr int kBones = 40;
constexpr int kSkeletons = 200;

// Builds one keyframe object: key(0.25f, "\"angle\":20", false) gives {"time":0.250000,"angle":20}
// and a comma. The last key of a list leaves the comma out, since JSON allows none before a
// closing bracket.
std::string key(float time, const std::string& fields, bool last) {
    return "{\"time\":" + std::to_string(time) + "," + fields + "}" + (last ? "" : ",");
}

// A bone tree four levels deep; "RUN" moves every bone, "SLASH" turns ten of them and keys two events.
std::string benchSkeletonJson() {
    std::string bones = "{\"name\":\"b0\"}", run, slash;
    for (int i = 1; i < kBones; ++i) {
        // Each bone has up to three children: b1 to b3 hang from b0, b4 to b12 from those, b13 to
        // b39 from those, so 1 + 3 + 9 + 27 fills the 40 exactly. A parent's index is always lower
        // than its child's, so parents are listed first.
        std::string name = "b" + std::to_string(i), parent = "b" + std::to_string((i - 1) / 3);
        bones += ",{\"name\":\"" + name + "\",\"parent\":\"" + parent +
                 "\",\"x\":12,\"rotation\":" + std::to_string(i * 7) + "}";
    }
    for (int i = 0; i < kBones; ++i) {
        std::string name = "b" + std::to_string(i);
        run += std::string(i ? "," : "") + "\"" + name + "\":{\"rotate\":[" + key(0, "\"angle\":0", false) +
               key(0.25f, "\"angle\":20,\"curve\":[0.25,0,0.75,1]", false) + key(0.5f, "\"angle\":-10", false) +
               key(1, "\"angle\":0", true) + "],\"translate\":[" + key(0, "\"x\":0,\"y\":0", false) +
               key(0.5f, "\"x\":3,\"y\":2", false) + key(1, "\"x\":0,\"y\":0", true) + "]}";
        // Picks b0, b4 and so on up to b36. The comma test on i works because b0 is itself picked
        // and comes first; a condition that passed over b0 would leave a leading comma and broken
        // JSON.
        if (i % 4 == 0) {
            slash += std::string(i ? "," : "") + "\"" + name + "\":{\"rotate\":[" + key(0, "\"angle\":0", false) +
                     key(0.3f, "\"angle\":-45", false) + key(0.7f, "\"angle\":0", true) + "]}";
        }
    }
    return "{\"bones\":[" + bones + "],\"events\":{\"STEP\":{},\"SWISH\":{}},\"animations\":{" +
           "\"RUN\":{\"bones\":{" + run +
           "},\"events\":[{\"time\":0.1,\"name\":\"STEP\"},{\"time\":0.6,\"name\":\"STEP\"}]}," +
           "\"SLASH\":{\"bones\":{" + slash + "},\"events\":[{\"time\":0.3,\"name\":\"SWISH\"}]}}}";
}

// On a failed read the bench is marked as skipped with the reader's message and null is returned,
// so callers must return before using the data.
std::shared_ptr<const skeleton::SkeletonData> benchData(benchmark::State& bench) {
    std::string error;
    auto data = skeleton::SkeletonJsonReader::read(benchSkeletonJson(), "bench", nullptr, error);
    if (!data) bench.SkipWithError(error.c_str());
    return data;
}

void SkeletonUpdate(benchmark::State& bench) {
    std::shared_ptr<const skeleton::SkeletonData> data = benchData(bench);
    if (!data) return;
    struct Figure {
        skeleton::Skeleton pose;
        skeleton::AnimationState state;
    };
    std::vector<std::unique_ptr<Figure>> figures;
    // The listeners of all figures hold a reference to this one counter, so it has to outlive
    // every update.
    long events = 0;
    for (int i = 0; i < kSkeletons; ++i) {
        auto figure = std::make_unique<Figure>(Figure{skeleton::Skeleton(data), skeleton::AnimationState(data)});
        figure->state.setEventListener([&events](skeleton::TrackEntry&, const skeleton::EventData&) { ++events; });
        // Start times run from 0 to 1.99 s, spreading the figures over different points of the
        // looping run, while the second track starts alike for all.
        figure->state.setAnimation(0, "RUN", true)->setTrackTime(0.01f * static_cast<float>(i));
        figure->state.setAnimation(1, "SLASH", true);
        figures.push_back(std::move(figure));
    }
    for (auto _ : bench) {
        for (auto& figure : figures) figure->state.update(1.0f / 60.0f, figure->pose);
        // Makes the compiler treat the written poses as observed, so the updates cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
    // The total is divided by the iterations, giving the mean number of events per frame over all
    // figures.
    bench.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    bench.SetLabel("one frame of 200 skeletons x 40 bones x 2 tracks");
}
BENCHMARK(SkeletonUpdate)->Unit(benchmark::kMicrosecond);

// The same through skeleton nodes in a running scene: one whole director frame.
void SkeletonNodesFrame(benchmark::State& bench) {
    std::shared_ptr<const skeleton::SkeletonData> data = benchData(bench);
    if (!data) return;
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    for (int i = 0; i < kSkeletons; ++i) {
        skeleton::SkeletonNode* node = skeleton::SkeletonNode::createWithData(data);
        // Same tracks and offsets as in the bench above, so the two differ in the node and
        // director work around the animation.
        node->setAnimation(0, "RUN", true)->setTrackTime(0.01f * static_cast<float>(i));
        node->setAnimation(1, "SLASH", true);
        scene->addChild(node);
    }
    for (auto _ : bench) director->mainLoop(1.0f / 60.0f);
    bench.SetLabel("one director frame with 200 skeleton nodes");
}
BENCHMARK(SkeletonNodesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
