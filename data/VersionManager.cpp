/*
 * Keeps the history of builds that ran on this profile, with the A/B group of each, in two
 * parallel lists. Both are read from the store, extended by the running build when it is new, and
 * written back together. A cloud copy replaces them only if it is well formed throughout; the
 * running build and the user's group are then added again. Version comparison works on numbers
 * split at the dots.
 */
#include "data/VersionManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "platform/ABTestManager.h"
#include "platform/Bridge.h"

namespace morvane {
namespace {

VersionManager* instance = nullptr;

const std::string STORED_LIST_KEY = "VECTOR";
const std::string CLOUD_LIST_KEY = "vector";
const std::string CLOUD_VERSION_KEY = "version";
const std::string CLOUD_GROUP_KEY = "userAB";

// A part reads as the number at its start, 0 when there is none; huge numbers saturate.
int partValue(const std::string& part) {
    long long value = std::strtoll(part.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Gives at least one part: "1.10.2" becomes 1, 10, 2, an empty string becomes a single 0, and "1."
// becomes 1, 0.
std::vector<int> versionParts(const std::string& version) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t dot = version.find('.', start);
        parts.push_back(partValue(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start)));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// A map without the list, as on a first start, reads as an empty history.
std::vector<std::string> storedList(const engine::ValueMap& map) {
    std::vector<std::string> list;
    auto found = map.find(STORED_LIST_KEY);
    if (found == map.end()) return list;
    for (const engine::Value& entry : found->second.asValueVector()) list.push_back(entry.asString());
    return list;
}

engine::ValueMap storedForm(const std::vector<std::string>& list) {
    engine::ValueVector entries(list.begin(), list.end());
    return engine::ValueMap{{STORED_LIST_KEY, engine::Value(std::move(entries))}};
}

bool isStringEntry(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found != map.end() && found->second.getType() == engine::Value::Type::STRING;
}

}  // namespace

VersionManager* VersionManager::getInstance() {
    if (!instance) {
        instance = new VersionManager();
        engine::registerSingleton(instance, "VersionManager");
    }
    return instance;
}

// Compares part by part as numbers, so "1.10" is above "1.9". When the shared parts are equal the
// longer version wins, which puts "1.2.0" above "1.2"; equal versions give false.
bool VersionManager::isVersionUpperThan(const std::string& version, const std::string& other) {
    const std::vector<int> mine = versionParts(version);
    const std::vector<int> theirs = versionParts(other);
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        if (mine[i] != theirs[i]) return mine[i] > theirs[i];
    }
    return mine.size() > theirs.size();
}

std::string VersionManager::getFirstVersion() const { return _versions.empty() ? "" : _versions.front(); }
std::string VersionManager::getFirstUserAB() const { return _usersAB.empty() ? "" : _usersAB.front(); }
std::string VersionManager::getCurrentVersion() const { return _versions.empty() ? "" : _versions.back(); }

bool VersionManager::wasVersionInstalled(const std::string& version) const {
    return std::find(_versions.begin(), _versions.end(), version) != _versions.end();
}

bool VersionManager::isFirstVersionUpperThan(const std::string& version) const {
    return isVersionUpperThan(getFirstVersion(), version);
}

// Fills only the newest entry, and only while its group is empty, so a group once recorded is not
// overwritten here.
void VersionManager::loadUserAB(const std::string& group) {
    if (!_usersAB.empty() && _usersAB.back().empty()) _usersAB.back() = group;
    save();
}

void VersionManager::save() {
    DataManager* data = DataManager::getInstance();
    data->setValueMapForKey(versionsKey(), storedForm(_versions));
    data->setValueMapForKey(usersABKey(), storedForm(_usersAB));
}

// Searches the whole history, not just its end, so going back to an earlier build adds no second
// entry. Returns whether the lists changed; saving is left to the caller.
bool VersionManager::recordRunningBuild() {
    const std::string build = Bridge::getInstance()->get_build_version();
    if (wasVersionInstalled(build)) return false;
    _versions.push_back(build);
    // Pushed together with the version to keep both lists the same length. The empty group marks
    // it as unknown until loadUserAB fills it.
    _usersAB.push_back("");
    return true;
}

void VersionManager::load() {
    DataManager* data = DataManager::getInstance();
    _versions = storedList(data->getValueMapForKey(versionsKey()));
    _usersAB = storedList(data->getValueMapForKey(usersABKey()));
    // One group per version: missing groups are unknown, groups beyond the versions belong to none.
    _usersAB.resize(_versions.size());
    if (recordRunningBuild()) save();
}

engine::ValueMap VersionManager::getCloudDictionary() const {
    engine::ValueVector entries;
    // Indexing both lists with `i` relies on their equal length, which load, recordRunningBuild
    // and takeCloudHistory maintain.
    for (size_t i = 0; i < _versions.size(); ++i) {
        entries.emplace_back(engine::ValueMap{{CLOUD_VERSION_KEY, engine::Value(_versions[i])},
                                              {CLOUD_GROUP_KEY, engine::Value(_usersAB[i])}});
    }
    return engine::ValueMap{{CLOUD_LIST_KEY, engine::Value(std::move(entries))}};
}

// Checks every entry before touching the lists, so a refused history leaves the current one
// intact. An empty list is accepted and clears the history.
bool VersionManager::takeCloudHistory(const engine::ValueVector& entries) {
    for (const engine::Value& entry : entries) {
        const engine::ValueMap& map = entry.asValueMap();
        if (entry.getType() != engine::Value::Type::MAP || !isStringEntry(map, CLOUD_VERSION_KEY) ||
            !isStringEntry(map, CLOUD_GROUP_KEY)) {
            engine::Log::line("VersionManager: refused a cloud version history with a malformed entry");
            return false;
        }
    }
    _versions.clear();
    _usersAB.clear();
    for (const engine::Value& entry : entries) {
        // The first pass has shown that both keys exist, so at() cannot throw here.
        _versions.push_back(entry.asValueMap().at(CLOUD_VERSION_KEY).asString());
        _usersAB.push_back(entry.asValueMap().at(CLOUD_GROUP_KEY).asString());
    }
    return true;
}

// A missing or refused list keeps the local history; the steps after it run in every case.
void VersionManager::loadCloudDictionary(const engine::ValueMap& map) {
    auto list = map.find(CLOUD_LIST_KEY);
    if (list != map.end()) {
        if (list->second.getType() == engine::Value::Type::VECTOR) {
            takeCloudHistory(list->second.asValueVector());
        } else {
            engine::Log::line("VersionManager: refused a cloud version history that is no list");
        }
    }
    // The cloud history may come from a device that never ran this build. Recording it first also
    // gives loadUserAB the right last entry to fill.
    recordRunningBuild();
    ABTestManager::User user = ABTestManager::getInstance()->getUser();
    if (user != ABTestManager::NORMAL) loadUserAB(ABTestManager::stringFromUser(user));
    // Covers NORMAL users, for whom loadUserAB and its save are skipped.
    save();
}

}  // namespace morvane
