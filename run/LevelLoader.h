#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace morvane {

// The catalogue of every level of every mode, as the data file's "levels" array lists them.
class LevelLoader {
public:
    // One level's definition; a copyable value whose default has empty strings, mode 0 and zeros.
    struct Info {
        enum Mode : int { TUTORIAL_MODE = 0, PRIMARY_MODE = 1, SECONDARY_MODE = 2, TOURNAMENT_MODE = 3 };

        std::string world;
        std::string name;
        Mode mode = TUTORIAL_MODE;
        bool flying = false;
        int strength = 0;
        int toughness = 0;
        int dexterity = 0;
        int strengthRequired = 0;
        int toughnessRequired = 0;
        int dexterityRequired = 0;
    };

    static LevelLoader* getInstance();

    // Replaces the catalogue with the levels under the root's "levels".
    void loadLevels(const engine::ValueMap& root);
    void unload();

    std::vector<Info> getLevels() const { return _levels; }
    // Empty when the pair has no level.
    std::vector<Info> getLevelsWithModeAndWorld(Info::Mode mode, const std::string& world) const;
    // A default Info when there is no such level.
    Info getLevelInfoWithLevel(Info::Mode mode, const std::string& world, const std::string& name) const;
    // In order of first appearance; empty for a mode without levels.
    std::vector<std::string> getWorldIdsWithMode(Info::Mode mode) const;

    // "TUTORIAL_MODE" … "TOURNAMENT_MODE"; anything else is the tutorial mode.
    static Info::Mode getModeFromName(const std::string& name);
    // "1 - 2 - 3" for mode 1, world "2", level "3".
    static std::string levelKey(Info::Mode mode, const std::string& world, const std::string& name);
    // "1 - 2" for mode 1, world "2".
    static std::string getModeWorldKey(Info::Mode mode, const std::string& world);

private:
    LevelLoader() = default;

    void file(const Info& info);

    std::map<std::string, Info> _levelsByKey;
    std::vector<Info> _levels;
    std::map<std::string, std::vector<Info>> _levelsByModeWorld;
    std::map<int, std::vector<std::string>> _worldIdsByMode;
};

}  // namespace morvane
