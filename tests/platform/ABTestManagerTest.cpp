/*
 * Checks how a player's A/B group is requested, parsed, stored and tied to the first version
 * installed. Launches are replayed by restarting the process, setting a build version and loading
 * the version records, so what a later launch knows comes from stored values. An answer enters
 * through processJson(), directly or by way of the host, and takes effect after frames are
 * stepped. Two records matter: the current group with the build it was given for, and the list of
 * versions with a group each, which decides the starter hero.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/VersionManager.h"
#include "host/JavaSideStandIn.h"
#include "platform/ABTestManager.h"
#include "tests/support/SmallStack.h"
#include "tests/support/TestEnvironment.h"

using morvane::ABTestManager;
using morvane::VersionManager;

namespace {

// A new installation of `first` with `group` recorded for it, then a launch of each later build.
void installThenUpdate(const std::string& first, const std::string& group, const std::vector<std::string>& later) {
    // Both lists are cleared so that the first build counts as a new installation, even when a
    // test calls this several times in a loop.
    morvane::DataManager::getInstance()->deleteValueForKey(VersionManager::versionsKey());
    morvane::DataManager::getInstance()->deleteValueForKey(VersionManager::usersABKey());
    std::vector<std::string> builds = {first};
    builds.insert(builds.end(), later.begin(), later.end());
    for (size_t i = 0; i < builds.size(); ++i) {
        testsupport::restartProcess();
        host::JavaSideSettings settings = testsupport::javaSide().settings();
        // The build version has to be in place before load(), which records the version it finds.
        settings.buildVersion = builds[i];
        testsupport::javaSide().setSettings(settings);
        VersionManager::getInstance()->load();
        // The group goes to the first build alone. With "1.3.10", "B" and {"1.5.0"} there are two
        // launches, and 1.5.0 is recorded without a group.
        if (i == 0 && !group.empty()) VersionManager::getInstance()->loadUserAB(group);
    }
}

}  // namespace

TEST(ABTestManager, GroupTexts) {
    EXPECT_EQ(ABTestManager::stringFromUser(ABTestManager::NORMAL), "NORMAL");
    EXPECT_EQ(ABTestManager::stringFromUser(ABTestManager::A), "A");
    EXPECT_EQ(ABTestManager::stringFromUser(ABTestManager::B), "B");
    // Numbers outside the enum read as NORMAL, and the text must match exactly: a lower-case
    // letter or a leading space is enough to lose the group.
    EXPECT_EQ(ABTestManager::stringFromUser(7), "NORMAL");
    EXPECT_EQ(ABTestManager::stringFromUser(-1), "NORMAL");
    EXPECT_EQ(ABTestManager::userFromString("B"), ABTestManager::B);
    EXPECT_EQ(ABTestManager::userFromString("A"), ABTestManager::A);
    for (const char* other : {"b", "", "NORMAL", " B"})
        EXPECT_EQ(ABTestManager::userFromString(other), ABTestManager::NORMAL);
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::NORMAL);
    // These names address values already stored on a device; under a changed name the old values
    // would not be found.
    EXPECT_EQ(ABTestManager::versionKey(), "ABTESTMANAGER_VERSION_KEY");
    EXPECT_EQ(ABTestManager::userKey(), "ABTESTMANAGER_USER_KEY");
}

// Each case ends up running 1.5.0, so the result depends on the first version. A first version of
// 1.3.10 swaps the hero for group B, later ones swap it for everybody, and 1.3.9 does not swap it
// even with B. The parts compare as numbers: as text, "1.3.9" would sort after "1.3.10".
TEST(ABTestManager, StarterRuleFollowsTheFirstVersionAndItsGroup) {
    const struct {
        const char* first;
        const char* group;
        bool userB;
        bool swapped;
    } cases[] = {
        {"1.3.10", "B", true, true},  {"1.3.10", "A", false, false}, {"1.3.10", "", false, false},
        {"1.3.9", "B", false, false}, {"1.3.11", "", false, true},   {"1.4.0", "A", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " group " + c.group);
        installThenUpdate(c.first, c.group, {"1.5.0"});
        ABTestManager* ab = ABTestManager::getInstance();
        EXPECT_EQ(ab->isUserBForVersion(ABTestManager::STARTER_TEST_VERSION), c.userB);
        EXPECT_EQ(ab->hasSwappedStarterHero(), c.swapped);
        EXPECT_EQ(ab->getStarterHeroId(), c.swapped ? 7 : 3);
    }
}

TEST(ABTestManager, AGroupLearntAfterAnUpdateDoesNotMakeTheFirstVersionB) {
    installThenUpdate("1.3.9", "", {"1.3.10"});
    VersionManager::getInstance()->loadUserAB("B");
    // One entry per recorded version, in order: 1.3.9 keeps its empty group and B lands on 1.3.10.
    // The first question below fails because 1.3.10 is not the first version, the second because
    // 1.3.9 has no group.
    EXPECT_EQ(VersionManager::getInstance()->getUsersAB(), (std::vector<std::string>{"", "B"}));
    EXPECT_FALSE(ABTestManager::getInstance()->isUserBForVersion("1.3.10"));
    EXPECT_FALSE(ABTestManager::getInstance()->isUserBForVersion("1.3.9"));
}

namespace {

void setBuild(const std::string& build) {
    // The settings are copied and written back whole, so the other host settings keep their
    // values.
    host::JavaSideSettings settings = testsupport::javaSide().settings();
    settings.buildVersion = build;
    testsupport::javaSide().setSettings(settings);
}

// A launch of `build` as the first scene runs it: the version records, then the A/B request.
void launch(const std::string& build) {
    // The restart also begins a new host journal, so a request count read after launch() covers
    // that launch alone. load() comes before requestUser(), which needs the version records to
    // tell a first install from an update.
    testsupport::restartProcess();
    setBuild(build);
    VersionManager::getInstance()->load();
    ABTestManager::getInstance()->requestUser();
}

// A key with no value reads as an empty string, which the tests take as "nothing stored".
std::string stored(const std::string& key) { return morvane::DataManager::getInstance()->getStringForKey(key); }

// The answer reaches the game between frames and is applied on the main thread.
void answerArrives() { testsupport::stepFrames(2); }

}  // namespace

TEST(ABTestManager, FirstInstallAsksOnceAndKeepsTheAnswerForItsBuild) {
    launch("1.3.10");
    EXPECT_EQ(testsupport::javaSide().journal().count("ddna_request_test_ab_user"), 1u);
    ABTestManager::getInstance()->processJson(R"({"parameters": {"commonABTesting": 2}})");
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::NORMAL) << "applied on the main thread";
    answerArrives();
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::B);
    EXPECT_EQ(stored(ABTestManager::userKey()), "B");
    EXPECT_EQ(stored(ABTestManager::versionKey()), "1.3.10");
    EXPECT_TRUE(ABTestManager::getInstance()->isUserBForVersion("1.3.10"));

    // Same build again: the group comes back from storage, so no second request goes out.
    launch("1.3.10");
    EXPECT_EQ(testsupport::javaSide().journal().count("ddna_request_test_ab_user"), 0u);
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::B);
    EXPECT_TRUE(ABTestManager::getInstance()->isUserBForVersion("1.3.10"));

    // The stored group belongs to 1.3.10, so the new build starts as NORMAL. The version records
    // still name B for the first version, which keeps isUserBForVersion() true.
    launch("1.4.0");
    EXPECT_EQ(testsupport::javaSide().journal().count("ddna_request_test_ab_user"), 0u);
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::NORMAL) << "an update asks nothing";
    EXPECT_TRUE(ABTestManager::getInstance()->isUserBForVersion("1.3.10"));
}

TEST(ABTestManager, AnswerThroughTheHostReachesTheGroup) {
    setBuild("1.3.10");
    VersionManager::getInstance()->load();
    // The host's answer is scripted before the request, which is why the steps of launch() are
    // written out here.
    testsupport::javaSide().answerAbWith(R"({"parameters": {"other": true, "commonABTesting": 1}})");
    ABTestManager::getInstance()->requestUser();
    answerArrives();
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::A);
    EXPECT_EQ(stored(ABTestManager::userKey()), "A");
    EXPECT_EQ(VersionManager::getInstance()->getFirstUserAB(), "A");
}

TEST(ABTestManager, NoAnswerLeavesTheGroupAndTheNextLaunchAsksAgain) {
    launch("1.3.10");
    testsupport::javaSide().noAbAnswer();
    answerArrives();
    // Well-formed JSON without the expected field counts as no answer: no log line, no group and
    // no stored version. The empty version key is what lets the next launch ask again.
    for (const char* answer : {R"({"engage": 1})", R"({"parameters": {"commonAB": 2}})"}) {
        testsupport::LogCapture log;
        ABTestManager::getInstance()->processJson(answer);
        answerArrives();
        EXPECT_TRUE(log.lines().empty()) << answer;
    }
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::NORMAL);
    EXPECT_EQ(stored(ABTestManager::versionKey()), "");
    launch("1.3.10");
    EXPECT_EQ(testsupport::javaSide().journal().count("ddna_request_test_ab_user"), 1u);
}

TEST(ABTestManager, GroupNumbersOutsideAAndBAreNormal) {
    const std::pair<const char*, const char*> answers[] = {
        {"3", "NORMAL"}, {"0", "NORMAL"}, {"-2", "NORMAL"}, {"1", "A"}, {"2", "B"}};
    for (const auto& [number, text] : answers) {
        SCOPED_TRACE(number);
        launch("1.3.10");
        // Starting from A makes a NORMAL result meaningful: the answer must have replaced the
        // group. A number outside 1 and 2 is still an answer, so NORMAL is stored along with the
        // build.
        ABTestManager::getInstance()->setUser(ABTestManager::A);
        ABTestManager::getInstance()->processJson(std::string(R"({"parameters": {"commonABTesting": )") + number +
                                                  "}}");
        answerArrives();
        EXPECT_EQ(ABTestManager::stringFromUser(ABTestManager::getInstance()->getUser()), text);
        EXPECT_EQ(stored(ABTestManager::userKey()), text);
        EXPECT_EQ(stored(ABTestManager::versionKey()), "1.3.10");
    }
}

TEST(ABTestManager, AnswerOnAnOlderInstallStillStoresButIsNoFirstVersionB) {
    installThenUpdate("1.3.9", "", {"1.3.10"});
    ABTestManager::getInstance()->requestUser();
    EXPECT_EQ(testsupport::javaSide().journal().count("ddna_request_test_ab_user"), 0u);
    // An answer nobody asked for is applied all the same. It is stored for the running build,
    // 1.3.10, but the first version is 1.3.9, so the B rule stays false.
    ABTestManager::getInstance()->processJson(R"({"parameters": {"commonABTesting": 2}})");
    answerArrives();
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::B);
    EXPECT_EQ(stored(ABTestManager::userKey()), "B");
    EXPECT_EQ(stored(ABTestManager::versionKey()), "1.3.10");
    EXPECT_FALSE(ABTestManager::getInstance()->isUserBForVersion("1.3.10"));
}

TEST(ABTestManager, MalformedAnswerIsRefusedWithOneLogLine) {
    // The number must be a JSON integer that fits: 4294967298 is 2^32 + 2 and would turn into 2,
    // group B, if cut to 32 bits. Text, 2.0, null and a repeated key are refused too, unlike a
    // plain 3, which means NORMAL.
    const char* answers[] = {
        "",
        "{\"parameters\": {\"commonABTesting\"",
        "[2]",
        R"("B")",
        R"({"parameters": 2})",
        R"({"parameters": [{"commonABTesting": 2}]})",
        R"({"parameters": {"commonABTesting": "2"}})",
        R"({"parameters": {"commonABTesting": 2.0}})",
        R"({"parameters": {"commonABTesting": 4294967298}})",
        R"({"parameters": {"commonABTesting": null}})",
        R"({"parameters": {"commonABTesting": 2, "commonABTesting": "x"}})",
    };
    launch("1.3.10");
    // A valid group is stored first, so a refused answer that still changed or cleared something
    // would show up below.
    ABTestManager::getInstance()->processJson(R"({"parameters": {"commonABTesting": 1}})");
    answerArrives();
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        testsupport::LogCapture log;
        ABTestManager::getInstance()->processJson(answer);
        answerArrives();
        // The total and the matching count are both 1, so the refusal is the sole line logged.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("ABTestManager: the A/B answer"), 1u);
        EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::A);
        EXPECT_EQ(stored(ABTestManager::userKey()), "A");
    }
}

TEST(ABTestManager, ADeeplyNestedAnswerIsRefusedOnTheHostsSmallStack) {
    launch("1.3.10");
    ABTestManager::getInstance()->processJson(R"({"parameters": {"commonABTesting": 1}})");
    answerArrives();
    const std::string answer = R"({"parameters": )" + testsupport::deeplyNestedJson();
    testsupport::LogCapture log;
    // The host calls in on a thread with little stack, so parsing must stop at its depth limit of
    // 128 before recursion uses the stack up.
    testsupport::runOnSmallStack([&] { ABTestManager::getInstance()->processJson(answer); });
    answerArrives();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("ABTestManager: the A/B answer is not JSON; ignored (nested deeper than 128 levels"), 1u);
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::A);
    EXPECT_EQ(stored(ABTestManager::userKey()), "A");
}

TEST(ABTestManager, MalformedAnswerThroughTheHost) {
    setBuild("1.3.10");
    VersionManager::getInstance()->load();
    testsupport::javaSide().answerAbMalformed();
    testsupport::LogCapture log;
    ABTestManager::getInstance()->requestUser();
    answerArrives();
    EXPECT_EQ(log.count("ABTestManager: the A/B answer is not JSON; ignored"), 1u);
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::NORMAL);
    // No version is stored for a refused answer, the same state in which a later launch of a first
    // install asks again.
    EXPECT_EQ(stored(ABTestManager::versionKey()), "");
}
