#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/PendingAnswer.h"
#include "engine/base/Value.h"
#include "engine/io/KeyValueStore.h"
#include "gamekit/GameServicesListener.h"

namespace engine {
struct HttpResponse;
}

namespace morvane {

// The one door to everything kept between launches: typed reads with defaults and writes over the
// engine's key-value store, value maps stored as value-map text, the time of the last local save and
// the few keys of its own. It is also the game-services kit's listener, for the cloud save.
class DataManager : public gamekit::GameServicesListener {
public:
    using Data = engine::KeyValueStore::Data;
    using Batch = engine::KeyValueStore::Batch;
    using ConnectionCallback = std::function<void(bool connected)>;
    using LoadCallback =
        std::function<void(bool failed, bool fromOtherDevice, bool isNewer, const engine::ValueMap& cloudDictionary)>;
    using SaveCallback = std::function<void(bool saved)>;

    // The bytes of the cloud saved game: value-map text and one zero byte.
    struct RawSaveData {
        std::vector<unsigned char> bytes;
        const unsigned char* buffer() const { return bytes.data(); }
        size_t length() const { return bytes.size(); }
    };

    // What getCountryCode answers until the lookup has answered.
    static constexpr const char* COUNTRY_NOT_INITIALIZED = "COUNTRY_NOT_INITIALIZED";
    // How long a cloud request waits for the kit before it counts as failed (seconds of frame time).
    static constexpr float CLOUD_ANSWER_TIMEOUT = 15.0f;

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
    // A value map into a batch, as the text setValueMapForKey stores.
    static void setValueMapForKey(Batch& batch, const std::string& key, const engine::ValueMap& map);
    // Stores the whole batch or nothing of it; false, with one log line, when the store took nothing.
    bool commit(const Batch& batch);

    // Milliseconds since the epoch of the last local save; 0 when never saved.
    double getLocalSaveTimestamp();
    void setLocalSaveTimestamp();
    // The local save time as part of a save's batch: it moves only when all the save is stored.
    static void setLocalSaveTimestamp(Batch& batch);
    // The installation's cloud identity, made once through the bridge and kept for good.
    std::string getCloudId();

    // Cloud save. Every answer reaches its callback later, on the main thread, once; a new request of
    // a kind replaces the waiting callback of that kind. A kit that stays silent is given up after
    // CLOUD_ANSWER_TIMEOUT as a failure.
    // The first call registers as the kit's listener and initialises the kit.
    void cloudInit();
    // The player signed in successfully before and has not signed out since.
    bool canCloudAutoSignIn();
    // Without the auto-sign-in memory and without `force` answers false at once; a player the kit
    // already has signed in is answered true at once.
    void cloudSignIn(ConnectionCallback callback, bool force);
    void cloudSignOut();
    // Answers false without sending anything while the store cannot be written.
    void cloudSave(SaveCallback callback);
    // Answers whether it failed, whether the copy comes from another installation and whether it is
    // newer than the last local save, with the cloud dictionary.
    void cloudLoad(LoadCallback callback);
    static RawSaveData rawSaveDataFromValueMap(const engine::ValueMap& map);
    // Makes the text before the first zero byte (within the length) the cloud dictionary. Bytes that
    // hold no value-map text, or a dictionary with an entry of the wrong kind, are refused with one
    // log line and leave the cloud dictionary as it was.
    bool readRawSaveData(const RawSaveData& data);
    const engine::ValueMap& getCloudDictionary() const { return _cloudDictionary; }

    // The kit calls these on its own thread: they copy what they are given and leave the work to the
    // main thread. The other answers (leaderboards, achievements, plain game data) keep the
    // listener's empty defaults.
    void onConnectionStatusChanged(int status) override;
    void onSaveGameData(bool success, const std::string& error) override;
    void onLoadGameData(const gamekit::SavedGameData* data, const std::string& error) override;
    void onGameDataNames(const std::vector<std::string>& names, const std::string& error) override;

    // Country and device facts.
    // The two-letter code of the lookup, "" after a failed one, COUNTRY_NOT_INITIALIZED before.
    std::string getCountryCode();
    // The same, "" before the lookup.
    std::string getLocalPlayerCountry();
    // Answers the app's other side with the known code, or looks it up once per installation.
    void requestCountryCode();
    bool isTopTierCountry();
    bool isBottomTierCountry();
    // The game services' display name (kept as the last known one), else the last known one, else "ME".
    std::string getLocalPlayerName();
    // Counts a menu visit; true from the third visit after the last interstitial on the menu.
    bool canShowInterstitialOnMenu();
    void interstitialOnMenuSuccess() { _menuVisits = 0; }
    bool canShowInterstitialOnSplash() const { return false; }
    bool canShowInterstitialOnGameOver() const { return false; }

    // Read by screens to show the signed-in state.
    bool signedIn = false;

private:
    DataManager();

    void connectionStatusChanged(int status);
    void saveAnswered(bool success, const std::string& error);
    void namesAnswered(const std::vector<std::string>& names, const std::string& error);
    void loadAnswered(const std::optional<std::vector<unsigned char>>& bytes, const std::string& error);
    void countryAnswered(const engine::HttpResponse& response);

    void performConnectionCallback(bool connected);
    void performLoadCallback(bool failed, bool fromOtherDevice, bool isNewer);
    void performSaveCallback(bool saved);

    // Where the kit's and the host's answers are handed over; taken on the main thread.
    engine::Director* _mainThread;
    bool _kitInitialised = false;
    PendingAnswer<ConnectionCallback> _connectionCallback{"sign-in", CLOUD_ANSWER_TIMEOUT};
    PendingAnswer<LoadCallback> _loadCallback{"load", CLOUD_ANSWER_TIMEOUT};
    engine::ValueMap _cloudDictionary;
    PendingAnswer<SaveCallback> _saveCallback{"save", CLOUD_ANSWER_TIMEOUT};
    int _menuVisits = 0;
};

}  // namespace morvane
