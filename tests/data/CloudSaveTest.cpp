/*
 * Checks cloud saving from end to end: game state is packed into a value map, sent through the
 * scripted kit as text closed by a zero byte, and read back with three flags for a failed load, a
 * copy that counts as another device's, and a copy that counts as newer. Tests usually sign in,
 * script the kit's next answers, make a request, and step frames until the callback has run. The
 * clock is moved by hand because the load flags compare the copy's time with the local save stamp.
 * Further tests cover refused copies, the auto sign-in memory, an unwritable store and the answer
 * timeout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Utilities.h"
#include "data/CloudDictionary.h"
#include "engine/base/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "host/JavaSideStandIn.h"
#include "platform/RatingsManager.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/CloudSaveFixture.h"

using gamekit::ScriptedAnswer;
using morvane::CloudDictionary;
using morvane::DataManager;
using morvane::PlayerData;
using testsupport::LoadAnswer;
using Request = gamekit::GameServices::Request;
using Flags = std::vector<bool>;

namespace {

// The helpers are public because the load cases below call them from plain lambdas outside the
// class.
class CloudSave : public testsupport::CloudSaveFixture {
public:
    // Without a step between two saves their stamps would be equal, and a tie has its own outcome
    // in the load cases.
    static void later(double seconds = 1.0) { engine::Clock::getInstance()->advanceSeconds(seconds); }

    // Saved from this installation to the cloud, then stamped locally `localAfter` seconds later.
    void cloudSaveThenLocalSave(double localAfter) {
        // An ASSERT here leaves this helper but not the test that called it; that test runs on and
        // fails at its own checks.
        ASSERT_EQ(signIn(), true);
        data()->setLocalSaveTimestamp();
        later();
        ASSERT_EQ(save(), true);
        later(localAfter);
        // With a start time T the first local stamp is T and the cloud copy is T+1. Passing 1
        // restamps locally at T+2, and 0 restamps at T+1, a tie. Passing -1 sets the clock back to
        // T and skips the restamp, so the local stamp stays one second older than the copy.
        if (localAfter >= 0) data()->setLocalSaveTimestamp();
    }

    // The state and time are those of this moment, and the id alone is foreign. Call it after
    // changing the state or clock that the copy should carry.
    static engine::ValueMap otherDevicesCopy() {
        engine::ValueMap copy = CloudDictionary::build();
        copy[CloudDictionary::CLOUD_ID] = "another-installation";
        return copy;
    }
};

}  // namespace

// Keeps the format fixed: key order, value types and the byte layout. A changed key or type here
// means that copies already in the cloud no longer match what the game expects.
TEST_F(CloudSave, TheCloudDictionaryHasItsNineEntriesAndReadsBackEqual) {
    ASSERT_EQ(signIn(), true);
    PlayerData::getInstance()->addMainCurrency(250);
    morvane::TutorialManager::getInstance()->setTutorialDone(1);
    morvane::RatingsManager::setHasBeenShown(true);
    later();
    ASSERT_EQ(save(), true);

    // Built after the save, yet it must equal what was saved, so neither the clock nor the
    // player's state may change between the two.
    const engine::ValueMap expected = CloudDictionary::build();
    std::vector<std::string> keys;
    for (const auto& entry : expected) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"cloud_id", "device_name", "timestamp", "player_data", "world_state",
                                              "inventory", "tutorial", "ratings", "versions"}));
    EXPECT_EQ(expected.at("cloud_id").asString(), data()->getCloudId());
    EXPECT_EQ(expected.at("device_name").asString(), testsupport::javaSide().settings().deviceName);
    EXPECT_EQ(expected.at("timestamp").getType(), engine::Value::Type::DOUBLE);
    // The time is in milliseconds held in a double: one second after the start gives (start + 1) *
    // 1000.
    EXPECT_EQ(expected.at("timestamp").asDouble(), (testsupport::kTestStartSeconds + 1) * 1000.0);
    EXPECT_TRUE(expected.at("ratings").asBool());

    // The saved bytes are the text and exactly one zero byte, at the end.
    const std::vector<unsigned char> bytes = savedBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), 0);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 1);
    // The closing zero is cut off before comparing, since the serialized text does not contain it.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end() - 1), morvane::Utilities::serializeValueMap(expected));
    EXPECT_TRUE(data()->getBoolForKey(DataManager::validCloudSaveKey()));

    const auto answer = load();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->flags(), (Flags{false, false, true})) << "no local save followed the cloud save";
    EXPECT_EQ(answer->dictionary, expected);
    EXPECT_EQ(data()->getCloudDictionary(), expected);
}

// Covers the byte conversion by itself, with no sign-in and no kit request. The length counts the
// zero byte, so it is the text size plus one, and the index text.size() is the last valid one.
TEST_F(CloudSave, RawSaveDataIsTheTextAndOneZeroByte) {
    const engine::ValueMap map{{"a", engine::Value(1)}};
    const DataManager::RawSaveData raw = DataManager::rawSaveDataFromValueMap(map);
    const std::string text = morvane::Utilities::serializeValueMap(map);
    ASSERT_EQ(raw.length(), text.size() + 1);
    EXPECT_EQ(std::string(raw.bytes.begin(), raw.bytes.end() - 1), text);
    EXPECT_EQ(raw.buffer()[text.size()], 0);

    // Reading stops at the first zero byte and never runs past the length.
    EXPECT_TRUE(data()->readRawSaveData({std::vector<unsigned char>(text.begin(), text.end())}));
    EXPECT_EQ(data()->getCloudDictionary(), map);
    std::vector<unsigned char> trailing(raw.bytes);
    // A second complete map follows the zero byte. Were it read too, the result would hold "b" or
    // fail to parse; the expected result is still the first map alone.
    for (char c : std::string("<dict><key>b</key><true/></dict>")) trailing.push_back(c);
    EXPECT_TRUE(data()->readRawSaveData({trailing}));
    EXPECT_EQ(data()->getCloudDictionary(), map);
}

// One row of the load table: arrange runs after sign-in and before the load, and expected lists
// the flags in the order failed, other device, newer. A plain function pointer is enough because
// the lambdas capture nothing.
struct LoadCase {
    const char* situation;
    void (*arrange)(CloudSave&);
    Flags expected;
};

// GoogleTest finds this by argument type and prints the situation in place of the struct's raw
// bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.situation; }

class CloudLoadOutcome : public CloudSave, public ::testing::WithParamInterface<LoadCase> {};

// The sign-in comes first for each row, so a row that calls cloudSaveThenLocalSave asks for it a
// second time and is answered at once.
TEST_P(CloudLoadOutcome, FollowsTheConflictTests) {
    ASSERT_EQ(signIn(), true);
    GetParam().arrange(*this);
    const auto answer = load();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->flags(), GetParam().expected);
}

// A failed request sets the first flag alone, while a missing or empty saved game is no failure
// and clears all three. The remaining rows show how the other two flags depend on the local stamp,
// on an earlier cloud save and on the cloud id.
const LoadCase kLoadCases[] = {
    {"NamesRequestFailed",
     [](CloudSave&) { CloudSave::kit()->script(Request::SavedGameNames, {ScriptedAnswer::Kind::Failure}); },
     {true, false, false}},
    {"LoadFailed",
     [](CloudSave& t) {
         // A saved game has to exist, or the names request would find nothing and the scripted
         // load failure would not be reached.
         t.putSavedGame(CloudSave::otherDevicesCopy());
         CloudSave::kit()->script(Request::LoadSavedGame, {ScriptedAnswer::Kind::Failure});
     },
     {true, false, false}},
    {"NothingSavedYet", [](CloudSave&) {}, {false, false, false}},
    {"AnEmptySavedGame", [](CloudSave& t) { t.putSavedGame(std::string()); }, {false, false, false}},
    {"NeverSavedLocally",
     [](CloudSave& t) {
         t.putSavedGame(CloudSave::otherDevicesCopy());
         // With no local stamp there is nothing to conflict with: the copy is offered as newer,
         // and the other-device flag stays false although its id is foreign.
         CloudSave::data()->deleteValueForKey(DataManager::localSaveTimestampKey());
     },
     {false, false, true}},
    {"NeverSavedToTheCloud",
     [](CloudSave& t) {
         // The copy carries this installation's own id and is a second older than the local stamp,
         // yet both flags are expected. No cloud save has succeeded from here, so the matching id
         // does not count.
         t.putSavedGame(CloudDictionary::build());
         CloudSave::later();
         CloudSave::data()->setLocalSaveTimestamp();
     },
     {false, true, true}},
    {"AnotherInstallationsCopy",
     [](CloudSave& t) {
         t.cloudSaveThenLocalSave(5);
         // The clock has not moved since the last local stamp, so the two times tie. For the same
         // installation a tie gives false, so it is the foreign id that sets both flags.
         t.putSavedGame(CloudSave::otherDevicesCopy());
     },
     {false, true, true}},
    {"ACopyWithoutACloudId",
     [](CloudSave& t) {
         t.cloudSaveThenLocalSave(5);
         // The length 8 takes in the seven characters of the text and the literal's own zero byte.
         // A copy without an id is treated like one from another installation.
         t.putSavedGame(std::string("<dict/>", 8));
     },
     {false, true, true}},
    {"SameInstallationCloudCopyLater", [](CloudSave& t) { t.cloudSaveThenLocalSave(-1); }, {false, false, true}},
    {"SameInstallationLocalSaveLater", [](CloudSave& t) { t.cloudSaveThenLocalSave(1); }, {false, false, false}},
    {"SameInstallationSameTime", [](CloudSave& t) { t.cloudSaveThenLocalSave(0); }, {false, false, false}},
};

INSTANTIATE_TEST_SUITE_P(Situations, CloudLoadOutcome, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             // The name becomes part of the test's name, so a situation may hold
                             // only letters, digits and underscores and must be unique in the
                             // table.
                             return std::string(info.param.situation);
                         });

// Offering and applying are separate steps: a load hands over the dictionary, and the state
// changes when apply is called with it.
TEST_F(CloudSave, AnotherDevicesCopyIsOfferedAndAppliedSectionBySection) {
    ASSERT_EQ(signIn(), true);
    PlayerData::getInstance()->addMainCurrency(700);
    morvane::TutorialManager::getInstance()->setTutorialDone(4);
    const engine::ValueMap cloud = otherDevicesCopy();
    putSavedGame(cloud);
    // Undoes the local changes once the copy is stored. The balance goes 1000, 1700, then 1000
    // again, so a later 1700 can come only from the copy.
    PlayerData::getInstance()->useMainCurrency(700);
    morvane::TutorialManager::getInstance()->erase();

    const auto answer = load();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->flags(), (Flags{false, true, true}));
    EXPECT_EQ(PlayerData::getInstance()->getMainCurrency(), 1000) << "loading alone changes nothing";

    CloudDictionary::apply(answer->dictionary);
    // The balance is replaced, not added to; adding would have given 2700.
    EXPECT_EQ(PlayerData::getInstance()->getMainCurrency(), 1700);
    EXPECT_TRUE(morvane::TutorialManager::getInstance()->isTutorialDone(4));
}

// Each row damages one thing, so a failure points at the check for that entry. A refusal must be
// reported as a failed load, log a single line, and leave both the live state and the last good
// dictionary untouched.
TEST_F(CloudSave, AMalformedOrWronglyTypedCopyIsRefusedAndChangesNothing) {
    ASSERT_EQ(signIn(), true);
    const engine::ValueMap good = otherDevicesCopy();
    putSavedGame(good);
    // Loads a good copy first, so that there is an earlier dictionary for the refused ones to
    // leave in place.
    ASSERT_TRUE(load());
    // This snapshot includes the time, so the comparison in the loop holds only while the clock
    // stands still.
    const engine::ValueMap local = CloudDictionary::build();

    auto withEntry = [&good](const char* key, engine::Value value) {
        // Starts from the good map on each call, so one row's damage does not carry over into the
        // next.
        engine::ValueMap copy = good;
        copy[key] = std::move(value);
        return DataManager::rawSaveDataFromValueMap(copy).bytes;
    };
    auto text = [](const std::string& t) { return std::vector<unsigned char>(t.begin(), t.end()); };
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"no value-map text", text("not a saved game")},
        {"cut short", text("<dict><key>cloud_id</key><string>x</string>")},
        {"a list, not a map", text("<array><integer>1</integer></array>")},
        {"cloud id a number", withEntry("cloud_id", engine::Value(7))},
        {"device name a map", withEntry("device_name", engine::Value(engine::ValueMap{}))},
        {"time a text", withEntry("timestamp", engine::Value("yesterday"))},
        {"time below zero", withEntry("timestamp", engine::Value(-1.0))},
        {"profile a text", withEntry("player_data", engine::Value("rich"))},
        {"progress a list", withEntry("world_state", engine::Value(engine::ValueVector{}))},
        {"inventory a number", withEntry("inventory", engine::Value(3))},
        {"tutorial a flag", withEntry("tutorial", engine::Value(true))},
        {"rating an integer", withEntry("ratings", engine::Value(1))},
        {"versions a text", withEntry("versions", engine::Value("1.0"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putSavedGame(std::string(c.bytes.begin(), c.bytes.end()));
        // A fresh capture for each row keeps the line counts below from adding up across rows.
        testsupport::LogCapture log;
        const auto answer = load();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->flags(), (Flags{true, false, false}));
        EXPECT_EQ(log.count("refused"), 1u);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(answer->dictionary, good) << "the last good copy stays";
        EXPECT_EQ(CloudDictionary::build(), local);
    }
}

// The currency section is valid and the rating is not. The balance stays 1000 rather than 5, which
// shows that types are checked before the first section is applied.
TEST_F(CloudSave, ApplyingAWronglyTypedDictionaryChangesNothing) {
    engine::ValueMap copy = otherDevicesCopy();
    copy["player_data"] = engine::ValueMap{{PlayerData::mainCurrencyKey(), engine::Value(5)}};
    copy["ratings"] = "yes";
    testsupport::LogCapture log;
    CloudDictionary::apply(copy);
    EXPECT_EQ(PlayerData::getInstance()->getMainCurrency(), 1000);
    EXPECT_EQ(log.count("not applied"), 1u);
}

// Follows the auto sign-in memory through its changes: a successful forced sign-in sets it, while
// a sign-out or a failed requested sign-in clears it. The steps build on each other, so their
// order matters.
TEST_F(CloudSave, SignInAnswersAndTheAutoSignInMemory) {
    // Without the memory and without force: false at once, and no sign-in is shown.
    EXPECT_FALSE(data()->canCloudAutoSignIn());
    EXPECT_EQ(signIn(false), false);
    EXPECT_FALSE(kit()->isSignedIn());

    EXPECT_EQ(signIn(true), true);
    EXPECT_TRUE(data()->signedIn);
    EXPECT_TRUE(data()->canCloudAutoSignIn());

    // A player the kit has signed in already is answered at once; no status change would come.
    EXPECT_EQ(signIn(false), true);

    data()->cloudSignOut();
    EXPECT_FALSE(data()->signedIn);
    EXPECT_FALSE(kit()->isSignedIn());
    EXPECT_FALSE(data()->canCloudAutoSignIn());
    EXPECT_EQ(signIn(false), false);

    kit()->script(Request::SignIn, {ScriptedAnswer::Kind::Failure, "cancelled", 1002});
    // The memory is set by hand because the sign-out above cleared it. Without it the unforced
    // call would answer false at once, and the scripted failure would never be used.
    data()->setBoolForKey(DataManager::autoSignKey(), true);
    EXPECT_EQ(signIn(false), false);
    EXPECT_FALSE(data()->signedIn);
    EXPECT_FALSE(data()->canCloudAutoSignIn()) << "a failed sign-in the game asked for is remembered";
}

// The counterpart to the failed sign-in above: a signed-out status that no request was waiting for
// changes signedIn but leaves the memory set, so the next start can still sign in by itself.
TEST_F(CloudSave, AStatusChangeNobodyAskedForKeepsTheMemory) {
    data()->setBoolForKey(DataManager::autoSignKey(), true);
    data()->onConnectionStatusChanged(gamekit::GameServices::kStatusSignedOut);
    // The status is handled in the main loop, so a frame has to pass before its effect is read.
    testsupport::stepFrames(1);
    EXPECT_FALSE(data()->signedIn);
    EXPECT_TRUE(data()->canCloudAutoSignIn());
    data()->onConnectionStatusChanged(gamekit::GameServices::kStatusConnected);
    testsupport::stepFrames(1);
    EXPECT_TRUE(data()->signedIn);
}

TEST_F(CloudSave, AFailedSaveLeavesTheValidFlagAndAnswersFalse) {
    ASSERT_EQ(signIn(), true);
    kit()->script(Request::SaveSavedGame, {ScriptedAnswer::Kind::Failure, "quota exceeded"});
    testsupport::LogCapture log;
    EXPECT_EQ(save(), false);
    EXPECT_FALSE(data()->getBoolForKey(DataManager::validCloudSaveKey()));
    EXPECT_EQ(log.count("quota exceeded"), 1u);

    // The kit's own failure flag counts even without an error text.
    kit()->script(Request::SaveSavedGame, {ScriptedAnswer::Kind::Silence});
    std::optional<bool> answer;
    data()->cloudSave([&answer](bool saved) { answer = saved; });
    data()->onSaveGameData(false, "");
    testsupport::stepFrames(2);
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(data()->getBoolForKey(DataManager::validCloudSaveKey()));
}

// A start that can read the store but not write it must still show the stored profile. It must not
// send a copy to the cloud either, even though the sign-in itself succeeds.
TEST_F(CloudSave, AStoreThatCannotBeWrittenShowsItsProfileAndSendsNoCopy) {
    ASSERT_EQ(signIn(), true);
    PlayerData::getInstance()->addMainCurrency(250);
    const int coins = PlayerData::getInstance()->getMainCurrency();
    testsupport::restartProcess();
    // The save folder takes no new file: the store's journal files cannot be made.
    const std::string store = engine::KeyValueStore::defaultPath();
    // A directory under each journal name blocks a file of that name. This has to happen after the
    // old process has ended and before startProcess opens the store again.
    for (const char* journal : {"-wal", "-shm"}) std::filesystem::create_directory(store + journal);
    testsupport::LogCapture log;
    startProcess();
    EXPECT_EQ(PlayerData::getInstance()->getMainCurrency(), coins) << "the stored profile, not a fresh one";

    ASSERT_EQ(signIn(), true);
    EXPECT_EQ(save(), false);
    EXPECT_TRUE(savedBytes().empty()) << "nothing reached the cloud";
    EXPECT_EQ(log.count("no cloud save"), 1u);
}

TEST_F(CloudSave, AnswersComeLaterOnTheMainLoopAndOnlyTheLastRequesterHearsThem) {
    ASSERT_EQ(signIn(), true);
    int first = 0;
    int second = 0;
    // Both requests are open at once; the second replaces the first one's callback, which is then
    // never called.
    data()->cloudSave([&first](bool) { ++first; });
    // The sum tells the outcomes apart: 1 is one success, 2 would be two successes, and 100 or
    // more would include a failure.
    data()->cloudSave([&second](bool saved) { second += saved ? 1 : 100; });
    kit()->thread().releaseAll();
    EXPECT_EQ(second, 0) << "never on the kit's thread, never inside the call";
    settle();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "the second answer finds no callback waiting";
}

// Runs the same wait for each kind of request that gets no usable answer. The callback must hear
// nothing before the timeout, one failure just after it, and nothing later.
TEST_F(CloudSave, SilenceEndsInAFailureAfterTheTimeout) {
    ASSERT_EQ(signIn(), true);
    const struct {
        const char* request;
        std::function<void()> script;
        std::function<void(std::vector<std::string>&)> ask;
        std::string expected;
    } cases[] = {
        {"sign-in", [] { kit()->script(Request::SignIn, {ScriptedAnswer::Kind::Silence}); },
         [](std::vector<std::string>& heard) {
             // Signs out first, because a player who is already signed in is answered at once and
             // there would be nothing to wait for.
             kit()->signOut();
             data()->cloudSignIn([&heard](bool connected) { heard.push_back(connected ? "in" : "out"); }, true);
         },
         "out"},
        {"save", [] { kit()->script(Request::SaveSavedGame, {ScriptedAnswer::Kind::Silence}); },
         [](std::vector<std::string>& heard) {
             data()->cloudSave([&heard](bool saved) { heard.push_back(saved ? "saved" : "not saved"); });
         },
         "not saved"},
        {"names", [] { kit()->script(Request::SavedGameNames, {ScriptedAnswer::Kind::Silence}); },
         [](std::vector<std::string>& heard) {
             data()->cloudLoad([&heard](bool failed, bool, bool, const engine::ValueMap&) {
                 heard.push_back(failed ? "failed" : "loaded");
             });
         },
         "failed"},
        {"load with neither data nor error",
         [] {
             // The names request must find a saved game before the load request is made, and that
             // second request is the one scripted here.
             putSavedGame(otherDevicesCopy());
             kit()->script(Request::LoadSavedGame, {ScriptedAnswer::Kind::NeitherDataNorError});
         },
         [](std::vector<std::string>& heard) {
             data()->cloudLoad([&heard](bool failed, bool, bool, const engine::ValueMap&) {
                 heard.push_back(failed ? "failed" : "loaded");
             });
         },
         "failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        // Clears the silent sign-in left by the first row before signing in; otherwise the later
        // rows would start signed out.
        kit()->script(Request::SignIn, {});
        signIn();
        c.script();
        std::vector<std::string> heard;
        testsupport::LogCapture log;
        c.ask(heard);
        settle();
        // Sixty frames make one second. This stops ten frames short of the timeout, and the twelve
        // frames that follow carry the wait past it.
        testsupport::stepFrames(static_cast<int>(DataManager::CLOUD_ANSWER_TIMEOUT * 60) - 10);
        EXPECT_TRUE(heard.empty()) << "still waiting just before the timeout";
        testsupport::stepFrames(12);
        EXPECT_EQ(heard, std::vector<std::string>{c.expected});
        EXPECT_EQ(log.count("in time"), 1u);
        // Thirty more seconds of frames would bring out a second answer or a timer that repeats.
        testsupport::stepFrames(60 * 30);
        EXPECT_EQ(heard.size(), 1u) << "answered once";
        kit()->script(Request::SaveSavedGame, {});
        kit()->script(Request::SavedGameNames, {});
        kit()->script(Request::LoadSavedGame, {});
    }
}

// Waits twice the timeout after a successful save, since a timer left running would log its line
// within that time.
TEST_F(CloudSave, AnAnswerBeforeTheTimeoutStopsIt) {
    ASSERT_EQ(signIn(), true);
    testsupport::LogCapture log;
    EXPECT_EQ(save(), true);
    testsupport::stepFrames(static_cast<int>(DataManager::CLOUD_ANSWER_TIMEOUT * 60) * 2);
    EXPECT_EQ(log.count("in time"), 0u);
}
