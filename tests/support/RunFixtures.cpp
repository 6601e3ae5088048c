/*
 * Describes levels as value trees for tests of a run and makes one of them the current level.
 * runLevel gives a complete level with empty spawn tables, the setters then change that tree in
 * place, and chooseLevel loads the finished trees. The setters write into tables that runLevel has
 * created, so they need a level that came from it.
 */
#include "tests/support/RunFixtures.h"

#include "app/NavigationManager.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"

namespace testsupport {

engine::ValueMap runLevel(const std::string& mode, const std::string& world, const std::string& name) {
    engine::ValueMap level{
        {"world", world},
        {"name", name},
        {"mode", mode},
        {"flying", false},
        {"stage", "MOUNTAINS"},
        {"strength", 1},
        {"toughness", 1},
        {"dexterity", 1},
        {"strength_required", 0},
        {"toughness_required", 0},
        {"dexterity_required", 0},
        {"mission_type", "KILL_ENEMIES"},
        {"mission_target", 3},
        {"xp", 100},
        {"reward1", "NONE"},
        {"reward2", "NONE"},
        {"reward3", "NONE"},
        {"guaranteed_reward", "NONE"},
        {"mini_missions", engine::ValueVector()},
        {"linkable_info", engine::ValueMap{{"0", engine::ValueMap{{"1", 1.0}}}, {"1", engine::ValueMap{{"1", 1.0}}}}},
    };
    // Creates the tables that setMaximum and setChain fill, such as "max_enemies" and
    // "spawn_info_enemies"; their `category` should be one of these four names.
    for (const char* category : {"enemies", "collectibles", "obstacles", "others"}) {
        level[std::string("max_") + category] = engine::ValueMap();
        level[std::string("spawn_info_") + category] = engine::ValueMap();
    }
    return level;
}

void setMaximum(engine::ValueMap& level, const std::string& category, const std::string& type, int count) {
    level["max_" + category].asValueMap()[type] = count;
}

void setChain(engine::ValueMap& level, const std::string& category, const std::string& after,
              const std::vector<ChainLink>& links) {
    engine::ValueVector chain;
    for (const ChainLink& link : links)
        chain.emplace_back(
            engine::ValueMap{{"type", link.type}, {"probability", link.probability}, {"meters", link.meters}});
    // Replaces any chain already stored for `after`, so all its links have to be passed in one
    // call.
    level["spawn_info_" + category].asValueMap()[after] = chain;
}

void addMiniMission(engine::ValueMap& level, const std::string& type, int target) {
    // Adds to the list, so repeated calls pile up, whereas setMission overwrites the level's
    // single mission.
    level["mini_missions"].asValueVector().emplace_back(engine::ValueMap{{"type", type}, {"target", target}});
}

void setMission(engine::ValueMap& level, const std::string& type, int target) {
    level["mission_type"] = type;
    level["mission_target"] = target;
}

engine::ValueMap bossLevel(const std::string& stage, bool flying) {
    engine::ValueMap level = runLevel("PRIMARY_MODE", "1", "2");
    level["stage"] = stage;
    level["flying"] = flying;
    setMission(level, "KILL_BOSS", 1);
    // One boss is allowed, matching the mission's target of 1, and the chain from "START" holds
    // nothing but that boss, with probability 1 at 50 metres.
    setMaximum(level, "enemies", "BOSS", 1);
    setChain(level, "enemies", "START", {{"BOSS", 1.0, 50.0}});
    return level;
}

void chooseLevel(const std::vector<engine::ValueMap>& levels, size_t chosen) {
    engine::ValueVector entries;
    for (const engine::ValueMap& level : levels) entries.emplace_back(level);
    // The levels are loaded before the world progress, which needs them, and the choice is made
    // last, once both are in place.
    morvane::LevelLoader::getInstance()->loadLevels(engine::ValueMap{{"levels", entries}});
    morvane::WorldState::getInstance()->load();
    // An index past the end throws here, when the catalogue and the progress have already been
    // replaced.
    const engine::ValueMap& level = levels.at(chosen);
    morvane::NavigationManager::getInstance()->setLevel(
        morvane::LevelLoader::getModeFromName(level.at("mode").asString()), level.at("world").asString(),
        level.at("name").asString());
}

}  // namespace testsupport
