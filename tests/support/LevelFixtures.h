#pragma once
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/base/Value.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"

namespace testsupport {

struct LevelRow {
    const char* mode;
    const char* world;
    const char* name;
    int strength = 0;
    int toughness = 0;
    int dexterity = 0;
};

// The "levels" array of a data file listing the given levels in order.
inline engine::ValueMap catalogueRoot(const std::vector<LevelRow>& rows) {
    engine::ValueVector levels;
    for (const LevelRow& row : rows) {
        levels.emplace_back(engine::ValueMap{{"world", row.world},
                                             {"name", row.name},
                                             {"mode", row.mode},
                                             {"strength", row.strength},
                                             {"toughness", row.toughness},
                                             {"dexterity", row.dexterity}});
    }
    return {{"levels", levels}};
}

// Loads a small level catalogue and the world progress, as the data holders that read the levels need.

inline void loadLevelCatalogue(const std::vector<LevelRow>& levels) {
    morvane::LevelLoader::getInstance()->loadLevels(catalogueRoot(levels));
    morvane::WorldState::getInstance()->load();
}

// The story levels 1-1 to 1-6, 2-1 and 2-2: every level at which a menu mode opens, and their neighbours.
inline void loadMenuUnlockLevels() {
    loadLevelCatalogue({{"PRIMARY_MODE", "1", "1"},
                        {"PRIMARY_MODE", "1", "2"},
                        {"PRIMARY_MODE", "1", "3"},
                        {"PRIMARY_MODE", "1", "4"},
                        {"PRIMARY_MODE", "1", "5"},
                        {"PRIMARY_MODE", "1", "6"},
                        {"PRIMARY_MODE", "2", "1"},
                        {"PRIMARY_MODE", "2", "2"}});
}

// Stores the level's state (0 locked, 1 unlocked, 2 completed) and reloads the progress.
inline void setLevelState(morvane::LevelLoader::Info::Mode mode, const std::string& world, const std::string& level,
                          int state) {
    morvane::DataManager::getInstance()->setValueMapForKey(
        morvane::WorldState::levelStoredKey(mode, world, level),
        engine::ValueMap{
            {"state", state}, {"unlocked", false}, {"completed", false}, {"rank", 4}, {"rank_updated", false}});
    morvane::WorldState::getInstance()->load();
}

}  // namespace testsupport
