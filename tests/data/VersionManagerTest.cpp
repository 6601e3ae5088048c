/*
 * Checks how the list of installed versions and the matching list of user groups are built, saved,
 * repaired and merged with a cloud copy. The tests move through launch(), which restarts the
 * process, sets the build version the host reports and calls load(), so what one launch hands to
 * the next is what DataManager has stored. Singletons are fetched again after a restart. The two
 * lists run in parallel: entry n of the groups belongs to entry n of the versions, and an empty
 * string stands for a group not known yet.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/VersionManager.h"
#include "host/JavaSideStandIn.h"
#include "platform/ABTestManager.h"
#include "tests/support/TestEnvironment.h"

using morvane::ABTestManager;
using morvane::DataManager;
using morvane::VersionManager;
using List = std::vector<std::string>;

namespace {

// A launch of the given build: a fresh process whose host reports that build version.
VersionManager* launch(const std::string& build) {
    // The settings are read, changed in one field and put back, so the host's other answers stay
    // as they were. The version has to be in place before load(), because that call records the
    // running version.
    testsupport::restartProcess();
    host::JavaSideSettings settings = testsupport::javaSide().settings();
    settings.buildVersion = build;
    testsupport::javaSide().setSettings(settings);
    VersionManager::getInstance()->load();
    return VersionManager::getInstance();
}

std::string stored(const std::string& key) { return DataManager::getInstance()->getStringForKey(key); }

}  // namespace

// Parts are compared from left to right as numbers, so 1.3.10 beats 1.3.9 although it sorts lower
// as text. If the shared parts tie, the longer version wins only when the other checks agree:
// 1.3.10 beats 1.3, and so does "1.3." with its empty last part. Text such as x ties with 0. The
// overlong 99999999999 does not beat 2147483647; its second part, 0, then loses to 1.
TEST(VersionCompare, PartsCompareAsIntegersAndMorePartsWinTies) {
    const struct {
        const char* version;
        const char* other;
        bool higher;
    } cases[] = {
        {"1.3.10", "1.3.9", true}, {"1.3.9", "1.3.10", false}, {"1.3.10", "1.3.10", false},
        {"1.3.10", "1.3", true},   {"1.3", "1.3.0", false},    {"1.3", "1.3.1", false},
        {"1.4.0", "1.3.10", true}, {"2", "1.9.9", true},       {"", "0", false},
        {"1.x", "1.0", false},     {"1.3.", "1.3", true},      {"99999999999.0", "2147483647.1", false},
        {"1.10", "1.9", true},     {"0.0.1", "", true},        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionManager::isVersionUpperThan(c.version, c.other), c.higher) << c.version << " vs " << c.other;
    }
}

// The unknown group is saved as an empty entry instead of being left out, so both lists have
// length 1. The stored text is compared literally, which pins the format that later launches have
// to read.
TEST(VersionManager, FreshInstallRecordsTheRunningVersionWithAnUnknownGroup) {
    VersionManager* versions = launch("1.4.0");
    EXPECT_EQ(versions->getVersions(), (List{"1.4.0"}));
    EXPECT_EQ(versions->getUsersAB(), (List{""}));
    EXPECT_EQ(versions->getFirstUserAB(), "");
    EXPECT_EQ(versions->getCurrentVersion(), "1.4.0");
    EXPECT_EQ(stored(VersionManager::versionsKey()),
              "<dict><key>VECTOR</key><array><string>1.4.0</string></array></dict>");
    EXPECT_EQ(stored(VersionManager::usersABKey()), "<dict><key>VECTOR</key><array><string></string></array></dict>");
}

TEST(VersionManager, SecondLaunchOfTheSameVersionWritesNothing) {
    launch("1.4.0");
    // The marker is not a dictionary, so any save during the second launch would replace it.
    // Reading it back also shows that an unreadable group list does not stop load(): the one
    // version gets one empty group.
    DataManager::getInstance()->setStringForKey(VersionManager::usersABKey(), "marker");
    VersionManager* versions = launch("1.4.0");
    EXPECT_EQ(stored(VersionManager::usersABKey()), "marker");
    EXPECT_EQ(versions->getUsersAB(), (List{""}));
}

TEST(VersionManager, UpdatesAppendInOrderAndKeepTheFirstVersion) {
    launch("1.3.10");
    // The group goes to the latest version at the time of the call, here 1.3.10. The two later
    // launches append empty groups and leave this one alone.
    VersionManager::getInstance()->loadUserAB("B");
    launch("1.4.0");
    VersionManager* versions = launch("1.5.2");
    EXPECT_EQ(versions->getVersions(), (List{"1.3.10", "1.4.0", "1.5.2"}));
    EXPECT_EQ(versions->getUsersAB(), (List{"B", "", ""}));
    EXPECT_EQ(versions->getFirstVersion(), "1.3.10");
    EXPECT_EQ(versions->getCurrentVersion(), "1.5.2");
    EXPECT_TRUE(versions->wasVersionInstalled("1.4.0"));
    // Versions are matched as whole strings, so "1.4" does not count as 1.4.0. The comparison with
    // the first version is strict: 1.3.10 is not above itself.
    EXPECT_FALSE(versions->wasVersionInstalled("1.4"));
    EXPECT_FALSE(versions->isFirstVersionUpperThan("1.3.10"));
    EXPECT_TRUE(versions->isFirstVersionUpperThan("1.3.9"));
}

TEST(VersionManager, TheGroupOfTheLatestVersionIsSetOnlyOnce) {
    VersionManager* versions = launch("1.3.10");
    versions->loadUserAB("A");
    // Deleting the saved list between the two calls means that an "A" found in storage at the end
    // can only come from the second call.
    DataManager::getInstance()->deleteValueForKey(VersionManager::usersABKey());
    versions->loadUserAB("B");
    EXPECT_EQ(versions->getUsersAB(), (List{"A"}));
    // Refused, but saved all the same.
    EXPECT_NE(stored(VersionManager::usersABKey()).find("<string>A</string>"), std::string::npos);
}

// A group list of the wrong length is fitted to the versions from its end: with two versions, A
// becomes A and an empty entry, while A, B, B loses its last B. Launching 1.1, already the last
// stored version, keeps an appended version from blurring the result.
TEST(VersionManager, StoredGroupListsAreFittedToTheVersions) {
    DataManager* data = DataManager::getInstance();
    data->setValueMapForKey(
        VersionManager::versionsKey(),
        {{"VECTOR", engine::Value(engine::ValueVector{engine::Value("1.0"), engine::Value("1.1")})}});
    data->setValueMapForKey(VersionManager::usersABKey(),
                            {{"VECTOR", engine::Value(engine::ValueVector{engine::Value("A")})}});
    VersionManager* versions = launch("1.1");
    EXPECT_EQ(versions->getUsersAB(), (List{"A", ""}));

    data = DataManager::getInstance();
    data->setValueMapForKey(
        VersionManager::usersABKey(),
        {{"VECTOR", engine::Value(engine::ValueVector{engine::Value("A"), engine::Value("B"), engine::Value("B")})}});
    versions = launch("1.1");
    EXPECT_EQ(versions->getUsersAB(), (List{"A", "B"}));
}

TEST(VersionManager, CloudHistoryReplacesTheLocalOneAndGetsTheRunningVersion) {
    VersionManager* versions = launch("1.5.0");
    const engine::ValueMap cloud{
        {"vector",
         engine::Value(engine::ValueVector{
             engine::Value(engine::ValueMap{{"version", engine::Value("1.3.10")}, {"userAB", engine::Value("B")}}),
             engine::Value(engine::ValueMap{{"version", engine::Value("1.4.0")}, {"userAB", engine::Value("")}}),
         })}};
    // The cloud list has one map per version, holding version and userAB. It replaces the local
    // history, and 1.5.0 is then appended with an empty group because the cloud list lacks it,
    // giving three entries.
    versions->loadCloudDictionary(cloud);
    EXPECT_EQ(versions->getVersions(), (List{"1.3.10", "1.4.0", "1.5.0"}));
    EXPECT_EQ(versions->getUsersAB(), (List{"B", "", ""}));
    EXPECT_EQ(versions->getCloudDictionary().at("vector").asValueVector().size(), 3u);

    // The relaunch shows that the merged history was saved. Loading the exported dictionary again
    // must change nothing, so the running version may not be appended a second time.
    versions = launch("1.5.0");
    EXPECT_EQ(versions->getFirstVersion(), "1.3.10");
    engine::ValueMap roundTrip = versions->getCloudDictionary();
    versions->loadCloudDictionary(roundTrip);
    EXPECT_EQ(versions->getCloudDictionary(), roundTrip);
}

// One bad entry refuses the whole list: the valid 1.0 before it is not taken over either, so the
// local history never ends up half replaced. Three loads are refused, but only two lines are
// logged.
TEST(VersionManager, CloudHistoryWithoutAListOrWithABadEntryKeepsTheLocalOne) {
    VersionManager* versions = launch("1.5.0");
    testsupport::LogCapture log;
    versions->loadCloudDictionary(engine::ValueMap{});
    versions->loadCloudDictionary(engine::ValueMap{{"vector", engine::Value("1.0")}});
    versions->loadCloudDictionary(engine::ValueMap{
        {"vector",
         engine::Value(engine::ValueVector{
             engine::Value(engine::ValueMap{{"version", engine::Value("1.0")}, {"userAB", engine::Value("B")}}),
             engine::Value(engine::ValueMap{{"version", engine::Value(3)}}),
         })}});
    EXPECT_EQ(versions->getVersions(), (List{"1.5.0"}));
    EXPECT_EQ(log.count("VersionManager"), 2u);
}

// Even a cloud dictionary without a history passes on the group that ABTestManager already knows.
// The latest version still has an empty group here, so B fills it and can be looked up by version
// afterwards.
TEST(VersionManager, CloudLoadRecordsAKnownGroupForTheLatestVersion) {
    VersionManager* versions = launch("1.3.10");
    ABTestManager::getInstance()->setUser(ABTestManager::B);
    versions->loadCloudDictionary(engine::ValueMap{});
    EXPECT_EQ(versions->getUsersAB(), (List{"B"}));
    EXPECT_TRUE(ABTestManager::getInstance()->isUserBForVersion("1.3.10"));
}
