/*
 * Keeps the progress of each catalogue level (state, best rank and flags for news not yet shown)
 * in _levels, under the same key that DataManager stores it by. load() reads the stored records
 * and then fills the gaps with defaults; it has to run before update(), which refuses levels that
 * are not in the map. update() records a result, saves it and opens the level that follows. The
 * cloud methods exchange the same record maps as local storage, and observers hear of load() and
 * hardUnlock() once the map is complete.
 */
#include "run/WorldState.h"

#include <array>
#include <utility>
#include <vector>

#include "app/Utilities.h"
#include "data/DataManager.h"
#include "data/SavedValueCheck.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace morvane {
namespace {

WorldState* instance = nullptr;

// Part of the saved format: under a renamed key, values saved earlier are no longer found.
const char* const STATE_KEY = "state";
const char* const UNLOCKED_KEY = "unlocked";
const char* const COMPLETED_KEY = "completed";
const char* const RANK_KEY = "rank";
const char* const RANK_UPDATED_KEY = "rank_updated";

// Hero id and world id, searched in both directions, so each hero and each world may stand here
// only once; a second row would be hidden by the first. The numbers do not run in step: hero 5 has
// world "11".
const std::array<std::pair<CardTable::Id, const char*>, 12> SECONDARY_WORLDS = {{
    {3, "1"},
    {4, "3"},
    {5, "11"},
    {6, "4"},
    {7, "2"},
    {8, "10"},
    {9, "5"},
    {10, "7"},
    {11, "9"},
    {12, "6"},
    {13, "8"},
    {14, "12"},
}};

// Level and world ids are decimal texts; a text that is no number reads as 0.
int numberOf(const std::string& text) { return Utilities::stoi(text); }

// The id after `number`, in wider arithmetic so that the largest id has one too.
std::string nextNumberText(int number) { return std::to_string(static_cast<long long>(number) + 1); }

}  // namespace

WorldState* WorldState::getInstance() {
    if (!instance) {
        instance = new WorldState();
        engine::registerSingleton(instance, "WorldState");
    }
    return instance;
}

// Serves as the key in _levels and in storage alike. Changing the text would cut players off from
// their saved records.
std::string WorldState::levelStoredKey(Mode mode, const std::string& world, const std::string& level) {
    return "WORLDSTATE_" + LevelLoader::levelKey(mode, world, level);
}

// Returns a copy, so changing it does not touch the stored progress; a level that is not in the
// map gives the invalid level.
LevelData WorldState::getLevelData(Mode mode, const std::string& world, const std::string& level) const {
    auto found = _levels.find(levelStoredKey(mode, world, level));
    return found == _levels.end() ? LevelData::invalidLevel() : found->second;
}

// Returns whether the state changed, not whether the rank did. Replaying a COMPLETED level with a
// better rank returns false, yet the rank is recorded and saved.
bool WorldState::update(Mode mode, const std::string& world, const std::string& level, LevelState newState, Rank rank) {
    const std::string key = levelStoredKey(mode, world, level);
    auto found = _levels.find(key);
    if (found == _levels.end()) {
        engine::Log::format("WorldState: %s is no level of the catalogue; no result recorded", key.c_str());
        return false;
    }
    LevelData& record = found->second;
    // Has to be taken before the state is overwritten below.
    const bool changed = newState != record.state;
    // Both flags are set anew on each call, so they speak of this change only: recording COMPLETED
    // a second time turns `completed` off.
    record.unlocked = changed && newState == LevelState::UNLOCKED;
    record.completed = changed && newState == LevelState::COMPLETED;
    record.state = newState;
    // A lower value is a better rank, so an equal or worse result leaves the record alone.
    // rankUpdated is not cleared here; it stays on until rankUpdatedFlagUsed().
    if (rank < record.rank) {
        record.rank = rank;
        record.rankUpdated = true;
    }
    saveLevelData(mode, world, level);
    if (changed && newState == LevelState::COMPLETED) {
        // Only a LOCKED level is opened, so one already UNLOCKED or COMPLETED is not set back. The
        // inner call passes UNLOCKED and therefore cannot come here again: one completion opens
        // one level at most. After the last level of the last world the id is not in the map and
        // nothing happens.
        const LevelData::Id next = nextLevelId(mode, world, level);
        auto following = _levels.find(levelStoredKey(next.mode, next.world, next.level));
        if (!next.notExists() && following != _levels.end() && following->second.state == LevelState::LOCKED)
            update(next.mode, next.world, next.level, LevelState::UNLOCKED, Rank::NONE);
    }
    return changed;
}

