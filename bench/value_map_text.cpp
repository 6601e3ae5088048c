// Writing and reading the saved text of a profile-sized value map (about 100 KB).
#include <benchmark/benchmark.h>

#include <string>

#include "app/Utilities.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The numbers come from the hero index: id 7 gives C4_03, since 7 % 4 + 1 = 4 and 7 % 5 + 1 = 3,
// so the names repeat after twenty heroes.
ValueMap armourCard(int id, int level) {
    ValueMap card;
    card["id"] = "ARMOUR_HELMET_C" + std::to_string(id % 4 + 1) + "_0" + std::to_string(id % 5 + 1);
    card["level"] = level;
    card["materials"] = ValueVector{Value("MATERIAL_IRON_01"), Value("MATERIAL_SILK_02"), Value(3)};
    return card;
}

// Heroes with equipped armour, card lists, timestamps and flags, like a saved profile.
ValueMap profileLikeMap(size_t targetBytes) {
    ValueMap profile;
    profile["xp"] = 123456;
    profile["main_currency"] = 999999;
    profile["hard_currency"] = 4321;
    profile["local_save_timestamp"] = 1700000000123.25;
    profile["name"] = "Player <one> & friends";
    // The map is written out again before every hero to measure it, so the loop stops at the first
    // hero count whose text reaches targetBytes; the result may overshoot by part of a hero.
    for (int hero = 0; morvane::Utilities::serializeValueMap(profile).size() < targetBytes; ++hero) {
        ValueMap character;
        character["id"] = "CHARACTER_C" + std::to_string(hero % 4 + 1) + "_0" + std::to_string(hero % 3 + 1);
        character["level"] = hero % 30;
        character["unlocked"] = hero % 2 == 0;
        character["speed"] = 1.12f;
        ValueMap armour;
        for (const char* slot : {"WEAPON", "HELMET", "CHEST", "WRISTBAND", "BOOTS", "MAGIC"}) {
            armour[slot] = armourCard(hero, hero % 10 + 1);
        }
        character["armour"] = armour;
        ValueVector history;
        // Hero 2 at i = 3 gives 1700000002001.5: large doubles with a half, which need more digits
        // than a float holds.
        for (int i = 0; i < 8; ++i) history.push_back(Value(1700000000000.0 + hero * 1000.0 + i * 0.5));
        character["history"] = history;
        profile["hero_" + std::to_string(hero)] = character;
    }
    return profile;
}

const ValueMap& profile() {
    // Built on the first call and kept, so writing and reading work on the same map.
    static const ValueMap map = profileLikeMap(100 * 1024);
    return map;
}

void BM_WriteValueMapText(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = morvane::Utilities::serializeValueMap(profile());
        // The map does not change between passes, so the last length can stand for all of them in
        // the throughput below.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["text_bytes"] = double(bytes);
}
BENCHMARK(BM_WriteValueMapText);

void BM_ReadValueMapText(benchmark::State& state) {
    // The text is made once before the loop, so the timed part is the reading.
    const std::string text = morvane::Utilities::serializeValueMap(profile());
    for (auto _ : state) {
        ValueMap map = morvane::Utilities::deserializeValueMap(text);
        benchmark::DoNotOptimize(map);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["text_bytes"] = double(text.size());
}
BENCHMARK(BM_ReadValueMapText);

}  // namespace

BENCHMARK_MAIN();
