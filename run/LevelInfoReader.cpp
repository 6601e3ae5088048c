/*
 * Turns one data entry into a level definition, step by step in a fixed order. World and name come
 * first and can refuse the entry; the stage follows, because missions, maxima and spawns look
 * their names up against it. The typed getters return nothing for an absent value and also report
 * one of the wrong kind, and their callers supply the default. Reports gather in one list that
 * lasts as long as the reader. The reader refers to the entry without copying it, so the entry
 * must outlive it.
 */
#include "run/LevelInfoReader.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/Utilities.h"
#include "data/CardTable.h"

namespace morvane {
namespace {

using Type = engine::Value::Type;

const char* const NO_CARD = "NONE";
const char* const REWARD_KEYS[] = {"reward1", "reward2", "reward3"};
const char* const GUARANTEED_KEY = "guaranteed_reward";
const char* const MINI_MISSIONS_KEY = "mini_missions";
const char* const LINKS_KEY = "linkable_info";
const char* const DEFAULT = "read as its default";
const char* const LEFT_OUT = "left out";

// Accepts a value that asInt can return unchanged: 3.0 passes, 3.5 does not. Text and booleans are
// refused, even where they could be converted.
bool isWholeNumber(const engine::Value& value) {
    switch (value.getType()) {
        case Type::INTEGER:
            return true;
        case Type::UNSIGNED:
            // An unsigned value above INT_MAX would not fit the int it is read into.
            return value.asUnsignedInt() <= static_cast<unsigned>(INT_MAX);
        case Type::FLOAT:
        case Type::DOUBLE: {
            const double number = value.asDouble();
            // The finite test is needed because infinity equals its own floor; the bounds then
            // keep the number within int.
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
    // Nine digits reach at most 999999999, which fits an int, while ten could pass 2147483647.
    // With the empty text refused as well, the later conversion to int cannot fail or overflow.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// "is no text" for the field itself, "has a "type" that is no text" for a key inside it.
std::string kindFault(const std::string& key, const std::string& field, const char* kind) {
    // A bad "target" inside "mini_missions" yields: has a "target" that is no whole number. A bad
    // "xp" at the top level yields: is no whole number.
    return (key == field ? std::string("is no ") : "has a " + quoted(key) + " that is no ") + kind;
}

}  // namespace

std::optional<LevelLoader::Info> LevelInfoReader::read() {
    if (_entry.getType() != Type::MAP) {
        refuse("is no dictionary");
        return std::nullopt;
    }
    // The steps below read through this pointer, so it must be set before the first of them runs.
    // It points into the entry itself.
    _map = &_entry.asValueMap();
    // Member pointers let the same two functions fill the fields of every category. A new category
    // needs a row here and its fields in Info.
    static const Category CATEGORIES[] = {
        {"max_enemies", "spawn_info_enemies", &Info::maxEnemies, &Info::enemyTypes, &Info::spawnInfoEnemies},
        {"max_collectibles", "spawn_info_collectibles", &Info::maxCollectibles, &Info::collectibleTypes,
         &Info::spawnInfoCollectibles},
        {"max_obstacles", "spawn_info_obstacles", &Info::maxObstacles, &Info::obstacleTypes, &Info::spawnInfoObstacles},
        {"max_others", "spawn_info_others", &Info::maxOthers, &Info::otherTypes, &Info::spawnInfoOthers},
    };
    Info info;
    // Returning here drops the partly filled level; the reason is already stored by refuse.
    if (!readIdentity(info)) return std::nullopt;
    // Must follow readIdentity, which sets the flying flag used to find the stage, and precede
    // every step that looks names up by stage.
    readStage(info);
    readStats(info);
    readMission(info);
    readRewards(info);
    readMiniMissions(info);
    for (const Category& category : CATEGORIES) {
        readMaxima(info, category);
        readSpawns(info, category);
    }
    readLinks(info);
    return info;
}

bool LevelInfoReader::readIdentity(Info& info) {
    const engine::Value* world = find(*_map, "world");
    const engine::Value* name = find(*_map, "name");
    // The kinds are checked before the texts are taken. Both values must be present as text, but
    // an empty text is accepted.
    if (!world || !name || world->getType() != Type::STRING || name->getType() != Type::STRING)
        return refuse("has no world or name text");
    info.world = world->asString();
    info.name = name->asString();
    // An absent mode, or one that is no text, skips this block and leaves the mode Info starts
    // with.
    if (const std::optional<std::string> mode = text(*_map, "mode", "mode")) {
        const std::optional<Info::Mode> known = LevelLoader::findMode(*mode);
        if (!known) fallBack("mode", "names the unknown mode " + quoted(*mode), "read as the tutorial mode");
        info.mode = known.value_or(Info::TUTORIAL_MODE);
    }
    info.flying = flag(*_map, "flying", "flying").value_or(false);
    return true;
}

void LevelInfoReader::readStage(Info& info) {
    const std::optional<std::string> name = text(*_map, "stage", "stage");
    if (!name) return;
    info.stage = LevelLoader::getStageFromName(*name, info.flying);
    // An unknown stage does not stop the reading: info.stage stays empty and the later lookups run
    // against that.
    if (info.stage.empty()) fallBack("stage", "names the unknown stage " + quoted(*name), "read as no stage");
}

void LevelInfoReader::readStats(Info& info) {
    const std::pair<const char*, int Info::*> stats[] = {
        {"strength", &Info::strength},
        {"toughness", &Info::toughness},
        {"dexterity", &Info::dexterity},
        {"strength_required", &Info::strengthRequired},
        {"toughness_required", &Info::toughnessRequired},
        {"dexterity_required", &Info::dexterityRequired},
        {"xp", &Info::xp},
        {"mission_target", &Info::missionTarget},
    };
    // Every field is assigned, so an absent or faulty number overwrites whatever Info starts with
    // by 0.
    for (const auto& [key, field] : stats) info.*field = integer(*_map, key, key).value_or(0);
}

void LevelInfoReader::readMission(Info& info) {
    const std::optional<std::string> key = text(*_map, "mission_type", "mission_type");
    if (!key) return;
    // The same key can be known on one stage and unknown on another, so info.stage must be final
    // by now.
    const std::optional<GameMission::Type> type = GameMission::findMissionType(*key, info.stage);
    if (!type)
        fallBack("mission_type", "names the mission " + quoted(*key) + ", unknown on its stage",
                 "read as KILL_ENEMIES");
    info.missionType = type.value_or(GameMission::KILL_ENEMIES);
}

std::string LevelInfoReader::card(const std::string& key) {
    // An absent card becomes "NONE" and passes through the same catalogue check as a written name.
    const std::string name = text(*_map, key, key).value_or(NO_CARD);
    if (CardTable::hasText(name)) return name;
    fallBack(key, "names the unknown card " + quoted(name), std::string("read as ") + NO_CARD);
    return NO_CARD;
}

void LevelInfoReader::readRewards(Info& info) {
    // Three cards are added in key order even when some fall back, so reward2 is always at index
    // 1.
    for (const char* key : REWARD_KEYS) info.rewards.push_back(card(key));
    info.guaranteedReward = card(GUARANTEED_KEY);
}

void LevelInfoReader::readMiniMissions(Info& info) {
    const engine::Value* list = find(*_map, MINI_MISSIONS_KEY);
    if (!list) return;
    if (list->getType() != Type::VECTOR) return fallBack(MINI_MISSIONS_KEY, "is no array", "read as none");
    // Items keep the order of the array. One that is no dictionary is dropped, so later ones move
    // up a place.
    for (const engine::Value& item : list->asValueVector()) {
        if (item.getType() != Type::MAP) {
            fallBack(MINI_MISSIONS_KEY, "holds a side objective that is no dictionary", LEFT_OUT);
            continue;
        }
        const std::string key = text(item.asValueMap(), "type", MINI_MISSIONS_KEY).value_or("");
        const std::optional<MiniMission::Type> type = MiniMission::findMiniMissionType(key);
        // An unknown type does not drop the side objective: it is kept as GONE_ENEMIES with the
        // target it was given.
        if (!type)
            fallBack(MINI_MISSIONS_KEY, "names the unknown side objective " + quoted(key), "read as GONE_ENEMIES");
        const int target = integer(item.asValueMap(), "target", MINI_MISSIONS_KEY).value_or(0);
        info.miniMissions.emplace_back(type.value_or(MiniMission::GONE_ENEMIES), target);
    }
}

// Reports an unknown name but still returns NONE, so the callers file the value under NONE instead
// of dropping it.
AEClassification::Type LevelInfoReader::typeOf(const std::string& name, const Info& info, const std::string& field) {
    const AEClassification::Type type = LevelLoader::getTypeFromName(name, info.stage);
    if (type == AEClassification::NONE)
        fallBack(field, "names the kind " + quoted(name) + ", unknown on its stage", "read as type 0");
    return type;
}

void LevelInfoReader::readMaxima(Info& info, const Category& category) {
    const engine::ValueMap* maxima = table(*_map, category.maxKey);
    if (!maxima) return;
    for (const auto& entry : *maxima) {
        const AEClassification::Type type = typeOf(entry.first, info, category.maxKey);
        // Looks the value up again by its key so that integer can check it and name that key in a
        // report.
        const int most = integer(*maxima, entry.first, category.maxKey).value_or(0);
        (info.*category.maxima)[type] = most;
        // A maximum of 0 is stored but keeps the type out of the list: with one type at 3 and
        // another at 0, the table has both and the list just the first.
        if (most > 0) (info.*category.types).push_back(type);
    }
}

void LevelInfoReader::readSpawns(Info& info, const Category& category) {
    const engine::ValueMap* spawns = table(*_map, category.spawnKey);
    if (!spawns) return;
    // The key is the type that spawned last. It is looked up directly, not through typeOf, so a
    // key that names no type is filed under NONE without a report.
    for (const auto& [after, candidates] : *spawns) {
        if (candidates.getType() != Type::VECTOR) {
            fallBack(category.spawnKey, "holds a spawn table that is no array", LEFT_OUT);
            continue;
        }
        // A key that names no type, such as a start marker, holds the table used before any spawn.
        (info.*category.spawns)[LevelLoader::getTypeFromName(after, info.stage)] =
            readCandidates(info, category, candidates.asValueVector());
    }
}

// Builds the list in array order. Only a candidate that is no dictionary is left out; one with
// faulty fields stays, with those fields at their fallbacks.
std::vector<LevelLoader::SpawnInfo> LevelInfoReader::readCandidates(const Info& info, const Category& category,
                                                                    const engine::ValueVector& candidates) {
    std::vector<LevelLoader::SpawnInfo> list;
    for (const engine::Value& candidate : candidates) {
        if (candidate.getType() != Type::MAP) {
            fallBack(category.spawnKey, "holds a spawn candidate that is no dictionary", LEFT_OUT);
            continue;
        }
        const engine::ValueMap& fields = candidate.asValueMap();
        const AEClassification::Type type =
            typeOf(text(fields, "type", category.spawnKey).value_or(""), info, category.spawnKey);
        // find gives null for an absent key and amount reports it, so a missing probability or
        // distance is a fault here, unlike the absent optional keys elsewhere.
        const float probability = amount(find(fields, "probability"), "probability", category.spawnKey);
        const float meters = amount(find(fields, "meters"), "meters", category.spawnKey);
        list.emplace_back(type, probability, meters);
    }
    return list;
}

void LevelInfoReader::readLinks(Info& info) {
    const engine::ValueMap* links = table(*_map, LINKS_KEY);
    if (!links) return;
    for (const auto& [from, followers] : *links) {
        // This check must come before the conversion to int at the end of the loop body, which
        // relies on digits only.
        if (!isPieceIndex(from)) {
            fallBack(LINKS_KEY, "links from the ground piece " + quoted(from) + ", which is no index", LEFT_OUT);
            continue;
        }
        if (followers.getType() != Type::MAP) {
            fallBack(LINKS_KEY, "holds the links of piece " + from + ", which are no dictionary", LEFT_OUT);
            continue;
        }
        std::vector<LevelLoader::LinkableInfo> list;
        for (const auto& [to, chance] : followers.asValueMap()) {
            if (!isPieceIndex(to)) {
                fallBack(LINKS_KEY, "links to the ground piece " + quoted(to) + ", which is no index", LEFT_OUT);
                continue;
            }
            // The address of a map element is never null, so amount's report of a missing value
            // cannot arise from here.
            list.emplace_back(Utilities::stoi(to), amount(&chance, "ground link probability", LINKS_KEY));
        }
        // Stored even when every follower was left out, so the piece then has an empty list. For
        // piece 3 with followers "4" at 0.5 and "x" at 0.5, the list holds only 4 with 0.5, and
        // "x" is reported.
        info.linkableInfo[Utilities::stoi(from)] = list;
    }
}

// The pointer leads into the map, with no copy made, and is good only while the map is unchanged.
const engine::Value* LevelInfoReader::find(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

std::optional<std::string> LevelInfoReader::text(const engine::ValueMap& map, const std::string& key,
                                                 const std::string& field) {
    const engine::Value* value = find(map, key);
    if (!value) return std::nullopt;
    // The kind must match exactly: a number is not turned into text but reported.
    if (value->getType() == Type::STRING) return value->asString();
    fallBack(field, kindFault(key, field, "text"), DEFAULT);
    return std::nullopt;
}

std::optional<int> LevelInfoReader::integer(const engine::ValueMap& map, const std::string& key,
                                            const std::string& field) {
    const engine::Value* value = find(map, key);
    if (!value) return std::nullopt;
    if (isWholeNumber(*value)) return value->asInt();
    // The message promises 0 while the result is empty, so each caller has to supply that 0
    // itself.
    fallBack(field, kindFault(key, field, "whole number"), "read as 0");
    return std::nullopt;
}

std::optional<bool> LevelInfoReader::flag(const engine::ValueMap& map, const std::string& key,
                                          const std::string& field) {
    const engine::Value* value = find(map, key);
    if (!value) return std::nullopt;
    if (value->getType() == Type::BOOLEAN) return value->asBool();
    fallBack(field, kindFault(key, field, "boolean"), "read as false");
    return std::nullopt;
}

// Gives null both for an absent key and for a wrong kind, and only the second is reported. An
// empty dictionary gives a valid pointer.
const engine::ValueMap* LevelInfoReader::table(const engine::ValueMap& map, const std::string& key) {
    const engine::Value* value = find(map, key);
    if (!value) return nullptr;
    if (value->getType() == Type::MAP) return &value->asValueMap();
    fallBack(key, "is no dictionary", "read as empty");
    return nullptr;
}

float LevelInfoReader::amount(const engine::Value* value, const std::string& what, const std::string& field) {
    if (!value) {
        fallBack(field, "has a spawn candidate without " + what, "read as 0");
        return 0.0f;
    }
    // A value that is no number becomes NAN, so the finite test below rejects it together with
    // real NANs and infinities. So -0.5, text and infinity all end in the same report and 0.
    const double number = isNumber(*value) ? value->asDouble() : NAN;
    if (std::isfinite(number) && number >= 0) return static_cast<float>(number);
    fallBack(field, "has a " + what + " that is no number, below 0 or not finite", "read as 0");
    return 0.0f;
}

void LevelInfoReader::fallBack(const std::string& field, const std::string& fault, const std::string& instead) {
    const std::string line = quoted(field) + " " + fault + "; " + instead;
    // A repeated line is dropped: ten candidates without "meters" in one category give a single
    // report. The faults must match word for word, so two different unknown names are both listed.
    if (std::find(_fallbacks.begin(), _fallbacks.end(), line) == _fallbacks.end()) _fallbacks.push_back(line);
}

// Returns false so that a failing step can store its reason and leave in one statement.
bool LevelInfoReader::refuse(const std::string& why) {
    _problem = why;
    return false;
}

}  // namespace morvane