// The shared body of the three methods below, which choose the flag by member pointer. It saves at
// once, so that news already shown does not come back after a restart.
void WorldState::useFlag(Mode mode, const std::string& world, const std::string& level, bool LevelData::*flag) {
    auto found = _levels.find(levelStoredKey(mode, world, level));
    if (found == _levels.end()) return;
    found->second.*flag = false;
    saveLevelData(mode, world, level);
}

void WorldState::unlockedFlagUsed(Mode mode, const std::string& world, const std::string& level) {
    useFlag(mode, world, level, &LevelData::unlocked);
}

void WorldState::completedFlagUsed(Mode mode, const std::string& world, const std::string& level) {
    useFlag(mode, world, level, &LevelData::completed);
}

void WorldState::rankUpdatedFlagUsed(Mode mode, const std::string& world, const std::string& level) {
    useFlag(mode, world, level, &LevelData::rankUpdated);
}

// The first in catalogue order that is open but not yet completed; invalid when there is none, as
// when all primary levels are completed.
LevelData WorldState::getPrimaryCurrentLevelData() const {
    for (const auto& info : LevelLoader::getInstance()->getLevels()) {
        if (info.mode != LevelLoader::Info::PRIMARY_MODE) continue;
        auto found = _levels.find(levelStoredKey(info.mode, info.world, info.name));
        if (found != _levels.end() && found->second.state == LevelState::UNLOCKED) return found->second;
    }
    return LevelData::invalidLevel();
}

// Level "4" gives "3" in the same world. Level "1" of primary world "3" gives the last level of
// world "2", whose number is taken from the count of levels, so levels must be numbered from 1
// without gaps. Level "1" of primary world "1", or of a world in another mode, has no predecessor.
LevelData::Id WorldState::previousLevelId(Mode mode, const std::string& world, const std::string& level) const {
    const int number = numberOf(level);
    if (number >= 2) return {mode, world, std::to_string(number - 1)};
    const int worldNumber = numberOf(world);
    if (mode == LevelLoader::Info::PRIMARY_MODE && worldNumber >= 2) {
        const std::string previousWorld = std::to_string(worldNumber - 1);
        const size_t levels = LevelLoader::getInstance()->getLevelsWithModeAndWorld(mode, previousWorld).size();
        return {mode, previousWorld, std::to_string(levels)};
    }
    return LevelData::Id::NOT_EXISTS;
}

// In a primary world "2" of ten levels, "9" gives "10", and "10" gives level "1" of world "3".
// That world is not checked for here, so a caller has to look the id up in the map, as update()
// does.
LevelData::Id WorldState::nextLevelId(Mode mode, const std::string& world, const std::string& level) const {
    // Widened before the addition, since the largest int plus 1 would overflow.
    const long long next = static_cast<long long>(numberOf(level)) + 1;
    const size_t levels = LevelLoader::getInstance()->getLevelsWithModeAndWorld(mode, world).size();
    if (next >= 1 && static_cast<unsigned long long>(next) <= levels) return {mode, world, std::to_string(next)};
    if (mode == LevelLoader::Info::PRIMARY_MODE) return {mode, nextNumberText(numberOf(world)), "1"};
    return LevelData::Id::NOT_EXISTS;
}

bool WorldState::previousLevelIsCompleted(Mode mode, const std::string& world, const std::string& level) const {
    const LevelData::Id previous = previousLevelId(mode, world, level);
    // Nothing before it means nothing to wait for, and so the first level of a chain is open.
    if (previous.notExists()) return true;
    auto found = _levels.find(levelStoredKey(previous.mode, previous.world, previous.level));
    // A predecessor that is not in the map counts as not completed, so records must be in place
    // before this is asked.
    return found != _levels.end() && found->second.state == LevelState::COMPLETED;
}

