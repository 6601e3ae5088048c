/*
 * Runs birdos, birdmen and bombers in an arena and checks how they move, take hits and go away.
 * Each case builds a new arena, so kills, hits and spawned areas start from zero. The level's
 * flying flag and strength are fixed when the arena is made; after that an enemy is spawned by
 * type number, stepped or struck, and judged by its velocity, its flags and the entities it leaves
 * behind.
 */
#include <gtest/gtest.h>

#include "characters/SpineSkeleton.h"
#include "enemies/EnemyBirdman.h"
#include "enemies/EnemyBirdo.h"
#include "enemies/EnemyBomber.h"
#include "run/GameState.h"
#include "tests/support/EnemyArena.h"

using testsupport::EnemyArena;

namespace {

constexpr int BIRDO = 15;
constexpr int BIRDMAN = 18;
constexpr int BOMBER = 24;
constexpr int AREA = 62;

// The returned function copies both values, because the parameters are gone by the time the arena
// calls it.
std::function<void(engine::ValueMap&)> flying(bool on, int strength = 1) {
    return [on, strength](engine::ValueMap& level) {
        level["flying"] = on;
        level["strength"] = strength;
    };
}

}  // namespace

TEST(FlyerTest, ABirdoReelsOnTheGroundLevelAndOnlyBlinksOnAFlyingOne) {
    for (const bool inFlight : {false, true}) {
        // Strength 2 lets the birdo survive the single point of damage, so what follows is its
        // reaction and not its death.
        EnemyArena arena(flying(inFlight, 2));
        auto* birdo = dynamic_cast<morvane::EnemyBirdo*>(arena.spawn(BIRDO, 900.0f, 2));
        ASSERT_NE(birdo, nullptr);
        arena.strike(birdo, 1);
        EXPECT_EQ(birdo->getIsHit(), !inFlight);
        EXPECT_EQ(birdo->isInvulnerable, !inFlight);
        EXPECT_FLOAT_EQ(birdo->getLinearVelocity().x, inFlight ? 0.0f : EnemyArena::metres(56.0f));
    }
}

TEST(FlyerTest, TheBirdosBodyHurtsTheHeroWhenItReachesIt) {
    EnemyArena arena;
    auto* birdo = arena.spawn(BIRDO, arena.getHero()->getPositionX() + 300.0f);
    // Matching the hero's height leaves only the horizontal gap, which the scroll then closes.
    birdo->setPositionY(arena.getHero()->getWorldCollisionCenter().y);
    arena.scroll = 10.0f;
    arena.run(40);
    // Comparing the whole list also shows that the body hurts once and not again on later steps of
    // the contact.
    EXPECT_EQ(arena.hits, std::vector<std::string>{"area 2"});
}

TEST(FlyerTest, AHitBirdmanDivesAgainTheFasterWayAndOneHitWhileSweepingInDivesToo) {
    // The strike at step 150 meets the birdman in its normal course, the one at step 30 while it
    // is still sweeping in. With strength 3 it survives both.
    for (const int hitAt : {150, 30}) {
        EnemyArena arena(flying(false, 3));
        auto* birdman = dynamic_cast<morvane::EnemyBirdman*>(arena.spawn(BIRDMAN, 1200.0f));
        ASSERT_NE(birdman, nullptr);
        arena.run(hitAt);
        arena.strike(birdman, 1);
        EXPECT_FALSE(birdman->getIsAttacking());
        // Within 32 steps, just over half a second, the reel must be over and the next dive under
        // way.
        arena.run(32);
        EXPECT_FALSE(birdman->getIsHit()) << hitAt;
        EXPECT_TRUE(birdman->getIsAttacking()) << hitAt;
        EXPECT_EQ(birdman->getSkeleton()->getCurrentAnimation(0), "KARASU ATTACK") << hitAt;
    }
}

TEST(FlyerTest, TheBomberExplodesOnContactAndWhenStruckButNotWhenItLeaves) {
    struct Case {
        const char* how;
        int strength;
        bool explodes;
        size_t kills;
    };
    // The same strike of 1 kills at strength 1 and only hurts at strength 2. Both burst, but only
    // the first counts as a kill, and neither does running into the hero.
    for (const Case& c : {Case{"contact", 1, true, 0}, Case{"killed", 1, true, 1}, Case{"struck", 2, true, 0},
                          Case{"left", 1, false, 0}}) {
        EnemyArena arena(flying(false, c.strength));
        auto* bomber = dynamic_cast<morvane::EnemyBomber*>(arena.spawn(BOMBER, 900.0f));
        ASSERT_NE(bomber, nullptr);
        arena.run(1);
        const std::string how = c.how;
        if (how == "contact") bomber->suicide();
        if (how == "killed" || how == "struck") arena.strike(bomber, 1);
        if (how == "left") bomber->erase(morvane::ActionEntity::LEFT_ALIVE_WINDOW);
        EXPECT_EQ(arena.count(AREA), c.explodes ? 1 : 0) << how;
        EXPECT_EQ(arena.state()->getKills().size(), c.kills) << how;
        EXPECT_EQ(arena.count(46), 0) << how << ": no coins";
        // A bomber that left has no burst, and reading the front of an empty list below would be
        // invalid.
        if (!c.explodes) continue;
        arena.run(1);
        EXPECT_FLOAT_EQ(arena.ofType(AREA).front()->getCollisionRadius(), EnemyArena::metres(10.0f));
        // With the step above this makes 10 steps, about 0.167 s, just past the life of the burst.
        arena.run(9);
        EXPECT_EQ(arena.count(AREA), 0) << how << ": the burst lasts 0.15 s";
    }
}

TEST(FlyerTest, ABomberRunsAtTheHeroAndFallsIntoAGap) {
    EnemyArena arena;
    auto* bomber = arena.spawn(BOMBER, 900.0f);
    arena.run(60);
    EXPECT_NEAR(bomber->getLinearVelocity().x, EnemyArena::metres(-10.0f), 0.01f);
    EXPECT_FLOAT_EQ(bomber->getPositionY(), EnemyArena::GROUND);
    // The bomber was standing at ground height until now; at this x it must drop by more than 10
    // points within ten steps.
    bomber->setPositionX(-2100.0f);
    arena.run(10);
    EXPECT_LT(bomber->getPositionY(), EnemyArena::GROUND - 10.0f);
}
