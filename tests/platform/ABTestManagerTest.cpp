#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/VersionManager.h"
#include "host/JavaSideStandIn.h"
#include "platform/ABTestManager.h"
#include "tests/support/TestEnvironment.h"

using morvane::ABTestManager;
using morvane::VersionManager;

namespace {

// A new installation of `first` with `group` recorded for it, then a launch of each later build.
void installThenUpdate(const std::string& first, const std::string& group, const std::vector<std::string>& later) {
    morvane::DataManager::getInstance()->deleteValueForKey(VersionManager::versionsKey());
    morvane::DataManager::getInstance()->deleteValueForKey(VersionManager::usersABKey());
    std::vector<std::string> builds = {first};
    builds.insert(builds.end(), later.begin(), later.end());
    for (size_t i = 0; i < builds.size(); ++i) {
        testsupport::restartProcess();
        host::JavaSideSettings settings = testsupport::javaSide().settings();
        settings.buildVersion = builds[i];
        testsupport::javaSide().setSettings(settings);
        VersionManager::getInstance()->load();
        if (i == 0 && !group.empty()) VersionManager::getInstance()->loadUserAB(group);
    }
}

}  // namespace

TEST(ABTestManager, GroupTexts) {
    EXPECT_EQ(ABTestManager::stringFromUser(ABTestManager::NORMAL), "NORMAL");
    EXPECT_EQ(ABTestManager::stringFromUser(ABTestManager::A), "A");
    EXPECT_EQ(ABTestManager::stringFromUser(ABTestManager::B), "B");
    EXPECT_EQ(ABTestManager::stringFromUser(7), "NORMAL");
    EXPECT_EQ(ABTestManager::stringFromUser(-1), "NORMAL");
    EXPECT_EQ(ABTestManager::userFromString("B"), ABTestManager::B);
    EXPECT_EQ(ABTestManager::userFromString("A"), ABTestManager::A);
    for (const char* other : {"b", "", "NORMAL", " B"}) EXPECT_EQ(ABTestManager::userFromString(other), ABTestManager::NORMAL);
    EXPECT_EQ(ABTestManager::getInstance()->getUser(), ABTestManager::NORMAL);
    EXPECT_EQ(ABTestManager::versionKey(), "ABTESTMANAGER_VERSION_KEY");
    EXPECT_EQ(ABTestManager::userKey(), "ABTESTMANAGER_USER_KEY");
}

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
    EXPECT_EQ(VersionManager::getInstance()->getUsersAB(), (std::vector<std::string>{"", "B"}));
    EXPECT_FALSE(ABTestManager::getInstance()->isUserBForVersion("1.3.10"));
    EXPECT_FALSE(ABTestManager::getInstance()->isUserBForVersion("1.3.9"));
}