LevelData WorldState::defaultLevelData(Mode mode, const std::string& world, const std::string& level) const {
    LevelData data;
    data.id = {mode, world, level};
    // Tutorial levels keep LevelData's own initial values and do not depend on a predecessor.
    if (mode == LevelLoader::Info::TUTORIAL_MODE) return data;
    data.state = previousLevelIsCompleted(mode, world, level) ? LevelState::UNLOCKED : LevelState::LOCKED;
    // Only the very first primary level carries the flag by default. Level "1" of a secondary
    // world also starts UNLOCKED, but with the flag off.
    data.unlocked = mode == LevelLoader::Info::PRIMARY_MODE && world == "1" && level == "1";
    return data;
}

// The id is left out, since the key already names the level; recordFromMap() gets it from its
// caller. The enums are saved as numbers, so reordering them would change the meaning of saved
// records.
engine::ValueMap WorldState::recordMap(const LevelData& data) {
    engine::ValueMap map;
    map[STATE_KEY] = static_cast<int>(data.state);
    map[UNLOCKED_KEY] = data.unlocked;
    map[COMPLETED_KEY] = data.completed;
    map[RANK_KEY] = static_cast<int>(data.rank);
    map[RANK_UPDATED_KEY] = data.rankUpdated;
    return map;
}

// All or nothing: a single value out of bounds rejects the whole record, so a half-read one does
// not get into the map. The bounds also guard the casts to the enums below, and a new state or
// rank needs a wider bound here.
std::optional<LevelData> WorldState::recordFromMap(const LevelData::Id& id, const engine::ValueMap& map) {
    const auto state = SavedValueCheck::boundedEntry(map, STATE_KEY, 0, 0, 2);
    const auto unlocked = SavedValueCheck::boundedEntry(map, UNLOCKED_KEY, 0, 0, 1);
    const auto completed = SavedValueCheck::boundedEntry(map, COMPLETED_KEY, 0, 0, 1);
    const auto rank = SavedValueCheck::boundedEntry(map, RANK_KEY, static_cast<int>(Rank::NONE), 0, 4);
    const auto rankUpdated = SavedValueCheck::boundedEntry(map, RANK_UPDATED_KEY, 0, 0, 1);
    if (!state || !unlocked || !completed || !rank || !rankUpdated) return std::nullopt;
    LevelData data;
    data.id = id;
    data.state = static_cast<LevelState>(*state);
    data.unlocked = *unlocked != 0;
    data.completed = *completed != 0;
    data.rank = static_cast<Rank>(*rank);
    data.rankUpdated = *rankUpdated != 0;
    return data;
}

void WorldState::saveLevelData(Mode mode, const std::string& world, const std::string& level) {
    const std::string key = levelStoredKey(mode, world, level);
    auto found = _levels.find(key);
    if (found == _levels.end()) return;
    DataManager::getInstance()->setValueMapForKey(key, recordMap(found->second));
}

// All records and the save timestamp go into one batch and are committed together; the result
// tells whether that worked.
bool WorldState::save() {
    DataManager::Batch batch;
    for (const auto& [key, data] : _levels) DataManager::setValueMapForKey(batch, key, recordMap(data));
    DataManager::setLocalSaveTimestamp(batch);
    return DataManager::getInstance()->commit(batch);
}

// Empty both when nothing is stored and when the record is unreadable; only the second is logged.
// Callers use the default in either case.
std::optional<LevelData> WorldState::storedLevelData(Mode mode, const std::string& world,
                                                     const std::string& level) const {
    const std::string key = levelStoredKey(mode, world, level);
    const engine::ValueMap stored = DataManager::getInstance()->getValueMapForKey(key);
    if (stored.empty()) return std::nullopt;
    std::optional<LevelData> record = recordFromMap({mode, world, level}, stored);
    if (!record) engine::Log::format("WorldState: unreadable record under %s; using the default", key.c_str());
    return record;
}

