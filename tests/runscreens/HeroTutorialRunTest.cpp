/*
 * Drives the basics tutorial with a real hero in a running level, joined to TutorialManager by a
 * HeroTutorialRun. Gestures go to the hero, the simulation is stepped, and the manager is expected
 * to notice the hero's state and move on. Steps that wait for a move alternate with steps that
 * pass by themselves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "characters/Character.h"
#include "characters/CharacterState.h"
#include "run/GUILayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "runscreens/HeroTutorialRun.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialStepLayer.h"
#include "tests/support/HeroRun.h"

namespace morvane {
namespace {

using Type = CharacterState::Type;

class HeroTutorialRunTest : public ::testing::Test, public testsupport::HeroRun {
protected:
    // Steps until the basics tutorial reaches `step`, at most `steps` simulation steps.
    int runUntil(int step, int steps = 200) {
        // The step is tested before the simulation advances, so nothing runs when it is already
        // reached. On a timeout the step where it stuck is returned, which the assertion then
        // prints.
        for (int i = 0; i < steps && tutorials()->currentStep != step; ++i) harness.run(1);
        return tutorials()->currentStep;
    }
    static TutorialManager* tutorials() { return TutorialManager::getInstance(); }
};

// The basics taught to the real hero: its own jump, double jump and slide move the tutorial on.
TEST_F(HeroTutorialRunTest, TheHerosOwnMovesWalkTheBasicsOn) {
    open();
    startRunning();
    auto run = std::make_shared<HeroTutorialRun>(state, hero, static_cast<GUILayer*>(nullptr), scene);
    tutorials()->setRun(run);
    tutorials()->start(TutorialManager::BASICS);
    ASSERT_EQ(runUntil(1), 1);
    EXPECT_EQ(run->getHeroStateType(), Type::RUNNING);
    EXPECT_EQ(tutorials()->getStepLayer()->getParent(), scene);

    gesture(TAP_LEFT);
    // The limit of two simulation steps proves that the gesture itself moved the tutorial on, not
    // a timer.
    ASSERT_EQ(runUntil(2, 2), 2) << "the jump";
    ASSERT_EQ(runUntil(3), 3);
    // The hero must be back on the ground, or the next tap would not begin a new jump.
    for (int i = 0; i < 120 && hero->getStateType() != Type::RUNNING; ++i) harness.run(1);
    gesture(TAP_LEFT);
    // Ten steps separate the taps so that the second comes while the hero is in the air.
    harness.run(10);
    gesture(TAP_LEFT);
    ASSERT_EQ(runUntil(4, 2), 4) << "the double jump";
    ASSERT_EQ(runUntil(5), 5);
    for (int i = 0; i < 240 && hero->getStateType() != Type::RUNNING; ++i) harness.run(1);
    gesture(SWIPE_DOWN_LEFT);
    ASSERT_EQ(runUntil(6, 2), 6) << "the slide";
    ASSERT_EQ(runUntil(7), 7);

    EXPECT_EQ(run->getHeroPower(), Character::NORMAL);
    EXPECT_FLOAT_EQ(run->getHeroX(), hero->getPositionX());
    EXPECT_LT(run->getMinFlightX(), run->getMaxFlightX());
    tutorials()->end();
}

}  // namespace
}  // namespace morvane
