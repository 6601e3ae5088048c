#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "data/CardTable.h"
#include "data/ObserverList.h"
#include "engine/base/Value.h"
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

    // Records a result and saves the level; completing it for the first time unlocks the next level
    // when that one is locked. The best rank only ever improves. True when the state changed; a level
    // outside the catalogue records nothing.
    bool update(Mode mode, const std::string& world, const std::string& level, LevelState newState, Rank rank);

    // Clear one one-shot flag of the level and save the level, once the level maps have played its
    // animation.
    void unlockedFlagUsed(Mode mode, const std::string& world, const std::string& level);
    void completedFlagUsed(Mode mode, const std::string& world, const std::string& level);
    void rankUpdatedFlagUsed(Mode mode, const std::string& world, const std::string& level);

    // The unlocked story level, the one the player plays next; invalidLevel() when there is none.
    LevelData getPrimaryCurrentLevelData() const;

    // The level before: the previous one of its world or, in the story, the last of the previous
    // world; NOT_EXISTS for a first level.
    LevelData::Id previousLevelId(Mode mode, const std::string& world, const std::string& level) const;
    // The level after: the next one of its world or, in the story, the first of the next world (which
    // may not exist); NOT_EXISTS after the last level of any other world.
    LevelData::Id nextLevelId(Mode mode, const std::string& world, const std::string& level) const;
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
    // Every record and the local save time in one transaction: false, with nothing stored, when the
    // store refused any of it.
    bool save();
    void loadLevelData(Mode mode, const std::string& world, const std::string& level);
    // Reads every level of the catalogue; the observers are told.
    void load();

    // Forgets the level's stored record; its progress starts again locked.
    void eraseLevelData(Mode mode, const std::string& world, const std::string& level);
    // Forgets every stored record and loads again, so every level gets its first-launch record.
    void erase();

    // Developer shortcut: completes, with the lowest rank, every level of the mode up to this one (the
    // story in catalogue order, a challenge world's levels) and tells the observers. False when the
    // level is already completed or not in the catalogue.
    bool hardUnlock(Mode mode, const std::string& world, const std::string& level);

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

    void useFlag(Mode mode, const std::string& world, const std::string& level, bool LevelData::*flag);
    // The level's record from the store; none when nothing (or an unreadable record) is stored.
    std::optional<LevelData> storedLevelData(Mode mode, const std::string& world, const std::string& level) const;
    // Gives every catalogue level that has no record yet its default record. Run after all stored
    // records are in, so that a default never depends on the order of the catalogue.
    void fillDefaults();
    void tellHeavyChange();

    static engine::ValueMap recordMap(const LevelData& data);
    // The record a saved map describes; none when a value has the wrong kind or is out of range.
    static std::optional<LevelData> recordFromMap(const LevelData::Id& id, const engine::ValueMap& map);
    bool isCompleted(const LevelLoader::Info& info) const;
    int completedLevelsOfWorld(Mode mode, const std::string& world) const;

    ObserverList<WorldStateObserver> _observers;
    std::unordered_map<std::string, LevelData> _levels;
};

}  // namespace morvane
