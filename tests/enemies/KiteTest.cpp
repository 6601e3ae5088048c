/*
 * Checks when the three kinds of kite attack and what becomes of them when they are killed or
 * leave. A kite is spawned by type number at an x and a lane, the arena is stepped, and the
 * shurikens, bombs and damage areas it produced are counted by type. Timing is counted in steps of
 * a sixtieth of a second, so a two-second cooldown takes about 120 of them.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyKiteBomber.h"
#include "enemies/EnemyKiteRider.h"
#include "enemies/EnemyKiteSlasher.h"
#include "run/DamageArea.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/EnemyArena.h"

using testsupport::EnemyArena;

namespace {

constexpr int RIDER = 26;
constexpr int BOMBER = 27;
constexpr int SLASHER = 28;
constexpr int SHURIKEN = 40;
constexpr int KITE_BOMB = 41;
constexpr int AREA = 62;

}  // namespace

TEST(KiteTest, TheRiderThrowsEveryTwoSecondsOnScreenAndWaitsOffScreen) {
    EnemyArena arena;
    auto* rider = dynamic_cast<morvane::EnemyKiteRider*>(arena.spawn(RIDER, 700.0f, 2));
    ASSERT_NE(rider, nullptr);
    arena.scroll = 10.0f;  // against its drift of 10 m/s to the right: about still
    arena.run(1);
    EXPECT_EQ(arena.count(SHURIKEN), 1) << "the first leaves on the first step on screen";
    arena.run(121);
    // A shuriken that reached the hero may no longer be in the arena, so the recorded hits are
    // added to those still flying.
    EXPECT_EQ(arena.count(SHURIKEN) + static_cast<int>(arena.hits.size()), 2);
    rider->setPositionX(3000.0f);
    // The cooldown is read after the move, so the 60 steps that follow are all spent off screen.
    const float waiting = rider->getAttackCooldown();
    arena.run(60);
    EXPECT_FLOAT_EQ(rider->getAttackCooldown(), waiting) << "off screen the cooldown does not run";
}

TEST(KiteTest, TheSlasherSwingsFromItsFirstStepHarmlessInATutorial) {
    for (const bool tutorial : {false, true}) {
        EnemyArena arena;
        // The flag lives in a singleton that outlasts the arena. It is set before the slasher is
        // spawned and cleared at the end of each pass.
        morvane::TutorialManager::getInstance()->running = tutorial;
        // At x 3000 the slasher is far to the right, yet it swings at once, where the rider would
        // wait.
        auto* slasher = arena.spawn(SLASHER, 3000.0f, 1);
        arena.run(1);
        EXPECT_GT(dynamic_cast<morvane::EnemyKiteSlasher*>(slasher)->getAttackCooldown(), 1.9f);
        arena.run(20);
        const auto areas = arena.ofType(AREA);
        ASSERT_EQ(areas.size(), 1u) << tutorial;
        // The tutorial does not suppress the swing: the damage area still appears, but with 0
        // damage in place of 8.
        EXPECT_EQ(dynamic_cast<morvane::DamageArea*>(areas.front())->damage, tutorial ? 0 : 8);
        morvane::TutorialManager::getInstance()->running = false;
    }
}

TEST(KiteTest, TheBomberDropsItsBombOverTheHeroAndExplodesIfKilledFirst) {
    EnemyArena arena;
    auto* bomber = dynamic_cast<morvane::EnemyKiteBomber*>(arena.spawn(BOMBER, 300.0f, 4));
    ASSERT_NE(bomber, nullptr);
    // At 16 points to the right of the hero's centre the bomber is close enough to let go on the
    // very next step.
    bomber->setPositionX(arena.getHero()->getWorldCollisionCenter().x + 16.0f);
    arena.run(1);
    EXPECT_TRUE(bomber->getBombDropped());
    arena.run(30);
    ASSERT_EQ(arena.count(KITE_BOMB), 1);
    EXPECT_FLOAT_EQ(arena.ofType(KITE_BOMB).front()->getLinearVelocity().y, EnemyArena::metres(-30.0f));

    // A second arena keeps the first bomb out of the counts. This bomber is far from the hero and
    // still holds its bomb when it is killed.
    EnemyArena second;
    auto* held = second.spawn(BOMBER, 900.0f, 4);
    second.run(1);
    EXPECT_TRUE(second.strike(held, 100).killed);
    EXPECT_EQ(second.count(BOMBER), 0) << "erased at once";
    EXPECT_EQ(second.count(AREA), 1) << "the 10 m burst";
}

TEST(KiteTest, AKiteBomberThatLeavesGoesQuietlyAndADeadKiteNeverMovesLeft) {
    EnemyArena arena;
    auto* bomber = arena.spawn(BOMBER, 900.0f, 4);
    // The reason given for erasing decides the outcome: leaving the window alive makes no burst,
    // unlike the kill in the test above.
    bomber->erase(morvane::ActionEntity::LEFT_ALIVE_WINDOW);
    EXPECT_EQ(arena.count(AREA), 0);
    auto* rider = arena.spawn(RIDER, 3000.0f, 0);
    arena.run(1);
    // The dead rider may be removed while the loop still reads its velocity, so the test holds its
    // own reference.
    const engine::RefPtr<morvane::ActionEntity> keep(rider);
    arena.strike(rider, 100);
    for (int frame = 0; frame < 40; ++frame) {
        arena.run(1);
        // Both limits are positive, so the dead kite moves right on each of the 40 steps, at 35 to
        // 70 m/s give or take rounding.
        EXPECT_GE(rider->getLinearVelocity().x, EnemyArena::metres(35.0f) - 0.01f);
        EXPECT_LE(rider->getLinearVelocity().x, EnemyArena::metres(70.0f) + 0.01f);
    }
}
