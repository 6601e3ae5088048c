/*
 * Gathers the saved progress of several owners into one map for the cloud, and hands such a map
 * back to them. apply() runs problem() over the whole map before it passes on the first section,
 * so a value of the wrong kind leaves every owner untouched. cloudId() and timestamp() read single
 * entries and bring their own check. Keys outside the table of kinds are ignored.
 */
#include "data/CloudDictionary.h"

#include <cmath>

#include "app/Utilities.h"
#include "app/UtilitiesTime.h"
#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/SavedValueCheck.h"
#include "data/VersionManager.h"
#include "engine/base/Log.h"
#include "platform/Bridge.h"
#include "platform/RatingsManager.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

using Type = engine::Value::Type;

bool isText(const engine::Value& value) { return value.getType() == Type::STRING; }
bool isMap(const engine::Value& value) { return value.getType() == Type::MAP; }
bool isFlag(const engine::Value& value) { return value.getType() == Type::BOOLEAN; }
// The kind is tested before the conversion, so a text or a map does not reach asDouble(). A NaN
// has to be refused because every "newer than" or "older than" comparison with it is false.
bool isTime(const engine::Value& value) {
    const Type type = value.getType();
    if (type != Type::DOUBLE && type != Type::FLOAT && type != Type::INTEGER && type != Type::UNSIGNED) return false;
    const double time = value.asDouble();
    return std::isfinite(time) && time >= 0;
}

struct EntryKind {
    const char* key;
    bool (*fits)(const engine::Value&);
};

// The table order decides which key problem() names when several entries are wrong. A section
// added to build() and apply() needs a row here as well, since apply() converts the values without
// testing their kind again.
const EntryKind kEntryKinds[] = {
    {CloudDictionary::CLOUD_ID, isText},   {CloudDictionary::DEVICE_NAME, isText}, {CloudDictionary::TIMESTAMP, isTime},
    {CloudDictionary::PLAYER_DATA, isMap}, {CloudDictionary::WORLD_STATE, isMap},  {CloudDictionary::INVENTORY, isMap},
    {CloudDictionary::TUTORIAL, isMap},    {CloudDictionary::RATINGS, isFlag},     {CloudDictionary::VERSIONS, isMap},
};

// Calls `apply` with the section under `key` when the dictionary has one.
template <typename Apply>
void withSection(const engine::ValueMap& dictionary, const char* key, Apply apply) {
    // An absent section leaves its owner's state as it is, so a copy that lacks a key can still be
    // applied.
    auto found = dictionary.find(key);
    if (found != dictionary.end()) apply(found->second);
}

}  // namespace

engine::ValueMap CloudDictionary::build() {
    engine::ValueMap dictionary;
    dictionary[CLOUD_ID] = DataManager::getInstance()->getCloudId();
    dictionary[DEVICE_NAME] = Bridge::getInstance()->get_device_name();
    dictionary[TIMESTAMP] = Utilities::Time::now();
    dictionary[PLAYER_DATA] = PlayerData::getInstance()->getCloudDictionary();
    dictionary[WORLD_STATE] = WorldState::getInstance()->getCloudDictionary();
    dictionary[INVENTORY] = Inventory::getInstance()->getCloudDictionary();
    dictionary[TUTORIAL] = TutorialManager::getInstance()->getCloudDictionary();
    dictionary[RATINGS] = RatingsManager::hasBeenShown();
    dictionary[VERSIONS] = VersionManager::getInstance()->getCloudDictionary();
    return dictionary;
}

std::string CloudDictionary::problem(const engine::ValueMap& dictionary) {
    for (const EntryKind& entry : kEntryKinds) {
        auto found = dictionary.find(entry.key);
        if (found != dictionary.end() && !entry.fits(found->second)) return entry.key;
    }
    return "";
}

std::string CloudDictionary::cloudId(const engine::ValueMap& dictionary) {
    const engine::Value& id = SavedValueCheck::entry(dictionary, CLOUD_ID);
    // A value of another kind gives the empty text too, so this can be called on a map that
    // problem() has not seen.
    return isText(id) ? id.asString() : "";
}

double CloudDictionary::timestamp(const engine::ValueMap& dictionary) {
    const engine::Value& time = SavedValueCheck::entry(dictionary, TIMESTAMP);
    // Wrong kinds, negative numbers and NaN read as 0 just like an absent time.
    return isTime(time) ? time.asDouble() : 0.0;
}

void CloudDictionary::apply(const engine::ValueMap& dictionary) {
    const std::string wrong = problem(dictionary);
    if (!wrong.empty()) {
        engine::Log::line("CloudDictionary: cloud copy not applied, bad value under " + wrong);
        return;
    }
    withSection(dictionary, WORLD_STATE, [](const engine::Value& section) {
        WorldState::getInstance()->loadCloudDictionary(section.asValueMap());
    });
    withSection(dictionary, INVENTORY, [](const engine::Value& section) {
        Inventory::getInstance()->loadCloudDictionary(section.asValueMap());
    });
    withSection(dictionary, PLAYER_DATA, [](const engine::Value& section) {
        PlayerData::getInstance()->loadCloudDictionary(section.asValueMap());
    });
    withSection(dictionary, TUTORIAL, [](const engine::Value& section) {
        TutorialManager::getInstance()->loadCloudDictionary(section.asValueMap());
    });
    // A stored false is passed on just like true; only an absent entry skips the call.
    withSection(dictionary, RATINGS,
                [](const engine::Value& section) { RatingsManager::setHasBeenShown(section.asBool()); });
    withSection(dictionary, VERSIONS, [](const engine::Value& section) {
        VersionManager::getInstance()->loadCloudDictionary(section.asValueMap());
    });
}

}  // namespace morvane
