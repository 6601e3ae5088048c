#pragma once
#include <functional>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Value.h"
#include "gamekit/GameServicesListener.h"

namespace morvane {

// The one door to everything kept between launches: typed reads with defaults and writes over the
// engine's key-value store, value maps stored as value-map text, the time of the last local save and
// the few keys of its own. It is also the game-services kit's listener, for the cloud save.
class DataManager : public gamekit::GameServicesListener {
public:
    using Data = engine::KeyValueStore::Data;

    static DataManager* getInstance();

    static std::string localSaveTimestampKey() { return "DATAMANAGER_LOCAL_SAVE_TIMESTAMP_KEY"; }
    static std::string validCloudSaveKey() { return "DATAMANAGER_VALID_CLOUD_SAVE_KEY"; }
    static std::string cloudIdKey() { return "DATAMANAGER_CLOUD_ID_KEY"; }
    static std::string autoSignKey() { return "DATAMANAGER_AUTOSIGN_KEY"; }
    static std::string countryCodeKey() { return "DATAMANAGER_COUNTRYCODE_KEY"; }
    static std::string playerNameKey() { return "DATAMANAGER_NAME_KEY"; }
    static std::string cloudName() { return "SKYREAVE_SAVE_CLOUD"; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    void setFloatForKey(const std::string& key, float value);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    void setDoubleForKey(const std::string& key, double value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);
    Data getDataForKey(const std::string& key, const Data& defaultValue = {});
    void setDataForKey(const std::string& key, const Data& data);
    // An absent key, or text that is no value-map text, reads as an empty map; reading never changes
    // what is stored, so such text stays until its owner writes the key.
    engine::ValueMap getValueMapForKey(const std::string& key);
    void setValueMapForKey(const std::string& key, const engine::ValueMap& map);
    void deleteValueForKey(const std::string& key);

    // Milliseconds since the epoch of the last local save; 0 when never saved.
    double getLocalSaveTimestamp();
    void setLocalSaveTimestamp();
    // The installation's cloud identity, made once through the bridge and kept for good.
    std::string getCloudId();

    // The kit's answers that the cloud save acts on; they do nothing until it is built. The other
    // answers (leaderboards, achievements, plain game data) keep the listener's empty defaults.
    void onConnectionStatusChanged(int status) override;
    void onSaveGameData(bool success, const std::string& error) override;
    void onLoadGameData(const gamekit::SavedGameData* data, const std::string& error) override;
    void onGameDataNames(const std::vector<std::string>& names, const std::string& error) override;

    // Read by screens to show the signed-in state.
    bool signedIn = false;

private:
    DataManager();

    bool _kitInitialised = false;
    std::function<void(bool)> _connectionCallback;
    std::function<void(bool, bool, bool, const engine::ValueMap&)> _loadCallback;
    engine::ValueMap _cloudDictionary;
    std::function<void(bool)> _saveCallback;
    int _menuVisits = 0;
};

}  // namespace morvane
