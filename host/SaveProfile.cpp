/*
 * Fills a save folder that has no save from a property list. The file is parsed and its values
 * checked before the folder is looked at, so a bad profile is refused even where a save exists.
 * Only then do the values go into a batch, stored by one commit. The two switches over a value's
 * type belong together: what the first lets through, the second has to store.
 */
#include "host/SaveProfile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PropertyList.h"

namespace host {
namespace {

using Type = engine::Value::Type;

bool storable(const engine::Value& value) {
    switch (value.getType()) {
        case Type::BOOLEAN:
        case Type::INTEGER:
        case Type::FLOAT:
        case Type::DOUBLE:
        case Type::STRING:
        case Type::MAP:
            return true;
        default:
            return false;
    }
}

void add(morvane::DataManager::Batch& batch, const std::string& key, const engine::Value& value) {
    switch (value.getType()) {
        case Type::BOOLEAN:
            return batch.setBoolForKey(key, value.asBool());
        case Type::INTEGER:
            return batch.setIntegerForKey(key, value.asInt());
        // Both real kinds are stored as doubles.
        case Type::FLOAT:
        case Type::DOUBLE:
            return batch.setDoubleForKey(key, value.asDouble());
        case Type::STRING:
            return batch.setStringForKey(key, value.asString());
        default:
            // Only maps get here, because storable() has turned the other kinds away. A kind newly
            // allowed there needs its own case here, or it would be read as a map.
            return morvane::DataManager::setValueMapForKey(batch, key, value.asValueMap());
    }
}

bool refuse(const std::string& profileFile, const std::string& why) {
    engine::Log::line("skyreave: profile refused, nothing stored: " + profileFile + ": " + why);
    return false;
}

}  // namespace

bool SaveProfile::seed(const std::string& profileFile, const std::string& saveFolder) {
    std::ifstream in(profileFile, std::ios::binary);
    if (!in) return refuse(profileFile, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    const engine::ValueMap profile = engine::PropertyList::parseMap(text.str(), profileFile);
    // An empty dictionary is refused as well, not taken for a profile with nothing to store.
    if (profile.empty()) return refuse(profileFile, "no dictionary of stored values");
    for (const auto& [key, value] : profile) {
        if (!storable(value)) return refuse(profileFile, "the value of " + key + " is of no storable kind");
    }
    const std::filesystem::path existing = std::filesystem::path(saveFolder) / engine::KeyValueStore::kFileName;
    if (std::filesystem::exists(existing)) {
        engine::Log::line("skyreave: the save folder already holds a save; the profile " + profileFile +
                          " is left out");
        return true;
    }
    // One transaction: a launch killed while it seeds leaves the whole profile or none of it, never a
    // part that a later launch would take for a save.
    morvane::DataManager::Batch batch;
    for (const auto& [key, value] : profile) add(batch, key, value);
    // The folder argument serves only the check above; the write goes wherever the data manager
    // keeps its values, so both must mean the same folder.
    return morvane::DataManager::getInstance()->commit(batch);
}

}  // namespace host
