/*
 * Plays short text scripts through a headless host and checks the exact frame at which their steps
 * take effect. A test writes its script to the save folder, hands the host options that point to
 * it, and runs an application that notes what reaches it as lines such as "3 began 2 10 20", the
 * frame first. The test then compares the whole list, so order and timing are checked together
 * with content. Frames count from 0, so a run of N frames covers 0 to N - 1. The director, clock,
 * bridge and kit are reached as singletons, which is why tests that launch repeatedly call
 * restartProcess between launches.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>

#include "data/DataManager.h"
#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "gamekit/GameServices.h"
#include "gamekit/SavedGameFolder.h"
#include "host/HeadlessHost.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr int64_t kSecond = 1000000000;
// The director's default interval, 1/60 s as a float, in whole nanoseconds.
constexpr int64_t kFrameNanoseconds = 16666668;

// Inside a frame this is that frame's own number, starting at 0; once run has returned it is the
// number of frames that ran.
uint64_t frameNow() { return engine::Director::getInstance()->getTotalFrames(); }

// Default stream formatting prints whole coordinates without a decimal point, so the expected
// lists can say "100 200".
std::string pointText(const engine::Vec2& p) {
    std::ostringstream out;
    out << p.x << " " << p.y;
    return out.str();
}

// An application that notes, with the frame, every touch and key the dispatcher hands it and every
// life-cycle call, and runs a test's requests at the frames it asks.
class ProbeApplication : public engine::Application {
public:
    // The listeners and the frame hook are in place before onLaunch runs, so whatever a test
    // starts there can already be observed from frame 0 on.
    bool applicationDidFinishLaunching() override {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch; without that, its later moves and its end would not be
        // delivered to this listener.
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            note("began", t);
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { note("moved", t); };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { note("ended", t); };
        dispatcher->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
            note("pressed " + std::to_string(static_cast<int>(code)));
        };
        keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
            note("released " + std::to_string(static_cast<int>(code)));
        };
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
        // Looks for an exact match with the current frame, so an entry runs in its own frame or
        // not at all. The map holds one function per frame: a second assignment for the same frame
        // replaces the first.
        engine::Director::getInstance()->addBetweenFramesHook([this] {
            auto due = atFrame.find(frameNow());
            if (due != atFrame.end()) due->second();
        });
        // Calling an empty std::function throws, and several tests leave this one unset.
        if (onLaunch) onLaunch();
        return true;
    }
    void applicationDidEnterBackground() override { note("background"); }
    void applicationWillEnterForeground() override { note("foreground"); }

    // The lock covers both the reading of the frame and the append, so handlers may note from
    // whichever thread calls them.
    void note(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(std::to_string(frameNow()) + " " + what);
    }
    // Takes no lock itself, because the overload it calls does and the mutex is not recursive. A
    // touch with id 2 at (10, 20) in frame 3 becomes "3 began 2 10 20".
    void note(const std::string& what, engine::Touch* touch) {
        note(what + " " + std::to_string(touch->getId()) + " " + pointText(touch->getLocation()));
    }
    // Returns a copy, so the caller can compare it without holding the lock.
    std::vector<std::string> noted() {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }

    // Run once, at the end of launching and before the first frame.
    std::function<void()> onLaunch;
    std::map<uint64_t, std::function<void()>> atFrame;  // run at the start of that frame

private:
    std::mutex mutex;
    std::vector<std::string> seen;
};

// The temporary stream is destroyed at the end of its statement, so the text is flushed and the
// file closed before the path is returned. Writing to the same path again replaces the earlier
// text.
std::string writeScript(const std::string& text, const std::string& name = "session.txt") {
    const std::string path = testsupport::saveFolder() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The options carry only the path of the script, and that path is the same for each call in one
// folder. A test with several runs therefore calls this again just before the run that needs the
// new text.
host::HostOptions sessionOptions(const std::string& scriptText) {
    host::HostOptions options;
    options.resourceFolder = testsupport::saveFolder();
    options.saveFolder = testsupport::saveFolder() + "/save";
    options.scriptPath = writeScript(scriptText);
    return options;
}

}  // namespace

// The swipe shows how a step spreads over frames: it begins at (0, 0) in frame 6, then covers (90,
// 30) in three moves of (30, 10) in frames 7, 8 and 9, and lifts in frame 9 too. A tap begins and
// ends within a single frame, and so does a key press.
TEST(ScriptedSession, EveryStepReachesTheDispatcherOrTheApplicationBeforeItsFrame) {
    ProbeApplication probe;
    host::HeadlessHost headless(
        sessionOptions("0 tap 100 200\n"
                       "3 down 2 10 20\n"
                       "4 move 2 30 40\n"
                       "5 up 2 50 60\n"
                       "6 swipe 0 0 90 30 3\n"
                       "10 key back\n"
                       "12 background\n"
                       "13 foreground\n"
                       "14 end\n"));
    std::ostringstream out;
    ASSERT_EQ(headless.run(&probe, out), 0);
    EXPECT_EQ(probe.noted(),
              (std::vector<std::string>{"0 began 0 100 200", "0 ended 0 100 200", "3 began 2 10 20", "4 moved 2 30 40",
                                        "5 ended 2 50 60", "6 began 0 0 0", "7 moved 0 30 10", "8 moved 0 60 20",
                                        "9 moved 0 90 30", "9 ended 0 90 30", "10 pressed 6", "10 released 6",
                                        "12 background", "13 foreground"}));
    // The end step's frame 14 still runs in full, so frames 0 to 14 make 15.
    EXPECT_EQ(frameNow(), 15u);  // to the end step's frame
    EXPECT_NE(out.str().find("(14 of 14 events played)"), std::string::npos) << out.str();
}

// Finger 1 goes down and up while finger 0 is held, and neither event reaches the listener, while
// finger 0's own touch still ends normally.
TEST(ScriptedSession, AFrameCountCutsTheScriptShortAndMultitouchOffIgnoresASecondFinger) {
    ProbeApplication probe;
    probe.onLaunch = [] { morvane::Bridge::getInstance()->set_multitouch_enabled(false); };
    host::HostOptions options = sessionOptions(
        "0 down 0 1 1\n"
        "1 down 1 2 2\n"
        "2 up 1 2 2\n"
        "3 up 0 1 1\n"
        "50 tap 5 5\n");
    // Frames 0 to 9 run, so the tap at frame 50 is not reached.
    options.frames = 10;
    host::HeadlessHost headless(options);
    std::ostringstream out;
    ASSERT_EQ(headless.run(&probe, out), 0);
    EXPECT_EQ(probe.noted(), (std::vector<std::string>{"0 began 0 1 1", "3 ended 0 1 1"}));
    EXPECT_EQ(frameNow(), 10u);
    // The total is 6 because the tap counts as two events beside the four single ones. The ignored
    // finger's two events still count as played.
    EXPECT_NE(out.str().find("(4 of 6 events played)"), std::string::npos) << out.str();
}

// The hook added at launch stores one clock reading per frame, so the index into clockAtFrame is
// the frame number.
TEST(ScriptedSession, TheClockStartsAtItsDateMovesWithTheFramesAndTheScriptsSteps) {
    std::vector<int64_t> clockAtFrame;
    ProbeApplication probe;
    probe.onLaunch = [&] {
        engine::Director::getInstance()->addBetweenFramesHook(
            [&] { clockAtFrame.push_back(engine::Clock::getInstance()->nowNanoseconds()); });
    };
    std::ostringstream ignored;
    host::HostOptions options = sessionOptions("30 clock +3600\n40 clock +0.5\n59 end\n");
    options.dateSeconds = 1750000000;
    ASSERT_EQ(host::HeadlessHost(options).run(&probe, ignored), 0);
    ASSERT_EQ(clockAtFrame.size(), 60u);
    const int64_t start = options.dateSeconds * kSecond;
    EXPECT_EQ(clockAtFrame[0], start);
    // That is 29 * 16666668 = 483333372 ns. Working with kSecond / 60 instead would lose 2 ns a
    // frame and fail this exact comparison.
    EXPECT_EQ(clockAtFrame[29], start + 29 * kFrameNanoseconds);
    // The step of frame 30 is applied before the hook reads the clock in that same frame, so the
    // hour already shows here.
    EXPECT_EQ(clockAtFrame[30], start + 30 * kFrameNanoseconds + 3600 * kSecond);
    // Clock steps add up: the hour from frame 30 and the half second from frame 40 both remain on
    // top of the 59 frames.
    EXPECT_EQ(clockAtFrame[59], start + 59 * kFrameNanoseconds + 3600 * kSecond + kSecond / 2);
}

// Both launches get the same options, hence the same save folder and starting date. Since the
// first one jumped a day ahead, starting again from that date would move time backwards.
TEST(ScriptedSession, ASecondLaunchNeverSeesTheClockSetBack) {
    std::ostringstream ignored;
    host::HostOptions options = sessionOptions("10 clock +86400\n20 end\n");
    int64_t firstEnd = 0;
    {
        // The inner scope destroys the first probe before the process is restarted.
        ProbeApplication probe;
        ASSERT_EQ(host::HeadlessHost(options).run(&probe, ignored), 0);
        firstEnd = engine::Clock::getInstance()->nowNanoseconds();
        // No date is set, so the default start applies. The end step at frame 20 makes 21 frames,
        // and the reading after the run includes all of them.
        EXPECT_EQ(firstEnd,
                  host::VirtualClock::kDefaultStartSeconds * kSecond + 86400 * kSecond + 21 * kFrameNanoseconds);
    }
    testsupport::restartProcess();
    int64_t secondStart = 0;
    ProbeApplication probe;
    // Read at launch, before any frame or script step of the second run can move the clock.
    probe.onLaunch = [&] { secondStart = engine::Clock::getInstance()->nowNanoseconds(); };
    ASSERT_EQ(host::HeadlessHost(options).run(&probe, ignored), 0);
    // The second launch begins one second after the last time the first one reached, not at the
    // default date.
    EXPECT_EQ(secondStart, firstEnd + kSecond);
}

// Follows three ad requests. The show at frame 20 takes the waiting "failed" and ends at 21 with
// state 2, without a start. The video cached at 40 is held until the answer at 50, then shown. The
// show at 100 finds no answer left, so it starts at 101 and ends 30 frames later with state 0.
TEST(ScriptedSession, AdAndGroupAnswersWaitForTheirRequestsAndTheRestGetTheDefaultAnswers) {
    ProbeApplication probe;
    probe.onLaunch = [&] {
        morvane::NativeCallbacks::setUserAnswerHandler([&](const std::string& json) { probe.note("group " + json); });
        morvane::NativeCallbacks::setAdFinishedLoadingHandler(
            [&](bool loaded, const std::string& placement, const std::string&) {
                probe.note("loaded " + placement + " " + std::to_string(loaded));
                // Showing from inside the loaded callback is what produces "start chest" one frame
                // after "loaded chest 1".
                if (loaded) morvane::Bridge::getInstance()->admob_show(placement, "video");
            });
        morvane::NativeCallbacks::setAdStartHandler(
            [&](const std::string& placement, const std::string&) { probe.note("start " + placement); });
        morvane::NativeCallbacks::setAdEndHandler([&](const std::string& placement, const std::string&, int state) {
            probe.note("end " + placement + " " + std::to_string(state));
        });
        // Asked at launch, answered when the script says.
        morvane::Bridge::getInstance()->ddna_request_test_ab_user();
    };
    probe.atFrame[20] = [] { morvane::Bridge::getInstance()->admob_show("menu", "interstitial"); };
    probe.atFrame[40] = [] { morvane::Bridge::getInstance()->admob_cache_video("chest", "video"); };
    probe.atFrame[100] = [] { morvane::Bridge::getInstance()->admob_show("menu", "interstitial"); };
    host::HeadlessHost headless(
        sessionOptions("0 answer ad failed   # given before the ad is asked for\n"
                       "0 answer purchase ok # nothing here asks for one\n"
                       "12 answer ab B\n"
                       "50 answer ad ok      # the video asked for at 40 waits; its show takes no second answer\n"
                       "140 end\n"));
    std::ostringstream out;
    ASSERT_EQ(headless.run(&probe, out), 0);
    EXPECT_EQ(probe.noted(), (std::vector<std::string>{
                                 "12 group {\"parameters\": {\"commonABTesting\": 2}}",
                                 "21 end menu 2",
                                 "50 loaded chest 1",
                                 "51 start chest",
                                 "81 end chest 0",
                                 // beyond the script's answers: the stand-in's own, watched after 30 frames
                                 "101 start menu",
                                 "131 end menu 0",
                             }));
    // An answer that no request took is reported with its line in the script, counted from 1. Both
    // ad answers were taken, so neither may appear in that report.
    EXPECT_NE(out.str().find("never asked for: answer purchase ok (line 2)"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("never asked for: answer ad"), std::string::npos) << out.str();
}

// Runs of 30 and 31 frames lie on either side of the answer: the first stops after frame 29 and
// sees none, the second plays frame 30 and sees exactly one. The answer "none" arrives as an empty
// country code, yet still counts as an answer.
TEST(ScriptedSession, TheCountryLookupIsAnsweredFromTheScriptAtItsFrame) {
    struct Case {
        std::string answer;
        std::string country;
    } cases[] = {{"FR", "FR"}, {"none", ""}};
    std::ostringstream ignored;
    for (const Case& c : cases) {
        const std::string script = "30 answer country " + c.answer + "\n";
        for (uint64_t frames : {30u, 31u}) {
            testsupport::restartProcess();
            ProbeApplication probe;
            probe.onLaunch = [] { morvane::DataManager::getInstance(); };
            host::HostOptions options = sessionOptions(script);
            // A save folder for each combination, such as save-FR30, keeps data saved by one run
            // out of the next.
            options.saveFolder = testsupport::saveFolder() + "/save-" + c.answer + std::to_string(frames);
            options.frames = frames;
            host::HeadlessHost headless(options);
            ASSERT_EQ(headless.run(&probe, ignored), 0);
            // The host asks at frame 5; the lookup's answer comes at frame 30.
            EXPECT_EQ(headless.javaSide().countryAnswers(), frames == 31u ? 1 : 0) << c.answer << frames;
            if (frames == 31u) {
                EXPECT_EQ(headless.javaSide().lastCountry(), c.country);
                EXPECT_EQ(morvane::DataManager::getInstance()->getCountryCode(), c.country);
            }
        }
    }
}

namespace {

// Signs in to the kit at launch and lists the saved games at frame 10, loading each one listed.
class CloudProbe : public ProbeApplication, public gamekit::GameServicesListener {
public:
    // Sets the base class's hooks instead of overriding the launch, so the touch and key listeners
    // are still installed. The listener is set before signing in, so no callback from the sign-in
    // on can miss it.
    CloudProbe() {
        onLaunch = [this] {
            kit()->init();
            kit()->setListener(this);
            kit()->signIn(false);
        };
        atFrame[10] = [] { kit()->fetchSavedGameNames(); };
    }
    // The kit is a singleton that outlives the probe and would otherwise keep a pointer to a
    // destroyed listener.
    ~CloudProbe() override { kit()->setListener(nullptr); }

    // The loads are requested while cloudMutex is held, so their answers must come after this call
    // returns or from another thread: onLoadGameData takes the same non-recursive mutex.
    void onGameDataNames(const std::vector<std::string>& listed, const std::string&) override {
        std::lock_guard<std::mutex> lock(cloudMutex);
        names = listed;
        for (const std::string& name : listed) kit()->loadSavedGame(name);
    }
    // Null data leaves the earlier bytes in place. Building the string from a range keeps embedded
    // zero bytes.
    void onLoadGameData(const gamekit::SavedGameData* data, const std::string&) override {
        std::lock_guard<std::mutex> lock(cloudMutex);
        if (data) loaded = std::string(data->bytes.begin(), data->bytes.end());
    }

    // Waits before locking, because a callback that needs cloudMutex could not finish while this
    // held it, and the wait would then not end.
    std::optional<std::vector<std::string>> listed() {
        kit()->thread().waitUntilIdle();
        std::lock_guard<std::mutex> lock(cloudMutex);
        return names;
    }
    std::string loadedBytes() {
        kit()->thread().waitUntilIdle();
        std::lock_guard<std::mutex> lock(cloudMutex);
        return loaded;
    }

    static gamekit::GameServices* kit() { return gamekit::GameServices::getInstance(); }

private:
    std::mutex cloudMutex;
    // Unset means that no listing has arrived; an empty vector means that one arrived with no
    // saved games in it.
    std::optional<std::vector<std::string>> names;
    std::string loaded;
};

}  // namespace

// The listing is requested at frame 10. A run of 40 frames stops before the answer of frame 40 and
// so has no names, while 41 frames include it; the 12-frame runs show that an earlier answer, or
// none, does not hold the listing back.
TEST(ScriptedSession, ACloudAnswerSetsWhatTheCloudHoldsWhenTheGameListsItsSavedGames) {
    const std::string cloudName = morvane::DataManager::cloudName();
    // The explicit length keeps the trailing zero byte, which a plain C string would drop, so the
    // comparison also proves that the bytes pass through unshortened.
    std::ofstream(testsupport::saveFolder() + "/copy.sav", std::ios::binary) << std::string("copy\0", 5);
    struct Case {
        std::string script;
        uint64_t frames;
        std::optional<std::vector<std::string>> names;
        std::string loaded;
    } cases[] = {
        // The answer of frame 40 holds the listing asked for at frame 10 until then.
        {"40 answer cloud copy.sav\n", 40, std::nullopt, ""},
        {"40 answer cloud copy.sav\n", 41, std::vector<std::string>{cloudName}, std::string("copy\0", 5)},
        // Given before the listing: it waits for it.
        {"0 answer cloud copy.sav\n", 12, std::vector<std::string>{cloudName}, std::string("copy\0", 5)},
        // The save folder's own copy goes.
        {"0 answer cloud none\n", 12, std::vector<std::string>{}, ""},
        // Unanswered: the cloud as the save folder holds it.
        {"# no answer\n", 12, std::vector<std::string>{cloudName}, "own"},
    };
    int run = 0;
    std::ostringstream ignored;
    for (const Case& c : cases) {
        testsupport::restartProcess();
        host::HostOptions options = sessionOptions(c.script);
        options.saveFolder = testsupport::saveFolder() + "/save" + std::to_string(++run);
        options.frames = c.frames;
        std::string error;
        // Puts a copy reading "own" into the new save folder before the host starts, so the loaded
        // bytes tell which source won: "own" from the folder, "copy" from the script, or nothing
        // once the script says "none".
        ASSERT_TRUE(gamekit::SavedGameFolder(options.saveFolder + "/saved_games")
                        .save(cloudName, std::vector<unsigned char>{'o', 'w', 'n'}, error))
            << error;
        CloudProbe probe;
        ASSERT_EQ(host::HeadlessHost(options).run(&probe, ignored), 0);
        EXPECT_EQ(probe.listed(), c.names) << c.script << c.frames;
        EXPECT_EQ(probe.loadedBytes(), c.loaded) << c.script << c.frames;
    }
}
