/*
 * Spawns ranged enemies into a fresh EnemyArena per scenario, advances it with run(), or fires
 * skeleton and effect events by hand, and checks the shots that result. Hits on the hero are read
 * from the arena's text log, where an entry holds the word "shot", the shot's type number and its
 * damage. Shots are found by type number in the entity layer. Frames last 1/60 s, so frame counts
 * stand for times, and positions and speeds are converted from metres.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/LaserSight.h"
#include "enemies/EnemyArcher.h"
#include "enemies/EnemyMusketeer.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemyShotEnergyBall.h"
#include "enemies/EnemyWizard.h"
#include "run/ActionEntityLayer.h"
#include "tests/support/EnemyArena.h"

using testsupport::EnemyArena;

namespace {

// Entity type numbers as spawn(), count() and ofType() take them. They also appear in the hit log,
// so 39 is the middle part of "shot 39 4".
constexpr int ARCHER = 21;
constexpr int MUSKETEER = 22;
constexpr int WIZARD = 23;
constexpr int BOMB = 38;
constexpr int ARROW = 39;
constexpr int BALL = 42;

}  // namespace

// Spawning at 31 m puts the archer just inside its range, so the attack is due within two frames.
// At 50 m/s the arrow needs about 0.62 s, or 37 frames, for that distance, and 80 frames leave
// room for it. The hero goes from 30 to 26 hit points, matching the 4 in the log.
TEST(ShooterTest, TheArcherLoosesOneArrowThirtyTwoMetresAheadThatHitsTheHero) {
    EnemyArena arena;
    auto* archer = dynamic_cast<morvane::EnemyArcher*>(
        arena.spawn(ARCHER, arena.getHero()->getPositionX() + EnemyArena::metres(31.0f)));
    ASSERT_NE(archer, nullptr);
    ASSERT_NE(archer->getLaserSight(), nullptr) << "the sight appears when the archer enters";
    arena.run(2);
    EXPECT_TRUE(archer->getAttackDone());
    arena.run(40);
    ASSERT_EQ(arena.count(ARROW), 1);
    // Read the arrow's velocity before running on: the arrow is gone after the next 80 frames and
    // the pointer must not be used then.
    const morvane::ActionEntity* arrow = arena.ofType(ARROW).front();
    EXPECT_FLOAT_EQ(arrow->getLinearVelocity().x, EnemyArena::metres(-50.0f));
    arena.run(80);
    EXPECT_EQ(arena.hits, std::vector<std::string>{"shot 39 4"});
    EXPECT_EQ(arena.count(ARROW), 0);
    EXPECT_EQ(arena.getHero()->hp, 26);
}

// At 20 m the archer is well within range, so only its height can hold the shot back. After the
// fall it has to attack without further help.
TEST(ShooterTest, AnArcherInTheAirDoesNotShootUntilItStands) {
    EnemyArena arena;
    auto* archer = dynamic_cast<morvane::EnemyArcher*>(
        arena.spawn(ARCHER, arena.getHero()->getPositionX() + EnemyArena::metres(20.0f)));
    archer->setPositionY(EnemyArena::GROUND + EnemyArena::metres(10.0f));
    arena.run(10);
    EXPECT_FALSE(archer->getAttackDone());
    arena.run(120);
    EXPECT_TRUE(archer->getAttackDone());
}

TEST(ShooterTest, TheMusketeersBombRisesByTheAimHeightAndNeverTakesANaNHeight) {
    EnemyArena arena;
    auto* musketeer = dynamic_cast<morvane::EnemyMusketeer*>(arena.spawn(MUSKETEER, 900.0f));
    ASSERT_NE(musketeer, nullptr);
    const float top = EnemyArena::metres(90.0f);
    struct Case {
        float aim;
        float lift;
    };
    // The lift is 0.65 of the 90 m top speed for an aim of 768, and the full speed downwards for
    // zero, negative and NaN aims. A NaN that leaked into the velocity would fail EXPECT_NEAR,
    // because a comparison with NaN is false.
    for (const Case& c : {Case{768.0f, 0.65f * top}, Case{0.0f, -top}, Case{-40.0f, -top}, Case{NAN, -top}}) {
        musketeer->addCommonEventFX("SHOOT", c.aim);
        // No frame runs between the cases, so earlier bombs are still in the layer and back() has
        // to pick the newest.
        const morvane::ActionEntity* bomb = arena.ofType(BOMB).back();
        EXPECT_FLOAT_EQ(bomb->getLinearVelocity().x, EnemyArena::metres(-100.0f)) << c.aim;
        EXPECT_NEAR(bomb->getLinearVelocity().y, c.lift, 0.01f) << c.aim;
    }
}

// The aim point is taken once. Raising the hero by 100 and running ten frames must leave it
// unchanged, which gives the player a chance to move out of the line.
TEST(ShooterTest, TheMusketeersSightStaysWhereTheHeroWas) {
    EnemyArena arena;
    auto* musketeer = dynamic_cast<morvane::EnemyMusketeer*>(arena.spawn(MUSKETEER, 900.0f));
    const engine::Vec2 first = musketeer->getLaserSight()->getAimPoint();
    arena.getHero()->setPositionY(arena.getHero()->getPositionY() + 100.0f);
    arena.run(10);
    EXPECT_EQ(musketeer->getLaserSight()->getAimPoint(), first);
}

TEST(ShooterTest, TheWizardsBallsGrowOneTwoThreeThree) {
    EnemyArena arena;
    auto* wizard = dynamic_cast<morvane::EnemyWizard*>(arena.spawn(WIZARD, 900.0f));
    ASSERT_NE(wizard, nullptr);
    std::vector<float> scales;
    // CAST creates the charging ball and SHOT lets it go, after which the wizard holds no ball.
    // The scale is read between the two events, while the pointer is still set.
    for (int cast = 0; cast < 4; ++cast) {
        wizard->onSkeletonEvent("MAGICIAN CAST");
        ASSERT_NE(wizard->getChargingBall(), nullptr);
        scales.push_back(wizard->getChargingBall()->getBallScale());
        wizard->onSkeletonEvent("MAGICIAN SHOT");
        EXPECT_EQ(wizard->getChargingBall(), nullptr);
    }
    EXPECT_EQ(scales, (std::vector<float>{1, 2, 3, 3}));
    const auto* largest = arena.ofType(BALL).back();
    EXPECT_FLOAT_EQ(largest->getCollisionRadius(), EnemyArena::metres(3.0f));
    // The bound lies a hair under 10 m/s so that rounding in length() cannot fail a ball of that
    // speed.
    EXPECT_GT(largest->getLinearVelocity().length(), EnemyArena::metres(9.99f));
}

TEST(ShooterTest, AWizardKilledWhileChargingTakesItsBallAndAThrownOneFliesOn) {
    EnemyArena arena;
    auto* wizard = dynamic_cast<morvane::EnemyWizard*>(arena.spawn(WIZARD, 900.0f));
    wizard->onSkeletonEvent("MAGICIAN CAST");
    wizard->onSkeletonEvent("MAGICIAN SHOT");
    wizard->onSkeletonEvent("MAGICIAN CAST");
    // One ball is thrown and one is still charging. The kill removes only the second, so the count
    // falls from 2 to 1.
    EXPECT_EQ(arena.count(BALL), 2);
    EXPECT_TRUE(arena.strike(wizard, 100).killed);
    EXPECT_EQ(arena.count(BALL), 1);
    EXPECT_EQ(arena.count(WIZARD), 0) << "it vanishes at once";
    arena.run(2);
}

// Even with its ball gone, SHOT still moves the wizard on from scale 1 to 2, and it must neither
// throw nor create a ball.
TEST(ShooterTest, AShotBallThatWasRemovedBeforeItsCastIsNotTouched) {
    EnemyArena arena;
    auto* wizard = dynamic_cast<morvane::EnemyWizard*>(arena.spawn(WIZARD, 900.0f));
    wizard->onSkeletonEvent("MAGICIAN CAST");
    arena.ofType(BALL).front()->erase(morvane::ActionEntity::HIT_TARGET);
    arena.run(1);
    wizard->onSkeletonEvent("MAGICIAN SHOT");
    EXPECT_EQ(wizard->getBallScale(), 2.0f);
    EXPECT_EQ(arena.count(BALL), 0);
}

TEST(ShooterTest, EveryShotKindHitsTheHeroOnceAndGoes) {
    for (const int type : {38, 39, 40, 41, 42}) {
        // A new arena per type resets the hit log and the hero's 30 hit points, so 27 and a single
        // log entry hold for every type.
        EnemyArena arena;
        auto* shot = dynamic_cast<morvane::EnemyShot*>(morvane::ActionEntity::createWithType(type));
        ASSERT_NE(shot, nullptr) << type;
        shot->setDamage(3);
        arena.entities()->addEntity(shot, 0, -1);
        const engine::Vec2 target = arena.getHero()->getWorldCollisionCenter();
        // The shot starts level with the hero's collision centre and flies straight left, so it
        // has to meet the hero. A second hit would add another log entry and take 3 more points.
        shot->setPosition(target + engine::Vec2(150.0f, 0.0f));
        shot->setLinearVelocity({-EnemyArena::metres(30.0f), 0.0f});
        arena.run(30);
        EXPECT_EQ(arena.hits, std::vector<std::string>{"shot " + std::to_string(type) + " 3"}) << type;
        EXPECT_EQ(arena.count(type), 0) << type;
        EXPECT_EQ(arena.getHero()->hp, 27) << type;
    }
}
