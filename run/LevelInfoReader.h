#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "run/LevelLoader.h"

namespace morvane {

// Reads one entry of the data file's "levels" array into a level definition, checking every value.
// A key the entry leaves out reads as its default. A value of the wrong kind or a name the game does
// not know falls back to the default of its field and is reported, so the level is still filed: the
// progress finds a level's neighbours by their place in the catalogue, and a missing level would
// keep every level after it locked. Only an entry without a world and a name is refused.
class LevelInfoReader {
public:
    explicit LevelInfoReader(const engine::Value& entry) : _entry(entry) {}

    // The level; none when it is refused, with the reason in problem().
    std::optional<LevelLoader::Info> read();
    const std::string& problem() const { return _problem; }
    // What fell back, one text per field and fault ("\"stage\" names ...; ..."), in reading order.
    const std::vector<std::string>& fallbacks() const { return _fallbacks; }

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
    void readStage(Info& info);
    void readStats(Info& info);
    void readMission(Info& info);
    void readRewards(Info& info);
    void readMiniMissions(Info& info);
    void readMaxima(Info& info, const Category& category);
    void readSpawns(Info& info, const Category& category);
    std::vector<LevelLoader::SpawnInfo> readCandidates(const Info& info, const Category& category,
                                                       const engine::ValueVector& candidates);
    void readLinks(Info& info);
    // The type a name gives on the level's stage; NONE, reported under `field`, for an unknown name.
    AEClassification::Type typeOf(const std::string& name, const Info& info, const std::string& field);
    // A card text the catalogue knows; "NONE", reported, for any other.
    std::string card(const std::string& key);

    // The entry under `key` of `map`; null when absent.
    static const engine::Value* find(const engine::ValueMap& map, const std::string& key);
    // The value under `key`, when present and of the right kind; a value of another kind is reported
    // under `field` and reads as absent.
    std::optional<std::string> text(const engine::ValueMap& map, const std::string& key, const std::string& field);
    std::optional<int> integer(const engine::ValueMap& map, const std::string& key, const std::string& field);
    std::optional<bool> flag(const engine::ValueMap& map, const std::string& key, const std::string& field);
    const engine::ValueMap* table(const engine::ValueMap& map, const std::string& key);
    // A finite number, 0 or more; 0, reported, for anything else.
    float amount(const engine::Value* value, const std::string& what, const std::string& field);

    void fallBack(const std::string& field, const std::string& fault, const std::string& instead);
    bool refuse(const std::string& why);

    const engine::Value& _entry;
    const engine::ValueMap* _map = nullptr;
    std::string _problem;
    std::vector<std::string> _fallbacks;
};

}  // namespace morvane
