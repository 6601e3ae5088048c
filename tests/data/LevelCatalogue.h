#pragma once
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"

// A small level catalogue for the data holders that read the levels, and a way to store a level's
// progress as the level maps would.
namespace levelcatalogue {

struct Level {
    const char* mode;
    const char* world;
    const char* name;
    int strength = 0;
    int toughness = 0;
    int dexterity = 0;
};

inline void load(const std::vector<Level>& levels) {
    engine::ValueVector entries;
    for (const Level& level : levels) {
        entries.emplace_back(engine::ValueMap{{"mode", level.mode},
                                              {"world", level.world},
                                              {"name", level.name},
                                              {"strength", level.strength},
                                              {"toughness", level.toughness},
                                              {"dexterity", level.dexterity}});
    }
    morvane::LevelLoader::getInstance()->loadLevels({{"levels", entries}});
    morvane::WorldState::getInstance()->load();
}

// Stores the level's state (0 locked, 1 unlocked, 2 completed) and reloads the progress.
inline void setState(morvane::LevelLoader::Info::Mode mode, const std::string& world, const std::string& level,
                     int state) {
    morvane::DataManager::getInstance()->setValueMapForKey(
        morvane::WorldState::levelStoredKey(mode, world, level),
        engine::ValueMap{{"state", state}, {"unlocked", false}, {"completed", false}, {"rank", 4}, {"rank_updated", false}});
    morvane::WorldState::getInstance()->load();
}

}  // namespace levelcatalogue
