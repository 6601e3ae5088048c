/*
 * Runs the menu's tutorials through TutorialManager on a real MenuScene and checks when a request
 * is carried out, dropped or given up. A test opens the menu, since the steps look for their scene
 * and buttons there, then starts tutorials by id and reads the manager's state, the stored done
 * flags and the captured log. The cases differ in what stands in the way: nothing, a done flag, a
 * running tutorial, a hidden button or no menu at all.
 */
#include <gtest/gtest.h>

#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "engine/scene/Director.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

TutorialManager* tutorials() { return TutorialManager::getInstance(); }

class MenuTutorialStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcesManager::loadSearchPaths(true);
        // The flag is static and outlives a test, so it is cleared before a menu is loaded.
        SceneManager::isTransitioningBetweenScenes = false;
    }

    static MenuScene* openMenu() {
        MenuScene* menu = MenuScene::create();
        SceneManager::loadNextScene(menu, SceneManager::IMMEDIATE);
        // The frame is stepped so that the new menu is the running scene before a tutorial is
        // started on it.
        testsupport::stepFrames(1);
        return menu;
    }

    testsupport::LogCapture log;
};

TEST_F(MenuTutorialStepsTest, ModeTutorialsStoreTheirFlagAndShowNothing) {
    MenuScene* menu = openMenu();
    // The count is taken before any tutorial starts, so a step layer left behind would show as one
    // child more.
    const size_t children = menu->getChildrenCount();
    // The second id can start only because the first has fully ended; a manager still running
    // would drop it.
    for (int id : {TutorialManager::SECONDARY_MODE, TutorialManager::TOURNAMENTS}) {
        tutorials()->start(id);
        EXPECT_TRUE(tutorials()->isTutorialDone(id)) << id;
        EXPECT_FALSE(tutorials()->running) << id;
        EXPECT_EQ(tutorials()->getCurrentStep(), -1) << id;
        EXPECT_EQ(tutorials()->getStepLayer(), nullptr) << id;
        EXPECT_EQ(tutorials()->currentId, id) << "the last tutorial stays named";
        testsupport::stepFrames(1);
        EXPECT_EQ(menu->getChildrenCount(), children) << "the empty step layer is gone at once";
    }
    EXPECT_EQ(log.count("TutorialManager"), 0u);
}

TEST_F(MenuTutorialStepsTest, ADoneOrBusyManagerDropsTheRequest) {
    openMenu();
    tutorials()->setTutorialDone(TutorialManager::SECONDARY_MODE);
    tutorials()->start(TutorialManager::SECONDARY_MODE);
    // A refused request leaves no trace: the id stays NONE instead of naming the tutorial that was
    // asked for.
    EXPECT_EQ(tutorials()->currentId, TutorialManager::NONE);
    EXPECT_FALSE(tutorials()->running);

    tutorials()->start(TutorialManager::FIRST_PLAY);
    ASSERT_TRUE(tutorials()->running) << "waits on the story button";
    tutorials()->start(TutorialManager::TOURNAMENTS);
    EXPECT_EQ(tutorials()->currentId, TutorialManager::FIRST_PLAY);
    EXPECT_FALSE(tutorials()->isTutorialDone(TutorialManager::TOURNAMENTS)) << "dropped, not queued";
}

// A step whose button is not on the menu (the chest belt hidden, as while the shop is locked) stops
// its tutorial (not done) instead of pointing at nothing, and leaves input free for the player and the
// way open for the next tutorial.
TEST_F(MenuTutorialStepsTest, AStepWithoutItsTargetStopsTheTutorial) {
    MenuScene* menu = openMenu();
    menu->getBottomLayer()->enableChestConveyorBelt(false);
    NavigationManager* navigation = NavigationManager::getInstance();
    for (int id : {TutorialManager::CHESTS}) {
        tutorials()->start(id);
        // Sixty frames give the step time to look for its button and give up, so the checks below
        // do not depend on the very frame in which that happens.
        testsupport::stepFrames(60);
        EXPECT_FALSE(tutorials()->running) << id;
        EXPECT_FALSE(tutorials()->isTutorialDone(id)) << id;
        EXPECT_EQ(tutorials()->getStepLayer(), nullptr) << id;
        EXPECT_TRUE(navigation->isUserInteractionEnabled()) << id;
    }
    EXPECT_EQ(log.count("TutorialManager: tutorial"), 1u);
    // This tutorial finishes at once on an idle manager, so its done flag proves that the stopped
    // one no longer holds the manager.
    tutorials()->start(TutorialManager::TOURNAMENTS);
    EXPECT_TRUE(tutorials()->isTutorialDone(TutorialManager::TOURNAMENTS));
}

TEST_F(MenuTutorialStepsTest, WithoutAMenuNothingRunsAndNothingIsStored) {
    testsupport::runEmptyScene();
    // With a menu open this id is marked done straight away, so an unset flag here shows that the
    // manager gave up before storing anything.
    tutorials()->start(TutorialManager::SECONDARY_MODE);
    EXPECT_FALSE(tutorials()->running);
    EXPECT_FALSE(tutorials()->isTutorialDone(TutorialManager::SECONDARY_MODE));
    EXPECT_EQ(log.count("has no scene, given up"), 1u);
}

}  // namespace
}  // namespace morvane
