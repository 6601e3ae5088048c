#pragma once
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "tests/run/LevelCatalogueTestData.h"

// A small level catalogue for the data holders that read the levels, and a way to store a level's
// progress as the level maps would.
namespace levelcatalogue {

inline void load(const std::vector<runtest::LevelRow>& levels) {
    morvane::LevelLoader::getInstance()->loadLevels(runtest::catalogueRoot(levels));
    morvane::WorldState::getInstance()->load();
}

// Stores the level's state (0 locked, 1 unlocked, 2 completed) and reloads the progress.
inline void setState(morvane::LevelLoader::Info::Mode mode, const std::string& world, const std::string& level,
                     int state) {
    morvane::DataManager::getInstance()->setValueMapForKey(
        morvane::WorldState::levelStoredKey(mode, world, level),
        engine::ValueMap{
            {"state", state}, {"unlocked", false}, {"completed", false}, {"rank", 4}, {"rank_updated", false}});
    morvane::WorldState::getInstance()->load();
}

}  // namespace levelcatalogue
