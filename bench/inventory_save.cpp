// One change of an inventory holding 500 armour cards, saved at once through the key-value store
// (SQLite in WAL mode with synchronous NORMAL). Target: at most 1 ms per change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/Card.h"
#include "data/Inventory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"

namespace {

constexpr int kArmourCards = 500;

// mkdtemp writes the final name over the X's in place, so the pattern must be a mutable string. It
// returns null on failure, which becomes an empty string here.
std::string makeSaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyreave-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? made : "";
}

void BM_InventoryChangeWith500Cards(benchmark::State& state) {
    const std::string folder = makeSaveFolder();
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::FileUtils::getInstance()->setSearchPaths({"localization"});
    engine::KeyValueStore::getInstance()->open(engine::KeyValueStore::defaultPath());

    morvane::Inventory* inventory = morvane::Inventory::getInstance();
    inventory->load();
    for (int i = 0; i < kArmourCards; ++i) {
        // Ids run from 20 to 109. As 5 divides 90, an id comes back with the same second argument:
        // i = 0 and i = 90 both give 20 and 1. The 500 cards are thus 90 distinct pairs, each
        // added five or six times.
        const morvane::Card::Id id = 20 + i % 90;
        inventory->addCard(morvane::Card::create(morvane::Card::armourValueMap(id, 1 + i % 5, {})));
    }
    engine::AutoreleasePool::getInstance()->clear();
    morvane::Card* material = morvane::Card::createDefault(152);
    // Retained before the pool is cleared, so the card outlives that clear and stays valid for the
    // whole loop.
    material->retain();
    engine::AutoreleasePool::getInstance()->clear();

    // Adding and removing take turns, so the inventory stays within one card of its starting size
    // however many iterations run. The reported time is the mean of both kinds of change.
    bool adding = true;
    for (auto _ : state) {
        if (adding) {
            inventory->addCard(material);
        } else {
            inventory->removeCard(material);
        }
        adding = !adding;
    }
    state.counters["armour_cards"] = static_cast<double>(inventory->getArmourCards(0).size());
    state.counters["saved_bytes"] = static_cast<double>(
        engine::KeyValueStore::getInstance()->getStringForKey(morvane::Inventory::armourCardsKey()).size());
    material->release();
    engine::KeyValueStore::getInstance()->close();
    // With an error code passed, a folder that can't be removed doesn't throw and end the
    // benchmark.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

}  // namespace

BENCHMARK(BM_InventoryChangeWith500Cards)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
