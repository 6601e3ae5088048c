#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/TestEnvironment.h"

using morvane::DataManager;
using morvane::TutorialManager;

namespace {

TutorialManager* tutorials() { return TutorialManager::getInstance(); }

TEST(TutorialManagerTest, FlagsAreStoredUnderTheirKeysAndSurviveARestart) {
    EXPECT_EQ(TutorialManager::tutorialKey(4), "TUTORIALMANAGER_4_DONE");
    for (int id = 1; id <= 8; ++id) EXPECT_FALSE(tutorials()->isTutorialDone(id)) << id;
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
    EXPECT_FALSE(tutorials()->running);
    EXPECT_EQ(tutorials()->currentId, TutorialManager::NONE);

    tutorials()->erase();
    EXPECT_FALSE(tutorials()->isTutorialDone(4));
    EXPECT_TRUE(tutorials()->isFirstBossAidUsed());
}

TEST(TutorialManagerTest, CloudSectionHoldsNineFlagsAndReplacesThem) {
    engine::ValueMap fresh = tutorials()->getCloudDictionary();
    ASSERT_EQ(fresh.size(), 9u);
    EXPECT_FALSE(fresh.at("TUTORIALMANAGER_1_DONE").asBool());
    EXPECT_TRUE(fresh.at("TUTORIALMANAGER_FIRST_BOSS_AID").asBool());

    tutorials()->setTutorialDone(1);
    tutorials()->loadCloudDictionary({{"TUTORIALMANAGER_3_DONE", true}, {"TUTORIALMANAGER_FIRST_BOSS_AID", false}});
    EXPECT_FALSE(tutorials()->isTutorialDone(1));
    EXPECT_TRUE(tutorials()->isTutorialDone(3));
    EXPECT_FALSE(tutorials()->isFirstBossAidUsed());
}

TEST(TutorialManagerTest, CloudSectionWithAFlagOfAnotherKindIsRefused) {
    testsupport::LogCapture log;
    tutorials()->setTutorialDone(5);
    tutorials()->loadCloudDictionary({{"TUTORIALMANAGER_3_DONE", true}, {"TUTORIALMANAGER_5_DONE", "no"}});
    EXPECT_TRUE(tutorials()->isTutorialDone(5));
    EXPECT_FALSE(tutorials()->isTutorialDone(3));
    EXPECT_EQ(log.count("TutorialManager"), 1u);
}

}  // namespace
