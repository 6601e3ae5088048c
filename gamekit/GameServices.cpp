/*
 * Plays an online game service locally, with scripted answers and saved games in a folder. A
 * request reads its script and settles any refusal on the caller's thread, then submits a task to
 * _thread, which does the file work and calls the listener. The mutex guards the listener,
 * scripts, gate, account fields and pending cut, while the sign-in state is atomic. Since signIn
 * also completes on that thread, a request made before onConnectionStatusChanged arrives can still
 * be refused as not signed in.
 */
#include "gamekit/GameServices.h"

#include <memory>

#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "gamekit/SavedGameFolder.h"

namespace gamekit {
namespace {

GameServices* s_services = nullptr;

constexpr const char* kNotSignedIn = "not signed in";

}  // namespace

GameServices* GameServices::getInstance() {
    if (!s_services) {
        s_services = new GameServices();
        engine::registerSingleton(s_services, "GameServices");
    }
    return s_services;
}

void GameServices::init() { _initialized.store(true); }

void GameServices::setListener(GameServicesListener* listener) {
    std::lock_guard<std::mutex> lock(_mutex);
    _listener = listener;
}

GameServicesListener* GameServices::listener() const {
    // The lock covers just the copy of the pointer. Callbacks run without it, so a listener may
    // call back into this class without deadlock.
    std::lock_guard<std::mutex> lock(_mutex);
    return _listener;
}

void GameServices::script(Request request, ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(_mutex);
    // A script stays in force for later requests of its kind until it is replaced.
    _scripts[request] = std::move(answer);
}

ScriptedAnswer GameServices::scripted(Request request) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _scripts.find(request);
    return it != _scripts.end() ? it->second : ScriptedAnswer();
}

std::string GameServices::failureOf(const ScriptedAnswer& answer) const {
    // Being signed out outranks the script. The result is fixed when the request is made, so
    // signing out later does not refuse a task already queued.
    if (!_signedIn.load()) return kNotSignedIn;
    return answer.kind == ScriptedAnswer::Kind::Failure ? answer.error : std::string();
}

void GameServices::setListingGate(ListingGate gate) {
    std::lock_guard<std::mutex> lock(_mutex);
    _listingGate = std::move(gate);
}

std::string GameServices::savedGamesFolder() const {
    return engine::FileUtils::getInstance()->getWritablePath() + "/saved_games";
}

void GameServices::signIn(bool /*showSignInScreen*/) {
    const ScriptedAnswer answer = scripted(Request::SignIn);
    if (answer.kind == ScriptedAnswer::Kind::Silence) return;
    const bool connected = answer.kind != ScriptedAnswer::Kind::Failure;
    const int status = connected ? kStatusConnected : answer.status;
    _thread.submit([this, connected, status] {
        // The state is stored before the callback, so a listener that asks isSignedIn or
        // connectionStatus sees the new values.
        _signedIn.store(connected);
        _status.store(status);
        if (GameServicesListener* target = listener()) target->onConnectionStatusChanged(status);
    });
}

void GameServices::signOut() {
    _signedIn.store(false);
    _status.store(kStatusSignedOut);
}

void GameServices::fetchSavedGameNames() {
    const ScriptedAnswer answer = scripted(Request::SavedGameNames);
    if (answer.kind == ScriptedAnswer::Kind::Silence) return;
    const std::string error = failureOf(answer);
    // The folder path is resolved now, but the names are read in the task, after the gate has let
    // the listing proceed. Each call of this function queues a listing and an answer of its own,
    // which is why a gate calls it once.
    auto list = [this, error, folder = savedGamesFolder()] {
        _thread.submit([this, error, folder] {
            std::vector<std::string> names;
            if (error.empty()) names = SavedGameFolder(folder).names();
            if (GameServicesListener* target = listener()) target->onGameDataNames(names, error);
        });
    };
    ListingGate gate;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Copied so that the gate runs without the lock and may call proceed at once or replace
        // itself.
        gate = _listingGate;
    }
    if (gate && error.empty()) return gate(list);
    list();
}

void GameServices::loadSavedGame(const std::string& name) {
    const ScriptedAnswer answer = scripted(Request::LoadSavedGame);
    if (answer.kind == ScriptedAnswer::Kind::Silence) return;
    const bool empty = answer.kind == ScriptedAnswer::Kind::NeitherDataNorError;
    const std::string error = failureOf(answer);
    _thread.submit([this, name, empty, error, folder = savedGamesFolder()] {
        GameServicesListener* target = listener();
        // The empty answer is tested before the error, so it reports an empty text even when
        // signed out.
        if (empty || !error.empty()) {
            if (target) target->onLoadGameData(nullptr, empty ? std::string() : error);
            return;
        }
        std::string loadError;
        auto bytes = SavedGameFolder(folder).load(name, loadError);
        if (!target) return;
        if (!bytes) return target->onLoadGameData(nullptr, loadError);
        // The data lives in this task, so the listener has to copy what it wants to keep before it
        // returns.
        SavedGameData data{name, std::move(*bytes)};
        target->onLoadGameData(&data, "");
    });
}

void GameServices::saveSavedGame(const std::string& name, const unsigned char* buffer, size_t length) {
    const ScriptedAnswer answer = scripted(Request::SaveSavedGame);
    // A null buffer counts as zero bytes, whatever length says.
    std::vector<unsigned char> bytes(buffer, buffer + (buffer ? length : 0));
    std::optional<size_t> cutAfter;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The swap takes the pending cut and clears it, so it applies to one save. It comes before
        // the Silence check, so a silent save uses it up too.
        cutAfter.swap(_cutNextSaveAfter);
    }
    if (answer.kind == ScriptedAnswer::Kind::Silence) return;
    std::string error = failureOf(answer);
    if (error.empty() && name.empty()) error = "a saved game needs a name";
    _thread.submit([this, name, error, cutAfter, bytes = std::move(bytes), folder = savedGamesFolder()] {
        SavedGameFolder games(folder);
        // A cut save goes ahead of the error check and returns without calling the listener.
        if (cutAfter) return games.saveCutShort(name, bytes, *cutAfter);
        std::string saveError = error;
        if (saveError.empty()) games.save(name, bytes, saveError);
        // Success is judged by the error text alone: an empty one means the save was done.
        if (GameServicesListener* target = listener()) target->onSaveGameData(saveError.empty(), saveError);
    });
}

std::string GameServices::getPlayerAccountField(const std::string& field) const {
    if (!_signedIn.load()) return "";
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _accountFields.find(field);
    return it != _accountFields.end() ? it->second : std::string();
}

void GameServices::setPlayerAccountField(const std::string& field, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Fields can be set while signed out and are kept across signOut; getPlayerAccountField shows
    // them once signed in.
    _accountFields[field] = value;
}

void GameServices::cutNextSaveShortAfter(size_t bytes) {
    std::lock_guard<std::mutex> lock(_mutex);
    _cutNextSaveAfter = bytes;
}

}  // namespace gamekit
