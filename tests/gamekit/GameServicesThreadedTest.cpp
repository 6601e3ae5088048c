/*
 * Drives the kit's sign-in and saved-game requests one at a time and compares each answer as a
 * line of text. A request only queues its answer on the kit's thread; the test lets it through
 * with the release calls and then reads what the listener wrote down. The listener is shared
 * between the two threads, so its records sit behind a mutex. Tests of persistence detach the
 * listener, restart the process, start the kit again and sign in before they load.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gamekit/GameServices.h"
#include "gamekit/SocialLogin.h"
#include "tests/support/TestEnvironment.h"

using gamekit::GameServices;
using gamekit::ScriptedAnswer;
using Request = gamekit::GameServices::Request;

namespace {

// Writes down every answer as one line, with the thread it came on.
class RecordingListener : public gamekit::GameServicesListener {
public:
    void onConnectionStatusChanged(int status) override { add("status " + std::to_string(status)); }
    void onSaveGameData(bool success, const std::string& error) override {
        add(std::string("saved ") + (success ? "yes" : "no") + " [" + error + "]");
    }
    // Null data is an answer of its own and becomes "loaded nothing", with or without an error
    // text. The bytes are copied by their range, so a zero byte inside a saved game stays in the
    // line and can be compared.
    void onLoadGameData(const gamekit::SavedGameData* data, const std::string& error) override {
        add(data ? "loaded " + data->name + " " + std::string(data->bytes.begin(), data->bytes.end()) + " [" + error +
                       "]"
                 : "loaded nothing [" + error + "]");
    }
    void onGameDataNames(const std::vector<std::string>& names, const std::string& error) override {
        std::string line = "names";
        for (const std::string& n : names) line += " " + n;
        add(line + " [" + error + "]");
    }

    // Hands out a copy made under the lock, so the test can compare it while the kit's thread is
    // free to add more.
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }
    // Gives an empty string before the first answer, since back() on an empty vector is undefined.
    std::string last() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines.empty() ? "" : _lines.back();
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _threads;
    }

private:
    // Both vectors grow under one lock, so the entry at an index of _threads is the thread that
    // brought the line at the same index of _lines. It must run on the answering thread itself,
    // because it asks for the current thread's id.
    void add(std::string line) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(std::move(line));
        _threads.push_back(std::this_thread::get_id());
    }

    // Mutable so that the const readers can lock it too.
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::vector<std::thread::id> _threads;
};

class GameServicesThreaded : public ::testing::Test {
protected:
    void SetUp() override { startKit(); }

    // Kept apart from SetUp because tests call it again after a restart. It fetches the instance
    // anew each time instead of relying on the pointer from before the restart.
    void startKit() {
        kit = GameServices::getInstance();
        kit->init();
        kit->setListener(&listener);
    }
    // Sends the request and lets its answer through, so the test can go on as a signed-in player
    // straight after the call.
    void signIn() {
        kit->signIn(true);
        kit->thread().releaseAll();
    }
    // Passes the length of the string explicitly, so zero bytes in the text are saved as well.
    void save(const std::string& text) {
        kit->saveSavedGame("SKYREAVE_SAVE_CLOUD", reinterpret_cast<const unsigned char*>(text.data()), text.size());
        kit->thread().releaseAll();
    }
    // Returns the newest line of the listener, whatever brought it. If the load gave no answer,
    // this would be the line of an earlier request.
    std::string load() {
        kit->loadSavedGame("SKYREAVE_SAVE_CLOUD");
        kit->thread().releaseAll();
        return listener.last();
    }

    GameServices* kit = nullptr;
    RecordingListener listener;
};

}  // namespace

TEST_F(GameServicesThreaded, AnswersComeOnTheKitThreadOnlyWhenReleased) {
    gamekit::SocialLogin::init();
    EXPECT_TRUE(kit->isInitialized());
    kit->signIn(true);
    // Until the release, neither the listener nor the signed-in state shows anything of the
    // request; one held answer is its only trace.
    EXPECT_TRUE(listener.lines().empty());
    EXPECT_FALSE(kit->isSignedIn());
    EXPECT_EQ(kit->thread().heldCount(), 1u);
    EXPECT_TRUE(kit->thread().releaseNext());
    EXPECT_EQ(listener.lines(), (std::vector<std::string>{"status 1000"}));
    EXPECT_TRUE(kit->isSignedIn());
    EXPECT_EQ(kit->connectionStatus(), GameServices::kStatusConnected);
    // Stops the test here if no answer was recorded, as the next line reads the first entry.
    ASSERT_EQ(listener.threads().size(), 1u);
    EXPECT_NE(listener.threads()[0], std::this_thread::get_id());

    // Signing out takes effect within the call: the state changes with no release, and no answer
    // is held for the listener.
    kit->signOut();
    EXPECT_FALSE(kit->isSignedIn());
    EXPECT_EQ(kit->connectionStatus(), GameServices::kStatusSignedOut);
    EXPECT_EQ(kit->thread().heldCount(), 0u) << "signing out answers nothing";
}

TEST_F(GameServicesThreaded, SavedGameRoundTripSurvivesARestart) {
    signIn();
    // The explicit length of 8 takes in the seven characters of "<dict/>" and the zero byte after
    // them; without it the string would end before the zero.
    save(std::string("<dict/>\0", 8));
    EXPECT_EQ(listener.last(), "saved yes []");
    kit->fetchSavedGameNames();
    kit->thread().releaseAll();
    EXPECT_EQ(listener.last(), "names SKYREAVE_SAVE_CLOUD []");

    // The listener is detached before the restart and attached again by startKit. It keeps its old
    // lines, so what counts afterwards is only the newest one.
    kit->setListener(nullptr);
    testsupport::restartProcess();
    startKit();
    signIn();
    // 38 is the whole line: 27 for "loaded SKYREAVE_SAVE_CLOUD " with its last space, 8 for the
    // saved bytes with their zero, and 3 for " []".
    EXPECT_EQ(load(), std::string("loaded SKYREAVE_SAVE_CLOUD <dict/>\0 []", 38));
}

TEST_F(GameServicesThreaded, ASaveCutShortLeavesTheOldSavedGameIntact) {
    signIn();
    save("old progress");
    // Applies to the save that follows, which stops after 4 of its 20 bytes.
    kit->cutNextSaveShortAfter(4);
    save("new progress, longer");
    // This line is still the answer to the first save, as the cut one gives none. That the old
    // bytes survived is shown by the load after the restart.
    EXPECT_EQ(listener.last(), "saved yes []") << "the process died before the kit could answer";

    kit->setListener(nullptr);
    testsupport::restartProcess();
    startKit();
    signIn();
    EXPECT_EQ(load(), "loaded SKYREAVE_SAVE_CLOUD old progress []");
    // What the cut save left behind must not turn up as a second saved game.
    kit->fetchSavedGameNames();
    kit->thread().releaseAll();
    EXPECT_EQ(listener.last(), "names SKYREAVE_SAVE_CLOUD []");
}

TEST_F(GameServicesThreaded, ScriptedAnswers) {
    signIn();
    // With a real saved game in place, a "loaded nothing" below can only come from the script.
    save("progress");
    struct Case {
        Request request;
        ScriptedAnswer answer;
        std::string expected;
    };
    const ScriptedAnswer failure{ScriptedAnswer::Kind::Failure, "network down", 1002};
    const ScriptedAnswer neither{ScriptedAnswer::Kind::NeitherDataNorError, "", 0};
    // The sign-in failure has to stay last: it leaves the kit signed out, and the requests before
    // it would then answer "not signed in". Its code 1004 shows up as the status, while the 1002
    // of the other failures appears in none of their lines.
    const std::vector<Case> cases = {
        {Request::SavedGameNames, failure, "names [network down]"},
        {Request::LoadSavedGame, failure, "loaded nothing [network down]"},
        {Request::LoadSavedGame, neither, "loaded nothing []"},
        {Request::SaveSavedGame, failure, "saved no [network down]"},
        {Request::SignIn, ScriptedAnswer{ScriptedAnswer::Kind::Failure, "", 1004}, "status 1004"},
    };
    // Each round scripts the answer first and sends the request after it, which lets LoadSavedGame
    // appear twice with different outcomes.
    for (const Case& c : cases) {
        kit->script(c.request, c.answer);
        switch (c.request) {
            case Request::SavedGameNames:
                kit->fetchSavedGameNames();
                break;
            case Request::LoadSavedGame:
                kit->loadSavedGame("SKYREAVE_SAVE_CLOUD");
                break;
            case Request::SaveSavedGame:
                kit->saveSavedGame("SKYREAVE_SAVE_CLOUD", nullptr, 0);
                break;
            case Request::SignIn:
                kit->signIn(true);
                break;
        }
        kit->thread().releaseAll();
        EXPECT_EQ(listener.last(), c.expected);
    }
    // The failed attempt also ends the sign-in made at the start of the test.
    EXPECT_FALSE(kit->isSignedIn());
    EXPECT_EQ(kit->connectionStatus(), 1004);
}

TEST_F(GameServicesThreaded, SilenceAndSignedOutRequests) {
    kit->script(Request::SignIn, ScriptedAnswer{ScriptedAnswer::Kind::Silence, "", 0});
    kit->signIn(true);
    // Silence queues nothing at all, so there is nothing to release and the count is 0.
    EXPECT_EQ(kit->thread().releaseAll(), 0u);
    EXPECT_TRUE(listener.lines().empty());

    // Requests made while signed out are still answered, each with an error and in the order they
    // were sent.
    kit->fetchSavedGameNames();
    kit->loadSavedGame("SKYREAVE_SAVE_CLOUD");
    kit->saveSavedGame("SKYREAVE_SAVE_CLOUD", reinterpret_cast<const unsigned char*>("x"), 1);
    kit->thread().releaseAll();
    EXPECT_EQ(listener.lines(), (std::vector<std::string>{"names [not signed in]", "loaded nothing [not signed in]",
                                                          "saved no [not signed in]"}));
}

// An unknown name comes back with an error text, unlike the scripted answer with neither data nor
// error, which reads "loaded nothing []".
TEST_F(GameServicesThreaded, LoadingAnUnknownNameIsAnError) {
    signIn();
    EXPECT_EQ(load(), "loaded nothing [no saved game named 'SKYREAVE_SAVE_CLOUD']");
}

TEST_F(GameServicesThreaded, DisplayNameBelongsToTheSignedInAccount) {
    kit->setPlayerAccountField("display_name", "Kaede");
    // The field is already set, but reads as empty until someone is signed in. A field that was
    // never set, such as the email below, stays empty even then.
    EXPECT_EQ(kit->getPlayerAccountField("display_name"), "");
    signIn();
    EXPECT_EQ(kit->getPlayerAccountField("display_name"), "Kaede");
    EXPECT_EQ(kit->getPlayerAccountField("email"), "");
}

TEST_F(GameServicesThreaded, WithoutManualReleaseAnswersGoOutByThemselves) {
    kit->thread().setManualRelease(false);
    kit->signIn(true);
    // The answer still arrives on another thread, so the test has to wait for it before reading
    // the lines.
    kit->thread().waitUntilIdle();
    EXPECT_EQ(listener.lines(), (std::vector<std::string>{"status 1000"}));
}
