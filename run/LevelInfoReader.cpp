#include "run/LevelInfoReader.h"

#include <climits>
#include <cmath>

#include "app/Utilities.h"
#include "data/CardTable.h"

namespace morvane {
namespace {

using Type = engine::Value::Type;

const char* const NO_CARD = "NONE";
const char* const REWARD_KEYS[] = {"reward1", "reward2", "reward3"};

bool isWholeNumber(const engine::Value& value) {
    switch (value.getType()) {
        case Type::INTEGER:
            return true;
        case Type::UNSIGNED:
            return value.asUnsignedInt() <= static_cast<unsigned>(INT_MAX);
        case Type::FLOAT:
        case Type::DOUBLE: {
            const double number = value.asDouble();
            return std::isfinite(number) && std::floor(number) == number && number >= INT_MIN && number <= INT_MAX;
        }
        default:
            return false;
    }
}

bool isNumber(const engine::Value& value) {
    switch (value.getType()) {
        case Type::INTEGER:
        case Type::UNSIGNED:
        case Type::FLOAT:
        case Type::DOUBLE:
            return true;
        default:
            return false;
    }
}

// A ground piece index: decimal digits only.
bool isPieceIndex(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<LevelLoader::Info> LevelInfoReader::read() {
    if (_entry.getType() != Type::MAP) {
        refuse("is no dictionary");
        return std::nullopt;
    }
    _map = &_entry.asValueMap();
    static const Category CATEGORIES[] = {
        {"max_enemies", "spawn_info_enemies", &Info::maxEnemies, &Info::enemyTypes, &Info::spawnInfoEnemies},
        {"max_collectibles", "spawn_info_collectibles", &Info::maxCollectibles, &Info::collectibleTypes,
         &Info::spawnInfoCollectibles},
        {"max_obstacles", "spawn_info_obstacles", &Info::maxObstacles, &Info::obstacleTypes, &Info::spawnInfoObstacles},
        {"max_others", "spawn_info_others", &Info::maxOthers, &Info::otherTypes, &Info::spawnInfoOthers},
    };
    Info info;
    if (!readIdentity(info) || !readStage(info) || !readStats(info) || !readMission(info) || !readRewards(info) ||
        !readMiniMissions(info))
        return std::nullopt;
    for (const Category& category : CATEGORIES) {
        if (!readCategory(info, category)) return std::nullopt;
    }
    if (!readLinks(info)) return std::nullopt;
    return info;
}

bool LevelInfoReader::readIdentity(Info& info) {
    const engine::Value* world = find(*_map, "world");
    const engine::Value* name = find(*_map, "name");
    if (!world || !name || world->getType() != Type::STRING || name->getType() != Type::STRING)
        return refuse("has no world or name text");
    info.world = world->asString();
    info.name = name->asString();
    std::string mode;
    if (!text(*_map, "mode", mode)) return false;
    info.mode = LevelLoader::getModeFromName(mode);
    return flag(*_map, "flying", info.flying);
}

bool LevelInfoReader::readStage(Info& info) {
    std::string name;
    if (!text(*_map, "stage", name)) return false;
    if (!find(*_map, "stage")) return true;
    info.stage = LevelLoader::getStageFromName(name, info.flying);
    return !info.stage.empty() || refuse("names the unknown stage \"" + name + "\"");
}

bool LevelInfoReader::readStats(Info& info) {
    return integer(*_map, "strength", info.strength) && integer(*_map, "toughness", info.toughness) &&
           integer(*_map, "dexterity", info.dexterity) && integer(*_map, "strength_required", info.strengthRequired) &&
           integer(*_map, "toughness_required", info.toughnessRequired) &&
           integer(*_map, "dexterity_required", info.dexterityRequired) && integer(*_map, "xp", info.xp);
}

bool LevelInfoReader::readMission(Info& info) {
    std::string key;
    if (!text(*_map, "mission_type", key) || !integer(*_map, "mission_target", info.missionTarget)) return false;
    if (!find(*_map, "mission_type")) return true;
    const std::optional<GameMission::Type> type = GameMission::findMissionType(key, info.stage);
    if (!type) return refuse("names the mission \"" + key + "\", unknown on its stage");
    info.missionType = *type;
    return true;
}

bool LevelInfoReader::readRewards(Info& info) {
    info.guaranteedReward = NO_CARD;
    for (const char* key : REWARD_KEYS) {
        std::string card = NO_CARD;
        if (!text(*_map, key, card)) return false;
        info.rewards.push_back(card);
    }
    if (!text(*_map, "guaranteed_reward", info.guaranteedReward)) return false;
    for (const std::string& card : info.rewards) {
        if (!CardTable::hasText(card)) return refuse("rewards the unknown card \"" + card + "\"");
    }
    return CardTable::hasText(info.guaranteedReward) ||
           refuse("guarantees the unknown card \"" + info.guaranteedReward + "\"");
}

bool LevelInfoReader::readMiniMissions(Info& info) {
    const engine::Value* list = find(*_map, "mini_missions");
    if (!list) return true;
    if (list->getType() != Type::VECTOR) return refuse("has \"mini_missions\" that are no array");
    for (const engine::Value& item : list->asValueVector()) {
        if (item.getType() != Type::MAP) return refuse("has a side objective that is no dictionary");
        std::string key;
        int target = 0;
        if (!text(item.asValueMap(), "type", key) || !integer(item.asValueMap(), "target", target)) return false;
        const std::optional<MiniMission::Type> type = MiniMission::findMiniMissionType(key);
        if (!type) return refuse("names the unknown side objective \"" + key + "\"");
        info.miniMissions.emplace_back(*type, target);
    }
    return true;
}

bool LevelInfoReader::readCategory(Info& info, const Category& category) {
    const engine::ValueMap* maxima = nullptr;
    const engine::ValueMap* spawns = nullptr;
    if (!table(*_map, category.maxKey, maxima) || !table(*_map, category.spawnKey, spawns)) return false;
    return (!maxima || readMaxima(info, category, *maxima)) && (!spawns || readSpawns(info, category, *spawns));
}

bool LevelInfoReader::readMaxima(Info& info, const Category& category, const engine::ValueMap& maxima) {
    for (const auto& [name, count] : maxima) {
        const AEClassification::Type type = LevelLoader::getTypeFromName(name, info.stage);
        if (type == AEClassification::NONE)
            return refuse(std::string("limits the unknown spawn kind \"") + name + "\" in " + category.maxKey);
        int most = 0;
        if (!integer(maxima, name, most)) return false;
        (info.*category.maxima)[type] = most;
        if (most > 0) (info.*category.types).push_back(type);
    }
    return true;
}

bool LevelInfoReader::readSpawns(Info& info, const Category& category, const engine::ValueMap& spawns) {
    for (const auto& [after, candidates] : spawns) {
        // A key that names no type, such as a start marker, holds the table used before any spawn.
        const AEClassification::Type key = LevelLoader::getTypeFromName(after, info.stage);
        if (candidates.getType() != Type::VECTOR)
            return refuse(std::string("has a spawn table in ") + category.spawnKey + " that is no array");
        std::vector<LevelLoader::SpawnInfo> list;
        for (const engine::Value& candidate : candidates.asValueVector()) {
            if (candidate.getType() != Type::MAP)
                return refuse(std::string("has a spawn candidate in ") + category.spawnKey + " that is no dictionary");
            const engine::ValueMap& fields = candidate.asValueMap();
            std::string name;
            if (!text(fields, "type", name)) return false;
            const AEClassification::Type type = LevelLoader::getTypeFromName(name, info.stage);
            if (type == AEClassification::NONE)
                return refuse(std::string("spawns the unknown kind \"") + name + "\" in " + category.spawnKey);
            float probability = 0.0f;
            float meters = 0.0f;
            const engine::Value* chance = find(fields, "probability");
            const engine::Value* distance = find(fields, "meters");
            if (!chance || !distance) return refuse(std::string("has a spawn candidate without probability or meters"));
            if (!amount(*chance, "probability", probability) || !amount(*distance, "meters", meters)) return false;
            list.emplace_back(type, probability, meters);
        }
        (info.*category.spawns)[key] = list;
    }
    return true;
}

bool LevelInfoReader::readLinks(Info& info) {
    const engine::ValueMap* links = nullptr;
    if (!table(*_map, "linkable_info", links)) return false;
    if (!links) return true;
    for (const auto& [from, followers] : *links) {
        if (!isPieceIndex(from)) return refuse("links from the ground piece \"" + from + "\", which is no index");
        if (followers.getType() != Type::MAP)
            return refuse("has ground links of piece " + from + " that are no dictionary");
        std::vector<LevelLoader::LinkableInfo> list;
        for (const auto& [to, chance] : followers.asValueMap()) {
            if (!isPieceIndex(to)) return refuse("links to the ground piece \"" + to + "\", which is no index");
            float probability = 0.0f;
            if (!amount(chance, "ground link probability", probability)) return false;
            list.emplace_back(Utilities::stoi(to), probability);
        }
        info.linkableInfo[Utilities::stoi(from)] = list;
    }
    return true;
}

const engine::Value* LevelInfoReader::find(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

bool LevelInfoReader::text(const engine::ValueMap& map, const std::string& key, std::string& into) {
    const engine::Value* value = find(map, key);
    if (!value) return true;
    if (value->getType() != Type::STRING) return refuse("has a \"" + key + "\" that is no text");
    into = value->asString();
    return true;
}

bool LevelInfoReader::integer(const engine::ValueMap& map, const std::string& key, int& into) {
    const engine::Value* value = find(map, key);
    if (!value) return true;
    if (!isWholeNumber(*value)) return refuse("has a \"" + key + "\" that is no whole number");
    into = value->asInt();
    return true;
}

bool LevelInfoReader::flag(const engine::ValueMap& map, const std::string& key, bool& into) {
    const engine::Value* value = find(map, key);
    if (!value) return true;
    if (value->getType() != Type::BOOLEAN) return refuse("has a \"" + key + "\" that is no boolean");
    into = value->asBool();
    return true;
}

bool LevelInfoReader::amount(const engine::Value& value, const std::string& what, float& into) {
    if (!isNumber(value)) return refuse("has a " + what + " that is no number");
    const double number = value.asDouble();
    if (!std::isfinite(number) || number < 0) return refuse("has a " + what + " below 0 or not finite");
    into = static_cast<float>(number);
    return true;
}

bool LevelInfoReader::table(const engine::ValueMap& map, const std::string& key, const engine::ValueMap*& into) {
    const engine::Value* value = find(map, key);
    if (!value) return true;
    if (value->getType() != Type::MAP) return refuse("has a \"" + key + "\" that is no dictionary");
    into = &value->asValueMap();
    return true;
}

bool LevelInfoReader::refuse(const std::string& why) {
    _problem = why;
    return false;
}

}  // namespace morvane
