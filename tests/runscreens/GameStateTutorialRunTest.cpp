/*
 * Checks that GameStateTutorialRun answers a tutorial's questions from a real GameState and its
 * entity layer. RecordsOnly fills in the hero's side with constants so the class can be
 * instantiated without a hero. The fixture chooses a level, creates the state and an action layer
 * and joins the two. The test then writes records and entities on one side, reads them back
 * through the run, and finally drops both objects to see what the run answers.
 */
#include <gtest/gtest.h>

#include "app/GraphicsManager.h"
#include "app/ScreenMetrics.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/Collected.h"
#include "run/GameLayer.h"
#include "run/GameState.h"
#include "run/Kill.h"
#include "runscreens/GameStateTutorialRun.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"

namespace morvane {
namespace {

// The run state's part of the view, with nothing of a hero.
class RecordsOnly : public GameStateTutorialRun {
public:
    using GameStateTutorialRun::GameStateTutorialRun;
    engine::Node* getScene() override { return nullptr; }
    int getHeroStateType() override { return 0; }
    int getHeroPower() override { return 0; }
    float getHeroX() override { return 0; }
    float getMinFlightX() override { return 0; }
    float getMaxFlightX() override { return 0; }
    engine::Node* getHero() override { return nullptr; }
    engine::Vec2 getHeroCollisionCentre() override { return {}; }
    int getFlightLane() override { return 0; }
    void setPreventSwipeUp(bool) override {}
    void setPreventSwipeDown(bool) override {}
    void changeInterfaceVisibility(bool, bool) override {}
};

class GameStateTutorialRunTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        testsupport::runUiScene({});
        GraphicsManager::getInstance()->preloadTexture("texture_characters_fx");
        testsupport::chooseLevel({testsupport::runLevel("TUTORIAL_MODE", "1", "1")}, 0);
        state = GameState::create();
        actionLayer = ActionLayer::create();
        state->setEntityLayer(actionLayer->getEntityLayer());
    }

    engine::RefPtr<GameState> state;
    engine::RefPtr<ActionLayer> actionLayer;
};

TEST_F(GameStateTutorialRunTest, TheRecordsAndTheEntitiesAreTheRunStates) {
    RecordsOnly run(state.get());
    state->addCollected(Collected::create(48, {0, 0}, 0));
    state->addCollected(Collected::create(48, {0, 0}, 0));
    state->addCollected(Collected::create(52, {0, 0}, 0));
    state->addKill(Kill::create(16, {0, 0}, false));
    EXPECT_EQ(run.countCollected(48), 2);
    EXPECT_EQ(run.countCollected(52), 1);
    EXPECT_EQ(run.countKills(), 1);
    // The expected value is read from the state's own mission rather than written as a number, so
    // the check holds whatever mission the level brings.
    EXPECT_EQ(run.getMissionProgress(), state->getMission()->count);

    run.spawnBeyondWindow(52);
    ASSERT_EQ(run.countCollectibles(52), 1);
    ActionEntity* soup = actionLayer->getEntityLayer()->getAllEntitiesWithType(52).at(0);
    // A spawned entity has to start out of sight: its x is five PTM ratios to the right of the
    // window's right edge.
    EXPECT_FLOAT_EQ(soup->getPositionX(), GameLayer::ActionWindow().getMaxX() + 5 * getPTMRatio());

    ActionEntityLayer* layer = actionLayer->getEntityLayer();
    ActionEntity* inside = ActionEntity::createWithType(48);
    layer->addEntity(inside, 0, -1);
    inside->setPosition(300, 300);
    // Whether an entity stays is decided by its position alone, even when its box still reaches in.
    for (const float beyondRightEdge : {400.0f, 1.0f}) {
        ActionEntity* outside = ActionEntity::createWithType(48);
        layer->addEntity(outside, 0, -1);
        outside->setPosition(GameLayer::ActionWindow().getMaxX() + beyondRightEdge, 300);
    }
    run.removeAllEntitiesOutsideActionWindow(48);
    // Three entities of type 48 were placed, at 300 and at 400 and 1 past the right edge, so one
    // is left. The two collected records of the same type are no entities and do not count here.
    ASSERT_EQ(layer->countEntitiesWithType(48), 1) << "only the ones out of sight go";
    EXPECT_EQ(layer->getAllEntitiesWithType(48).at(0), inside);
    run.removeAllEntitiesWithType(52, ActionEntity::REMOVED);
    EXPECT_EQ(run.countCollectibles(52), 0);

    // The run was built from a plain pointer and one kill was recorded, so 0 instead of 1 shows
    // that it no longer reads the state. The frame is stepped between the release and the
    // question.
    state = nullptr;
    actionLayer = nullptr;
    testsupport::stepFrames(1);
    EXPECT_EQ(run.countKills(), 0) << "a run state that is gone answers nothing";
}

}  // namespace
}  // namespace morvane
