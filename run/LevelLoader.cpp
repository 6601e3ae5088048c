#include "run/LevelLoader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "data/SavedValueCheck.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace morvane {
namespace {

LevelLoader* instance = nullptr;

const std::array<const char*, 4> MODE_NAMES = {"TUTORIAL_MODE", "PRIMARY_MODE", "SECONDARY_MODE",
                                               "TOURNAMENT_MODE"};

bool isText(const engine::Value& value) { return value.getType() == engine::Value::Type::STRING; }

int integerOf(const engine::ValueMap& map, const char* key) { return SavedValueCheck::entry(map, key).asInt(); }

// A level entry needs its world and name as texts; without them it cannot be filed.
std::optional<LevelLoader::Info> infoFromEntry(const engine::Value& entry) {
    if (entry.getType() != engine::Value::Type::MAP) return std::nullopt;
    const engine::ValueMap& map = entry.asValueMap();
    if (!isText(SavedValueCheck::entry(map, "world")) || !isText(SavedValueCheck::entry(map, "name")))
        return std::nullopt;

    LevelLoader::Info info;
    info.world = SavedValueCheck::entry(map, "world").asString();
    info.name = SavedValueCheck::entry(map, "name").asString();
    info.mode = LevelLoader::getModeFromName(SavedValueCheck::entry(map, "mode").asString());
    info.flying = SavedValueCheck::entry(map, "flying").asBool();
    info.strength = integerOf(map, "strength");
    info.toughness = integerOf(map, "toughness");
    info.dexterity = integerOf(map, "dexterity");
    info.strengthRequired = integerOf(map, "strength_required");
    info.toughnessRequired = integerOf(map, "toughness_required");
    info.dexterityRequired = integerOf(map, "dexterity_required");
    return info;
}

}  // namespace

LevelLoader* LevelLoader::getInstance() {
    if (!instance) {
        instance = new LevelLoader();
        engine::registerSingleton(instance, "LevelLoader");
    }
    return instance;
}

void LevelLoader::loadLevels(const engine::ValueMap& root) {
    unload();
    const engine::ValueVector& entries = SavedValueCheck::entry(root, "levels").asValueVector();
    for (size_t index = 0; index < entries.size(); ++index) {
        std::optional<Info> info = infoFromEntry(entries[index]);
        if (!info) {
            engine::Log::format("LevelLoader: level entry %zu has no world or name text; skipped", index);
            continue;
        }
        file(*info);
    }
}

void LevelLoader::file(const Info& info) {
    _levelsByKey[levelKey(info.mode, info.world, info.name)] = info;
    _levels.push_back(info);
    _levelsByModeWorld[getModeWorldKey(info.mode, info.world)].push_back(info);
    std::vector<std::string>& worlds = _worldIdsByMode[info.mode];
    if (std::find(worlds.begin(), worlds.end(), info.world) == worlds.end()) worlds.push_back(info.world);
}

void LevelLoader::unload() {
    _levelsByKey.clear();
    _levels.clear();
    _levelsByModeWorld.clear();
    _worldIdsByMode.clear();
}

std::vector<LevelLoader::Info> LevelLoader::getLevelsWithModeAndWorld(Info::Mode mode,
                                                                      const std::string& world) const {
    auto found = _levelsByModeWorld.find(getModeWorldKey(mode, world));
    return found == _levelsByModeWorld.end() ? std::vector<Info>() : found->second;
}

LevelLoader::Info LevelLoader::getLevelInfoWithLevel(Info::Mode mode, const std::string& world,
                                                     const std::string& name) const {
    auto found = _levelsByKey.find(levelKey(mode, world, name));
    return found == _levelsByKey.end() ? Info() : found->second;
}

std::vector<std::string> LevelLoader::getWorldIdsWithMode(Info::Mode mode) const {
    auto found = _worldIdsByMode.find(mode);
    return found == _worldIdsByMode.end() ? std::vector<std::string>() : found->second;
}

LevelLoader::Info::Mode LevelLoader::getModeFromName(const std::string& name) {
    for (size_t mode = 0; mode < MODE_NAMES.size(); ++mode) {
        if (name == MODE_NAMES[mode]) return static_cast<Info::Mode>(mode);
    }
    return Info::TUTORIAL_MODE;
}

std::string LevelLoader::levelKey(Info::Mode mode, const std::string& world, const std::string& name) {
    return getModeWorldKey(mode, world) + " - " + name;
}

std::string LevelLoader::getModeWorldKey(Info::Mode mode, const std::string& world) {
    return std::to_string(static_cast<int>(mode)) + " - " + world;
}

}  // namespace morvane
