#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gamekit/GameServicesListener.h"
#include "gamekit/KitThread.h"

namespace gamekit {

// How the kit answers one kind of request (tests script it; the default is a plain answer).
struct ScriptedAnswer {
    enum class Kind {
        Answer,               // does what was asked
        Failure,              // answers with the error text (sign-in: with `status`)
        Silence,              // never answers
        NeitherDataNorError,  // load: no data and an empty error text; others: like Answer
    };
    Kind kind = Kind::Answer;
    std::string error = "scripted failure";
    int status = 1002;
};

// The game services of the online-services kit: sign-in and saved games kept as files in the save
// folder. Every answer reaches the listener on the kit's own thread (KitThread), never inside the call.
class GameServices {
public:
    enum class Request { SignIn, SavedGameNames, LoadSavedGame, SaveSavedGame };

    static constexpr int kStatusConnected = 1000;
    static constexpr int kStatusSignedOut = 1001;

    static GameServices* getInstance();

    void init();
    bool isInitialized() const { return _initialized.load(); }
    void setListener(GameServicesListener* listener);
    // Answers with onConnectionStatusChanged.
    void signIn(bool showSignInScreen);
    // Answers nothing.
    void signOut();
    bool isSignedIn() const { return _signedIn.load(); }
    // The last status: 0 before any, then kStatusConnected, kStatusSignedOut or a failed sign-in's.
    int connectionStatus() const { return _status.load(); }

    void fetchSavedGameNames();
    void loadSavedGame(const std::string& name);
    // The bytes are copied before the call returns.
    void saveSavedGame(const std::string& name, const unsigned char* buffer, size_t length);

    // A field of the signed-in player's account ("display_name"); "" when signed out or unknown.
    std::string getPlayerAccountField(const std::string& field) const;
    void setPlayerAccountField(const std::string& field, const std::string& value);

    void script(Request request, ScriptedAnswer answer);

    // The host's say over what the cloud holds when the game lists its saved games (the start of every
    // cloud load): the gate gets a function to call once, from any thread, when the folder holds what
    // the host wants; the names are read after that. Without a gate (or for a refused listing) they
    // are answered at once.
    using ListingGate = std::function<void(std::function<void()> proceed)>;
    void setListingGate(ListingGate gate);
    // Where the saved games live: "saved_games" in the writable folder.
    std::string savedGamesFolder() const;
    // Tests: the next save dies after writing that many bytes of the new file; nothing answers.
    void cutNextSaveShortAfter(size_t bytes);

    KitThread& thread() { return _thread; }

private:
    GameServices() = default;

    ScriptedAnswer scripted(Request request) const;
    GameServicesListener* listener() const;
    // The error text a request answers with, or "" when it is answered as asked.
    std::string failureOf(const ScriptedAnswer& answer) const;

    mutable std::mutex _mutex;
    GameServicesListener* _listener = nullptr;
    std::map<Request, ScriptedAnswer> _scripts;
    ListingGate _listingGate;
    std::map<std::string, std::string> _accountFields;
    std::optional<size_t> _cutNextSaveAfter;
    std::atomic<bool> _initialized{false};
    std::atomic<bool> _signedIn{false};
    std::atomic<int> _status{0};
    KitThread _thread;  // last: joined before the rest goes
};

}  // namespace gamekit
