/*
 * Reads and writes the values kept between launches and runs the cloud save on top of them. Typed
 * getters and setters go straight to the key-value store, and value maps pass through it as text.
 * A cloud request first parks its callback, then calls the kit; the kit's answer arrives through
 * an on... method, is posted to the main thread, and ends in a perform... method that runs the
 * parked callback. Loading takes two such rounds, listing names and then fetching bytes. The
 * stored save time, cloud id and valid-save flag together decide how a loaded copy is judged.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <utility>

#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesTime.h"
#include "app/ValueMapText.h"
#include "data/CloudDictionary.h"
#include "data/CountryLookup.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/net/HttpClient.h"
#include "gamekit/GameServices.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"

namespace morvane {
namespace {

DataManager* instance = nullptr;

constexpr const char* kDisplayNameField = "display_name";
constexpr const char* kLocalPlayerNameText = "ME";
// Compared with > after counting, so visits 1 and 2 give false and visit 3 is the first to give
// true.
constexpr int kMenuVisitsBeforeInterstitial = 2;

const char* const kTopTierCountries[] = {"US", "GB", "FR", "KR", "JP", "DE", "AU", "MY", "SG"};
const char* const kBottomTierCountries[] = {"VN", "CN", "BR", "MX", "PH", "ID", "IN", "TR"};

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
gamekit::GameServices* kit() { return gamekit::GameServices::getInstance(); }

// Takes the array by reference so that its length N is deduced and std::end works on it. The match
// is exact and case-sensitive: "US" is found, "us" is not.
template <size_t N>
bool isOneOf(const std::string& code, const char* const (&codes)[N]) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// The app's other side asks on a thread of its own; the lookup runs on the main thread.
void answerCountryRequestsOnTheMainThread(engine::Director* director) {
    // The director is captured as a pointer already fetched, and DataManager::getInstance() is
    // called only inside the posted task, so the asking thread touches neither singleton's
    // creation.
    NativeCallbacks::setCountryRequestHandler(
        [director] { director->post([] { DataManager::getInstance()->requestCountryCode(); }); });
}

}  // namespace

DataManager* DataManager::getInstance() {
    if (!instance) {
        // The pointer is set before the steps below run, so a getInstance() reached from within
        // them finds this object instead of building a second one. Creation takes no lock, so the
        // first call belongs on the main thread.
        instance = new DataManager();
        engine::registerSingleton(instance, "DataManager");
        instance->getCloudId();
        answerCountryRequestsOnTheMainThread(instance->_mainThread);
    }
    return instance;
}

// Made first, the director is also reset after this one.
DataManager::DataManager() : _mainThread(engine::Director::getInstance()) {}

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
    return Utilities::deserializeValueMap(getStringForKey(key), key);
}

void DataManager::setValueMapForKey(const std::string& key, const engine::ValueMap& map) {
    setStringForKey(key, Utilities::serializeValueMap(map));
}

void DataManager::deleteValueForKey(const std::string& key) { store()->deleteValueForKey(key); }

// Only fills the batch; the store sees nothing of it until commit().
void DataManager::setValueMapForKey(Batch& batch, const std::string& key, const engine::ValueMap& map) {
    batch.setStringForKey(key, Utilities::serializeValueMap(map));
}

bool DataManager::commit(const Batch& batch) { return store()->commit(batch); }

// The default of 0 carries meaning: loadAnswered() takes 0 as "no local save on this device".
double DataManager::getLocalSaveTimestamp() { return getDoubleForKey(localSaveTimestampKey()); }

void DataManager::setLocalSaveTimestamp() { setDoubleForKey(localSaveTimestampKey(), Utilities::Time::now()); }

void DataManager::setLocalSaveTimestamp(Batch& batch) {
    // The time is the moment the batch is filled, not the moment it is committed.
    batch.setDoubleForKey(localSaveTimestampKey(), Utilities::Time::now());
}

// loadAnswered() compares this id with the one inside a cloud copy, so a changed id would make
// this installation's own save look like one from another device.
std::string DataManager::getCloudId() {
    std::string id = getStringForKey(cloudIdKey());
    if (id.empty()) {
        id = Bridge::getInstance()->generate_uuid();
        // A host without identifiers answers empty: ask again next time rather than keep nothing.
        if (!id.empty()) setStringForKey(cloudIdKey(), id);
    }
    return id;
}

// ---- cloud save ----

void DataManager::cloudInit() {
    if (_kitInitialised) return;
    _kitInitialised = true;
    // The listener is set before init() so that an answer given during initialisation already has
    // a receiver.
    kit()->setListener(this);
    kit()->init();
}

bool DataManager::canCloudAutoSignIn() { return getBoolForKey(autoSignKey(), false); }

void DataManager::cloudSignIn(ConnectionCallback callback, bool force) {
    // The callback is parked before any of the exits below, because each of them answers through
    // it. The second argument is what runs when the kit stays silent: a plain "not connected".
    _connectionCallback.wait(std::move(callback), [this] { performConnectionCallback(false); });
    if (!canCloudAutoSignIn() && !force) return performConnectionCallback(false);
    if (kit()->isSignedIn()) {
        // No new connection status will come for a player who is signed in already.
        setBoolForKey(autoSignKey(), true);
        signedIn = true;
        return performConnectionCallback(true);
    }
    // The result comes back through onConnectionStatusChanged(), and connectionStatusChanged()
    // then answers the callback parked above.
    kit()->signIn(true);
}

void DataManager::cloudSignOut() {
    signedIn = false;
    kit()->signOut();
    // With the memory cleared, a later cloudSignIn() without force answers false and does not
    // reach the kit.
    setBoolForKey(autoSignKey(), false);
}

void DataManager::cloudSave(SaveCallback callback) {
    _saveCallback.wait(std::move(callback), [this] { performSaveCallback(false); });
    // A store that cannot be written keeps nothing of this run: the cloud gets no copy of a state the
    // device itself does not hold.
    if (store()->isReadOnly()) {
        engine::Log::line("DataManager: no cloud save while the store cannot be written");
        return performSaveCallback(false);
    }
    // The dictionary is built here, at the time of the call, so changes made while the kit is
    // still saving are not in this copy.
    const RawSaveData raw = rawSaveDataFromValueMap(CloudDictionary::build());
    kit()->saveSavedGame(cloudName(), raw.buffer(), raw.length());
}

void DataManager::cloudLoad(LoadCallback callback) {
    // One wait covers both rounds, the listing of names and the fetching of bytes; nothing parks
    // the callback again in between.
    _loadCallback.wait(std::move(callback), [this] { performLoadCallback(true, false, false); });
    kit()->fetchSavedGameNames();
}

// A cloud saved game is the value-map text and one zero byte, as other installations write it and
// read it back up to that byte; anything after it is not part of the save.
DataManager::RawSaveData DataManager::rawSaveDataFromValueMap(const engine::ValueMap& map) {
    const std::string text = Utilities::serializeValueMap(map);
    RawSaveData raw;
    raw.bytes.assign(text.begin(), text.end());
    // The zero byte counts in length(): a text of 10 characters is sent as 11 bytes.
    raw.bytes.push_back(0);
    return raw;
}

bool DataManager::readRawSaveData(const RawSaveData& data) {
    // Bytes 'a', 'b', 0, 'c' give the text "ab". Without a zero byte the search returns the end,
    // and all the bytes are read as text.
    const auto end = std::find(data.bytes.begin(), data.bytes.end(), 0);
    const std::optional<engine::ValueMap> read = ValueMapText::tryRead(std::string(data.bytes.begin(), end));
    if (!read) {
        engine::Log::line("DataManager: cloud saved game refused, it holds no value-map text");
        return false;
    }
    const std::string wrong = CloudDictionary::problem(*read);
    if (!wrong.empty()) {
        engine::Log::line("DataManager: cloud saved game refused, bad value under " + wrong);
        return false;
    }
    _cloudDictionary = *read;
    return true;
}

void DataManager::onConnectionStatusChanged(int status) {
    // The status is captured by value, as the work runs after this call has returned. The other
    // listener methods copy their arguments for the same reason, since references into the kit's
    // data may be gone by then.
    _mainThread->post([this, status] { connectionStatusChanged(status); });
}

void DataManager::onSaveGameData(bool success, const std::string& error) {
    _mainThread->post([this, success, error] { saveAnswered(success, error); });
}

void DataManager::onLoadGameData(const gamekit::SavedGameData* data, const std::string& error) {
    std::optional<std::vector<unsigned char>> bytes;
    // A null pointer stays an empty optional, while data without bytes becomes an empty vector.
    // loadAnswered() treats the two differently: the first may be no answer at all, the second is
    // a saved game with nothing in it.
    if (data) bytes = data->bytes;
    _mainThread->post([this, bytes = std::move(bytes), error] { loadAnswered(bytes, error); });
}

void DataManager::onGameDataNames(const std::vector<std::string>& names, const std::string& error) {
    _mainThread->post([this, names, error] { namesAnswered(names, error); });
}

void DataManager::connectionStatusChanged(int status) {
    // Every status other than kStatusConnected counts as not connected.
    const bool connected = status == gamekit::GameServices::kStatusConnected;
    // Only a sign-in the game asked for changes the auto-sign-in memory.
    if (_connectionCallback.isWaiting()) setBoolForKey(autoSignKey(), connected);
    // Set before the callback runs, so a callback that reads signedIn sees the new state.
    signedIn = connected;
    performConnectionCallback(connected);
}

void DataManager::saveAnswered(bool success, const std::string& error) {
    // A save counts only when the kit says so and names no error.
    const bool saved = success && error.empty();
    if (saved) {
        // Once set, this lets loadAnswered() go on to compare ids and times; until then any cloud
        // copy found beside a local save is reported as coming from another device.
        setBoolForKey(validCloudSaveKey(), true);
    } else {
        engine::Log::line("DataManager: cloud save failed: " +
                          (error.empty() ? std::string("no reason given") : error));
    }
    performSaveCallback(saved);
}

void DataManager::namesAnswered(const std::vector<std::string>& names, const std::string& error) {
    if (!error.empty()) {
        engine::Log::line("DataManager: cloud saved games not listed: " + error);
        return performLoadCallback(true, false, false);
    }
    // A match starts the second round and leaves the callback waiting for loadAnswered().
    if (std::find(names.begin(), names.end(), cloudName()) != names.end()) return kit()->loadSavedGame(cloudName());
    // No saved game of this name is not a failure. The dictionary passed along is then whatever an
    // earlier load left, so all three flags false means there is nothing new to take from it.
    performLoadCallback(false, false, false);
}

void DataManager::loadAnswered(const std::optional<std::vector<unsigned char>>& bytes, const std::string& error) {
    // Neither data nor error is no answer: the request goes on waiting (and times out).
    if (!bytes && error.empty()) return;
    if (!error.empty()) {
        engine::Log::line("DataManager: cloud saved game not loaded: " + error);
        return performLoadCallback(true, false, false);
    }
    if (bytes->empty()) return performLoadCallback(false, false, false);
    if (!readRawSaveData(RawSaveData{*bytes})) return performLoadCallback(true, false, false);

    const double localSave = getLocalSaveTimestamp();
    // With no local save there is nothing to lose, so the copy is reported as newer and not as
    // foreign, whatever its id. This test has to come before the two below, which would call it
    // foreign.
    if (localSave == 0) return performLoadCallback(false, false, true);
    if (!getBoolForKey(validCloudSaveKey())) return performLoadCallback(false, true, true);
    // For a foreign copy the times are not compared; it is always reported as newer.
    if (CloudDictionary::cloudId(_cloudDictionary) != getCloudId()) return performLoadCallback(false, true, true);
    // Strictly later: with a local save at 1000, a copy stamped 1000 is not newer and one stamped
    // 1001 is.
    performLoadCallback(false, false, CloudDictionary::timestamp(_cloudDictionary) > localSave);
}

void DataManager::performConnectionCallback(bool connected) {
    _connectionCallback.answer([connected](const ConnectionCallback& callback) { callback(connected); });
}

void DataManager::performLoadCallback(bool failed, bool fromOtherDevice, bool isNewer) {
    _loadCallback.answer([this, failed, fromOtherDevice, isNewer](const LoadCallback& callback) {
        // The callback gets a copy, so its reference stays unchanged even if the callback leads to
        // _cloudDictionary being replaced.
        const engine::ValueMap dictionary = _cloudDictionary;
        callback(failed, fromOtherDevice, isNewer, dictionary);
    });
}

void DataManager::performSaveCallback(bool saved) {
    _saveCallback.answer([saved](const SaveCallback& callback) { callback(saved); });
}

// ---- country and device facts ----

std::string DataManager::getCountryCode() { return getStringForKey(countryCodeKey(), COUNTRY_NOT_INITIALIZED); }

std::string DataManager::getLocalPlayerCountry() { return getStringForKey(countryCodeKey()); }

void DataManager::requestCountryCode() {
    const std::string code = getCountryCode();
    // The "" kept after a failed lookup also differs from the marker, so it is answered as known
    // and no second lookup is made.
    if (code != COUNTRY_NOT_INITIALIZED) return Bridge::getInstance()->native_got_country_by_ip(code);
    const std::string address = CountryLookup::requestAddress();
    // Without the service nothing is remembered, so a build that has it still asks.
    if (address.empty()) return Bridge::getInstance()->native_got_country_by_ip("");
    engine::HttpClient::getInstance()->get(
        address, [](const engine::HttpResponse& response) { DataManager::getInstance()->countryAnswered(response); });
}

void DataManager::countryAnswered(const engine::HttpResponse& response) {
    const CountryLookup::Answer answer = CountryLookup::read(response);
    // Stored before the bridge is told, so a getCountryCode() made in response already returns the
    // new code.
    setStringForKey(countryCodeKey(), answer.code);
    Bridge::getInstance()->native_got_country_by_ip(answer.code);
}

// Before the lookup, and after a failed one, the code is in neither list, so both tier questions
// answer false; so they do for a country such as "IT".
bool DataManager::isTopTierCountry() { return isOneOf(getCountryCode(), kTopTierCountries); }

bool DataManager::isBottomTierCountry() { return isOneOf(getCountryCode(), kBottomTierCountries); }

std::string DataManager::getLocalPlayerName() {
    const std::string displayName = kit()->getPlayerAccountField(kDisplayNameField);
    if (!displayName.empty()) {
        setStringForKey(playerNameKey(), displayName);
        return displayName;
    }
    const std::string stored = getStringForKey(playerNameKey());
    // The localized fallback is not stored, so it is looked up afresh on each call and gives way
    // as soon as a display name arrives.
    return stored.empty() ? LocalizableManager::getInstance()->getStringForKey(kLocalPlayerNameText) : stored;
}

// Asking is what counts the visit, so call it once per visit. It stays true on visits 4, 5 and so
// on until interstitialOnMenuSuccess() sets the count back to 0. The count lives only in memory
// and starts at 0 with each launch.
bool DataManager::canShowInterstitialOnMenu() { return ++_menuVisits > kMenuVisitsBeforeInterstitial; }

}  // namespace morvane