void WorldState::loadLevelData(Mode mode, const std::string& world, const std::string& level) {
    const std::optional<LevelData> record = storedLevelData(mode, world, level);
    // The default depends on the level before it, which should therefore be in the map already.
    _levels[levelStoredKey(mode, world, level)] = record ? *record : defaultLevelData(mode, world, level);
}

// Adds only what is missing and leaves existing records alone. With 1-1 stored as COMPLETED and no
// records for 1-2 and 1-3, 1-2 becomes UNLOCKED and 1-3 LOCKED, because a level opened by default
// is not completed.
void WorldState::fillDefaults() {
    for (const auto& info : LevelLoader::getInstance()->getLevels()) {
        const std::string key = levelStoredKey(info.mode, info.world, info.name);
        if (_levels.count(key) == 0) _levels[key] = defaultLevelData(info.mode, info.world, info.name);
    }
}

void WorldState::tellHeavyChange() {
    _observers.notify([this](WorldStateObserver* observer) { observer->worldStateDidHeavyChange(this); });
}

void WorldState::load() {
    // Also drops levels from memory that are no longer in the catalogue.
    _levels.clear();
    for (const auto& info : LevelLoader::getInstance()->getLevels()) {
        const std::optional<LevelData> record = storedLevelData(info.mode, info.world, info.name);
        if (record) _levels[levelStoredKey(info.mode, info.world, info.name)] = *record;
    }
    // Comes after all stored records are in, since each default asks whether the level before it
    // is completed. Observers are told last, so they see the full map.
    fillDefaults();
    tellHeavyChange();
}

void WorldState::eraseLevelData(Mode mode, const std::string& world, const std::string& level) {
    const std::string key = levelStoredKey(mode, world, level);
    DataManager::getInstance()->deleteValueForKey(key);
    auto found = _levels.find(key);
    if (found == _levels.end()) return;
    // Resets to a plain LevelData with its id, not to defaultLevelData(), so a level that starts
    // open is not open again until load() has run.
    LevelData erased;
    erased.id = found->second.id;
    found->second = erased;
}

void WorldState::erase() {
    // The ids are gathered first, so the map is not being walked while eraseLevelData() writes to
    // it.
    std::vector<LevelData::Id> ids;
    for (const auto& [key, data] : _levels) ids.push_back(data.id);
    for (const LevelData::Id& id : ids) eraseLevelData(id.mode, id.world, id.level);
    _levels.clear();
    // With the stored records deleted, this fills the map with defaults again and tells the
    // observers.
    load();
}

// Completes a level and those leading up to it. For primary 2-2 that means all of world 1, then
// 2-1 and 2-2, after which update() opens 2-3 if it was LOCKED. Returns false and changes nothing
// when the level is already completed.
bool WorldState::hardUnlock(Mode mode, const std::string& world, const std::string& level) {
    if (getLevelData(mode, world, level).state == LevelState::COMPLETED) return false;
    LevelLoader* catalogue = LevelLoader::getInstance();
    std::vector<LevelLoader::Info> chain;
    if (mode == LevelLoader::Info::PRIMARY_MODE) {
        for (const std::string& storyWorld : catalogue->getWorldIdsWithMode(mode)) {
            for (const auto& info : catalogue->getLevelsWithModeAndWorld(mode, storyWorld)) chain.push_back(info);
        }
    } else {
        // Outside the primary mode worlds do not lead into each other, so the chain stays within
        // this one.
        chain = catalogue->getLevelsWithModeAndWorld(mode, world);
    }
    for (const auto& info : chain) {
        // Rank C is a floor: update() keeps a better rank the player already has.
        update(info.mode, info.world, info.name, LevelState::COMPLETED, Rank::C);
        if (info.world == world && info.name == level) break;
    }
    // Told once for the whole chain, not for each level.
    tellHeavyChange();
    return true;
}

bool WorldState::isCompleted(const LevelLoader::Info& info) const {
    auto found = _levels.find(levelStoredKey(info.mode, info.world, info.name));
    return found != _levels.end() && found->second.state == LevelState::COMPLETED;
}

