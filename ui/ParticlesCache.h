#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/Value.h"

namespace morvane {

// The particle descriptions of the game, each read once from its particle-designer property list
// and kept for the life of the process.
class ParticlesCache {
public:
    static ParticlesCache* getInstance();

    // Reads the description file unless `name` is cached already (a file that cannot be read is kept
    // as an empty description, after the file lookup's log line, and not read again).
    void preloadParticlesWithName(const std::string& name);
    bool hasParticlesWithName(const std::string& name) const { return _descriptions.count(name) != 0; }

private:
    ParticlesCache();

    std::unordered_map<std::string, engine::ValueMap> _descriptions;
};

}  // namespace morvane
