#pragma once
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace testsupport {

// One candidate of a spawn chain: the type name, its absolute probability and the metres before the
// category may spawn again.
struct ChainLink {
    const char* type;
    double probability;
    double meters;
};

// A level entry of the data file carrying every key the catalogue reads: stage "MOUNTAINS", mission
// "KILL_ENEMIES" 3, stats 1, flat ground links, no side objective and nothing to spawn.
engine::ValueMap runLevel(const std::string& mode, const std::string& world, const std::string& name);
// `category` is "enemies", "collectibles", "obstacles" or "others".
void setMaximum(engine::ValueMap& level, const std::string& category, const std::string& type, int count);
// The chain after `after` ("START" before the first spawn).
void setChain(engine::ValueMap& level, const std::string& category, const std::string& after,
              const std::vector<ChainLink>& links);
void addMiniMission(engine::ValueMap& level, const std::string& type, int target);
void setMission(engine::ValueMap& level, const std::string& type, int target);
// A story level (world 1, level 2) on `stage` whose mission is the boss of that stage, met 50 m in.
engine::ValueMap bossLevel(const std::string& stage, bool flying);

// The levels as the level catalogue (with their progress), and the chosen one in the navigation state.
void chooseLevel(const std::vector<engine::ValueMap>& levels, size_t chosen);

}  // namespace testsupport
