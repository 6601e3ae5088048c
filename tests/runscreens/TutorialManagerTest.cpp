/*
 * Checks how tutorial flags are stored, survive a restart, and travel to and from a cloud section.
 * The manager is a singleton that keeps its flags in the data store, and the tests count on that
 * store being empty at the start. Exporting writes every flag, set or not, while importing changes
 * only the flags a section contains and refuses the section as a whole if one of them has the
 * wrong type.
 */
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/TestEnvironment.h"

using morvane::DataManager;
using morvane::TutorialManager;

namespace {

// Looks the instance up at every call, so no test keeps a pointer across restartProcess.
TutorialManager* tutorials() { return TutorialManager::getInstance(); }

TEST(TutorialManagerTest, FlagsAreStoredUnderTheirKeysAndSurviveARestart) {
    EXPECT_EQ(TutorialManager::tutorialKey(4), "TUTORIALMANAGER_4_DONE");
    for (int id = 1; id <= 8; ++id) EXPECT_FALSE(tutorials()->isTutorialDone(id)) << id;
    // This flag runs the other way from the tutorial flags: it reads true on an empty store and
    // false once setFirstBossAidUsed has been called. Erasing brings back true.
    EXPECT_TRUE(tutorials()->isFirstBossAidUsed());

    tutorials()->setTutorialDone(TutorialManager::CHESTS);
    tutorials()->currentId = TutorialManager::FIRST_PLAY;
    tutorials()->setCurrentTutorialDone();
    tutorials()->setFirstBossAidUsed();
    testsupport::restartProcess();

    EXPECT_TRUE(tutorials()->isTutorialDone(2));
    EXPECT_TRUE(tutorials()->isTutorialDone(4));
    EXPECT_FALSE(tutorials()->isTutorialDone(1));
    EXPECT_FALSE(tutorials()->isFirstBossAidUsed());
    // The running state and current id are not stored, so they return to their defaults while the
    // flags persist.
    EXPECT_FALSE(tutorials()->running);
    EXPECT_EQ(tutorials()->currentId, TutorialManager::NONE);

    tutorials()->erase();
    EXPECT_FALSE(tutorials()->isTutorialDone(4));
    EXPECT_TRUE(tutorials()->isFirstBossAidUsed());
}

TEST(TutorialManagerTest, CloudSectionHoldsTheNineFlags) {
    tutorials()->setTutorialDone(6);
    const engine::ValueMap section = tutorials()->getCloudDictionary();
    // Eight tutorial flags plus the first boss aid. Unset flags are exported as false rather than
    // left out.
    ASSERT_EQ(section.size(), 9u);
    for (int id = 1; id <= 8; ++id) {
        const std::string key = "TUTORIALMANAGER_" + std::to_string(id) + "_DONE";
        ASSERT_TRUE(section.contains(key)) << key;
        EXPECT_EQ(section.at(key).getType(), engine::Value::Type::BOOLEAN) << key;
        EXPECT_EQ(section.at(key).asBool(), id == 6) << key;
    }
    EXPECT_TRUE(section.at("TUTORIALMANAGER_FIRST_BOSS_AID").asBool());
}

TEST(TutorialManagerTest, CloudSectionStoresOnlyTheFlagsItHolds) {
    tutorials()->setTutorialDone(1);
    tutorials()->setTutorialDone(2);
    tutorials()->setFirstBossAidUsed();
    tutorials()->loadCloudDictionary({{"TUTORIALMANAGER_4_DONE", true}, {"TUTORIALMANAGER_2_DONE", false}});
    EXPECT_TRUE(tutorials()->isTutorialDone(1)) << "absent from the section: left as it was";
    // A false in the section overwrites a local true; the two are not merged.
    EXPECT_FALSE(tutorials()->isTutorialDone(2));
    EXPECT_TRUE(tutorials()->isTutorialDone(4));
    EXPECT_FALSE(tutorials()->isFirstBossAidUsed()) << "absent from the section: left as it was";
    for (int id : {3, 5, 6, 7, 8}) EXPECT_FALSE(tutorials()->isTutorialDone(id)) << id;
    // The default of true comes back only if the key does not exist. A load that wrote false for
    // absent flags would fail here.
    EXPECT_TRUE(DataManager::getInstance()->getBoolForKey("TUTORIALMANAGER_3_DONE", true)) << "nothing written";
}

TEST(TutorialManagerTest, CloudSectionIgnoresKeysThatAreNotItsOwn) {
    testsupport::LogCapture log;
    // Ids 0 and 9 lie just outside the range 1 to 8. The number 7 under id 0 must not cause a
    // refusal, since types matter only for the manager's own keys.
    tutorials()->loadCloudDictionary({{"TUTORIALMANAGER_3_DONE", true},
                                      {"TUTORIALMANAGER_9_DONE", true},
                                      {"SOMETHING_ELSE", "text"},
                                      {"TUTORIALMANAGER_0_DONE", 7}});
    EXPECT_TRUE(tutorials()->isTutorialDone(3));
    EXPECT_FALSE(DataManager::getInstance()->getBoolForKey("TUTORIALMANAGER_9_DONE", false));
    EXPECT_EQ(DataManager::getInstance()->getStringForKey("SOMETHING_ELSE"), "");
    EXPECT_EQ(log.count("TutorialManager"), 0u);
}

TEST(TutorialManagerTest, CloudSectionWithOneOfItsFlagsOfAnotherKindIsRefused) {
    testsupport::LogCapture log;
    tutorials()->setTutorialDone(5);
    tutorials()->loadCloudDictionary({{"TUTORIALMANAGER_3_DONE", true}, {"TUTORIALMANAGER_5_DONE", "no"}});
    EXPECT_TRUE(tutorials()->isTutorialDone(5));
    // Flag 3 is valid but is not stored either, so all types have to be checked before the first
    // write.
    EXPECT_FALSE(tutorials()->isTutorialDone(3));
    EXPECT_EQ(log.count("TutorialManager"), 1u);
}

}  // namespace
