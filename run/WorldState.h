#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "data/CardTable.h"
#include "data/ObserverList.h"
#include "engine/Value.h"
#include "run/LevelData.h"
#include "run/WorldStateObserver.h"

namespace morvane {

// The player's progress through the levels of the catalogue, one stored record per level.
class WorldState {
public:
    using Mode = LevelLoader::Info::Mode;

    static WorldState* getInstance();

    void addObserver(WorldStateObserver* observer) { _observers.add(observer); }
    void removeObserver(WorldStateObserver* observer) { _observers.remove(observer); }

    // A copy of the level's record; invalidLevel() when there is none.
    LevelData getLevelData(Mode mode, const std::string& world, const std::string& level) const;
    // "WORLDSTATE_1 - 2 - 3" for mode 1, world "2", level "3".
    static std::string levelStoredKey(Mode mode, const std::string& world, const std::string& level);

    // Clears the level's one-shot completed flag and saves the level.
    void completedFlagUsed(Mode mode, const std::string& world, const std::string& level);

    LevelData::Id previousLevelId(Mode mode, const std::string& world, const std::string& level) const;
    bool previousLevelIsCompleted(Mode mode, const std::string& world, const std::string& level) const;
    LevelData defaultLevelData(Mode mode, const std::string& world, const std::string& level) const;

    // Completed levels of the story worlds of the catalogue; a level without a record is not completed.
    int getNumPrimaryLevelsCompleted() const;
    // Story worlds whose every level is completed (a world without levels counts).
    int getNumPrimaryWorldsCompleted() const;
    // Completed levels of the hero's challenge world.
    int getNumSecondaryLevelsCompleted(CardTable::Id heroId) const;

    // Writes the level's record, unless the level has none.
    void saveLevelData(Mode mode, const std::string& world, const std::string& level);
    void save();
    void loadLevelData(Mode mode, const std::string& world, const std::string& level);
    // Reads every level of the catalogue; the observers are told.
    void load();

    // The challenge world of a hero ("" for other ids) and back (0 for other worlds).
    static std::string getSecondaryWorldIdForCharacter(CardTable::Id id);
    static CardTable::Id getCharacterForSecondaryWorldId(const std::string& world);

    // The "world_state" section of the cloud save: storage key -> saved record.
    engine::ValueMap getCloudDictionary() const;
    // Replaces the progress with such a section and stores it; nobody is told. A section holding an
    // unreadable record is refused whole and changes nothing.
    void loadCloudDictionary(const engine::ValueMap& dictionary);

private:
    WorldState() = default;

    static engine::ValueMap recordMap(const LevelData& data);
    // The record a saved map describes; none when a value has the wrong kind or is out of range.
    static std::optional<LevelData> recordFromMap(const LevelData::Id& id, const engine::ValueMap& map);
    bool isCompleted(const LevelLoader::Info& info) const;
    int completedLevelsOfWorld(Mode mode, const std::string& world) const;

    ObserverList<WorldStateObserver> _observers;
    std::unordered_map<std::string, LevelData> _levels;
};

}  // namespace morvane
