#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "run/LevelLoader.h"

namespace morvane {

// Reads one entry of the data file's "levels" array into a level definition, checking every value:
// a key the entry leaves out reads as its default, a value of the wrong kind or a name the game does
// not know refuses the whole level.
class LevelInfoReader {
public:
    explicit LevelInfoReader(const engine::Value& entry) : _entry(entry) {}

    // The level; none when it is refused, with the reason in problem().
    std::optional<LevelLoader::Info> read();
    const std::string& problem() const { return _problem; }

private:
    using Info = LevelLoader::Info;

    // One spawn category: its maximum table, its spawn tables and where they go.
    struct Category {
        const char* maxKey;
        const char* spawnKey;
        LevelLoader::MaxTable Info::*maxima;
        std::vector<AEClassification::Type> Info::*types;
        LevelLoader::SpawnTable Info::*spawns;
    };

    bool readIdentity(Info& info);
    bool readStage(Info& info);
    bool readStats(Info& info);
    bool readMission(Info& info);
    bool readRewards(Info& info);
    bool readMiniMissions(Info& info);
    bool readCategory(Info& info, const Category& category);
    bool readMaxima(Info& info, const Category& category, const engine::ValueMap& table);
    bool readSpawns(Info& info, const Category& category, const engine::ValueMap& table);
    bool readLinks(Info& info);

    // The entry under `key` of `map`; null when absent.
    static const engine::Value* find(const engine::ValueMap& map, const std::string& key);
    bool text(const engine::ValueMap& map, const std::string& key, std::string& into);
    bool integer(const engine::ValueMap& map, const std::string& key, int& into);
    bool flag(const engine::ValueMap& map, const std::string& key, bool& into);
    // A finite number, 0 or more.
    bool amount(const engine::Value& value, const std::string& what, float& into);
    bool table(const engine::ValueMap& map, const std::string& key, const engine::ValueMap*& into);
    bool refuse(const std::string& why);

    const engine::Value& _entry;
    const engine::ValueMap* _map = nullptr;
    std::string _problem;
};

}  // namespace morvane