int WorldState::completedLevelsOfWorld(Mode mode, const std::string& world) const {
    int completed = 0;
    for (const auto& info : LevelLoader::getInstance()->getLevelsWithModeAndWorld(mode, world))
        completed += isCompleted(info);
    return completed;
}

int WorldState::getNumPrimaryLevelsCompleted() const {
    int completed = 0;
    for (const auto& world : LevelLoader::getInstance()->getWorldIdsWithMode(LevelLoader::Info::PRIMARY_MODE))
        completed += completedLevelsOfWorld(LevelLoader::Info::PRIMARY_MODE, world);
    return completed;
}

int WorldState::getNumPrimaryWorldsCompleted() const {
    const LevelLoader* catalogue = LevelLoader::getInstance();
    int completed = 0;
    for (const auto& world : catalogue->getWorldIdsWithMode(LevelLoader::Info::PRIMARY_MODE)) {
        const size_t levels = catalogue->getLevelsWithModeAndWorld(LevelLoader::Info::PRIMARY_MODE, world).size();
        // The comparison adds 1 or 0: with ten levels, nine completed add nothing and ten add 1.
        completed += static_cast<size_t>(completedLevelsOfWorld(LevelLoader::Info::PRIMARY_MODE, world)) == levels;
    }
    return completed;
}

int WorldState::getNumSecondaryLevelsCompleted(CardTable::Id heroId) const {
    const std::string world = getSecondaryWorldIdForCharacter(heroId);
    // A hero without a row in the table has no world and so counts 0.
    return world.empty() ? 0 : completedLevelsOfWorld(LevelLoader::Info::SECONDARY_MODE, world);
}

std::string WorldState::getSecondaryWorldIdForCharacter(CardTable::Id id) {
    for (const auto& [hero, world] : SECONDARY_WORLDS) {
        if (hero == id) return world;
    }
    return "";
}

CardTable::Id WorldState::getCharacterForSecondaryWorldId(const std::string& world) {
    for (const auto& [hero, name] : SECONDARY_WORLDS) {
        if (world == name) return hero;
    }
    // 0 stands for no hero; no row of the table uses it.
    return 0;
}

// Same keys and record form as local storage, for catalogue levels with a valid id only, so
// loadCloudDictionary() can read the result back.
engine::ValueMap WorldState::getCloudDictionary() const {
    engine::ValueMap dictionary;
    for (const auto& info : LevelLoader::getInstance()->getLevels()) {
        const std::string key = levelStoredKey(info.mode, info.world, info.name);
        auto found = _levels.find(key);
        if (found != _levels.end() && !found->second.id.notExists()) dictionary[key] = recordMap(found->second);
    }
    return dictionary;
}

void WorldState::loadCloudDictionary(const engine::ValueMap& dictionary) {
    // Records are gathered apart from _levels, so that a bad one found halfway leaves the present
    // progress untouched.
    std::unordered_map<std::string, LevelData> cloudRecords;
    for (const auto& info : LevelLoader::getInstance()->getLevels()) {
        const std::string key = levelStoredKey(info.mode, info.world, info.name);
        auto entry = dictionary.find(key);
        // Absence is no error, unlike an unreadable record; the level gets its default below.
        if (entry == dictionary.end()) continue;
        // The type is checked first, so that asValueMap() is only asked of a map.
        const auto record = entry->second.getType() == engine::Value::Type::MAP
                                ? recordFromMap({info.mode, info.world, info.name}, entry->second.asValueMap())
                                : std::nullopt;
        if (!record) {
            engine::Log::format("WorldState: cloud record under %s is unreadable; cloud progress refused", key.c_str());
            return;
        }
        cloudRecords[key] = *record;
    }
    // The cloud replaces local progress and is not merged with it: a level completed only on this
    // device goes back to its default. Defaults are worked out after the move, from the cloud's
    // completed levels, and the result is then saved whole.
    _levels = std::move(cloudRecords);
    fillDefaults();
    save();
}

}  // namespace morvane
