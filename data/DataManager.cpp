#include "data/DataManager.h"

#include "app/Utilities.h"
#include "engine/ResetRegistry.h"
#include "platform/Bridge.h"

namespace morvane {
namespace {

DataManager* instance = nullptr;

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

}  // namespace

DataManager* DataManager::getInstance() {
    if (!instance) {
        instance = new DataManager();
        engine::registerSingleton(instance, "DataManager");
        instance->getCloudId();
    }
    return instance;
}

DataManager::DataManager() = default;

bool DataManager::getBoolForKey(const std::string& key, bool defaultValue) {
    return store()->getBoolForKey(key, defaultValue);
}
void DataManager::setBoolForKey(const std::string& key, bool value) { store()->setBoolForKey(key, value); }

int DataManager::getIntegerForKey(const std::string& key, int defaultValue) {
    return store()->getIntegerForKey(key, defaultValue);
}
void DataManager::setIntegerForKey(const std::string& key, int value) { store()->setIntegerForKey(key, value); }

float DataManager::getFloatForKey(const std::string& key, float defaultValue) {
    return store()->getFloatForKey(key, defaultValue);
}
void DataManager::setFloatForKey(const std::string& key, float value) { store()->setFloatForKey(key, value); }

double DataManager::getDoubleForKey(const std::string& key, double defaultValue) {
    return store()->getDoubleForKey(key, defaultValue);
}
void DataManager::setDoubleForKey(const std::string& key, double value) { store()->setDoubleForKey(key, value); }

std::string DataManager::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return store()->getStringForKey(key, defaultValue);
}
void DataManager::setStringForKey(const std::string& key, const std::string& value) {
    store()->setStringForKey(key, value);
}

DataManager::Data DataManager::getDataForKey(const std::string& key, const Data& defaultValue) {
    return store()->getDataForKey(key, defaultValue);
}
void DataManager::setDataForKey(const std::string& key, const Data& data) { store()->setDataForKey(key, data); }

engine::ValueMap DataManager::getValueMapForKey(const std::string& key) {
    return Utilities::deserializeValueMap(getStringForKey(key));
}

void DataManager::setValueMapForKey(const std::string& key, const engine::ValueMap& map) {
    setStringForKey(key, Utilities::serializeValueMap(map));
}

void DataManager::deleteValueForKey(const std::string& key) { store()->deleteValueForKey(key); }

double DataManager::getLocalSaveTimestamp() { return getDoubleForKey(localSaveTimestampKey()); }

void DataManager::setLocalSaveTimestamp() { setDoubleForKey(localSaveTimestampKey(), Utilities::Time::now()); }

std::string DataManager::getCloudId() {
    std::string id = getStringForKey(cloudIdKey());
    if (id.empty()) {
        id = Bridge::getInstance()->generate_uuid();
        // A host without identifiers answers empty: ask again next time rather than keep nothing.
        if (!id.empty()) setStringForKey(cloudIdKey(), id);
    }
    return id;
}

void DataManager::onConnectionStatusChanged(int) {}
void DataManager::onSaveGameData(bool, const std::string&) {}
void DataManager::onLoadGameData(const gamekit::SavedGameData*, const std::string&) {}
void DataManager::onGameDataNames(const std::vector<std::string>&, const std::string&) {}

}  // namespace morvane
