// Reading a 1 MB property list into a ValueMap and writing it back.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/io/PropertyList.h"

namespace {

// A data file shaped like a game's balance tables: records of named numbers, nested rows and texts.
engine::Value record(int index) {
    engine::ValueMap level;
    level["world"] = engine::Value(std::to_string(index % 12 + 1));
    level["name"] = engine::Value("level name " + std::to_string(index) + " & <friends>");
    level["strength"] = engine::Value(index * 37 % 1000);
    level["toughness"] = engine::Value(index * 53 % 1000);
    // Most sevenths have no short decimal form, so the writer and the parser also meet long
    // fractions.
    level["ratio"] = engine::Value(index / 7.0);
    level["flying"] = engine::Value(index % 3 == 0);
    engine::ValueVector rows;
    for (int row = 0; row < 4; ++row) {
        rows.emplace_back(
            engine::ValueVector{engine::Value(row), engine::Value(index + row), engine::Value(row * 0.5)});
    }
    level["stats"] = engine::Value(std::move(rows));
    level["reward"] =
        engine::Value(engine::ValueMap{{"coins", engine::Value(index * 10)}, {"item", engine::Value("MATERIAL_01")}});
    return engine::Value(std::move(level));
}

const engine::ValueMap& sampleMap() {
    // Built once, on the first call, then shared by the read and write benchmarks.
    static const engine::ValueMap sample = [] {
        engine::ValueMap map;
        engine::ValueVector& levels = map["levels"].asValueVector();
        // The size test turns the whole map into text, so records are added 64 at a time to keep
        // those conversions few. The loop ends at the first batch that reaches 1,048,576 bytes,
        // which may overshoot by part of a batch; the bound on i ends it in any case.
        for (int i = 0; engine::PropertyList::toText(map).size() < (1u << 20) && i < 100000; i += 64) {
            for (int j = i; j < i + 64; ++j) levels.push_back(record(j));
        }
        map["version"] = engine::Value(3);
        return map;
    }();
    return sample;
}

const std::string& sampleText() {
    // The text to be read is the writer's own output, so both benchmarks work on the same data.
    static const std::string text = engine::PropertyList::toText(sampleMap());
    return text;
}

void BM_ReadPropertyList(benchmark::State& state) {
    // Fetched before the loop, so building the sample isn't timed.
    const std::string& text = sampleText();
    for (auto _ : state) {
        engine::ValueMap map = engine::PropertyList::parseMap(text, "bench");
        benchmark::DoNotOptimize(map);
    }
    // Both factors are widened to 64 bits before multiplying, as the total over many iterations of
    // a megabyte can pass 32 bits.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_WritePropertyList(benchmark::State& state) {
    const engine::ValueMap& map = sampleMap();
    size_t written = 0;
    for (auto _ : state) {
        std::string text = engine::PropertyList::toText(map);
        // The map doesn't change between passes, so the size of the last text stands for every
        // iteration in the byte total below.
        written = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(written));
    state.counters["bytes"] = static_cast<double>(written);
}

}  // namespace

BENCHMARK(BM_ReadPropertyList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePropertyList)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
