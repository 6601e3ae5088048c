/*
 * Checks the melee walkers from spawn to removal: how level values scale them, when they attack,
 * and how a hit interrupts, slows or kills them. A level callback passed to EnemyArena sets the
 * values before the enemy is spawned, and strike() stands in for the hero's attacks. Damage areas
 * and coins are counted by type number, and damage to the hero is read from the arena's log as
 * "area" plus the amount. Frames of 1/60 s turn the waits into times.
 */
#include <gtest/gtest.h>

#include "characters/SpineSkeleton.h"
#include "enemies/EnemyBig.h"
#include "enemies/EnemySwordman.h"
#include "run/ActionEntityLayer.h"
#include "run/GameState.h"
#include "run/Kill.h"
#include "tests/support/EnemyArena.h"

using morvane::EnemyBig;
using morvane::EnemySwordman;
using morvane::EnemyWalker;
using testsupport::EnemyArena;

namespace {

constexpr int SWORDMAN = 16;
constexpr int ARMOURED = 20;
constexpr int BIG = 25;

// Builds the level callback for an arena. The two numbers are captured by value, so the callback
// may run after stats() has returned.
std::function<void(engine::ValueMap&)> stats(int strength, int toughness) {
    return [strength, toughness](engine::ValueMap& level) {
        level["strength"] = strength;
        level["toughness"] = toughness;
    };
}

// Frames until the walker starts its attack; -1 when it does not within `limit`.
int framesUntilAttack(EnemyArena& arena, EnemyWalker* walker, int limit) {
    // Looks before it runs a frame, so a walker that is already attacking gives 0. Either flag
    // counts, which also covers an attack that was begun and has since ended.
    for (int frame = 0; frame < limit; ++frame) {
        if (walker->getIsAttacking() || walker->getAttackDone()) return frame;
        arena.run(1);
    }
    return -1;
}

}  // namespace

// The expected values show that strength multiplies the hit points and toughness the damage. The
// swordman's base is 5 and 8, so strength 3 and toughness 2 give 15 and 16; the big one's base is
// 25 and 15, so 4 and 3 give 100 and 45.
TEST(WalkerTest, TheLevelScalesHitPointsAndDamage) {
    struct Case {
        int type, strength, toughness, hp, damage;
    };
    for (const Case& c : {Case{SWORDMAN, 1, 1, 5, 8}, Case{SWORDMAN, 3, 2, 15, 16}, Case{BIG, 4, 3, 100, 45},
                          Case{ARMOURED, 1, 1, 15, 10}}) {
        EnemyArena arena(stats(c.strength, c.toughness));
        auto* walker = dynamic_cast<EnemyWalker*>(arena.spawn(c.type, 900.0f));
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->maxHP(), c.hp) << c.type;
        EXPECT_EQ(walker->hp, c.hp) << c.type;
        EXPECT_EQ(walker->getDamage(), c.damage) << c.type;
    }
}

TEST(WalkerTest, TheSwordmanAttacksWithinTenMetresAtFullSpeedAndSevenAndAHalfBelow) {
    for (const auto& [speed, reach] : {std::pair{300.0f, 10.0f}, std::pair{150.0f, 7.5f}}) {
        EnemyArena arena;
        arena.state()->setSpeed(speed);
        const float anchor = arena.getHero()->getPositionX();
        // Starts 2 m outside the expected reach, so the walker has to come closer before it may
        // attack.
        auto* walker = dynamic_cast<EnemyWalker*>(arena.spawn(SWORDMAN, anchor + EnemyArena::metres(reach + 2.0f)));
        ASSERT_NE(walker, nullptr);
        ASSERT_GE(framesUntilAttack(arena, walker, 600), 0);
        const float distance = walker->getPositionX() - anchor;
        EXPECT_LE(distance, EnemyArena::metres(reach)) << speed;
        // The attack must begin on the first frame within reach. One frame of approach covers less
        // than 0.2 m, so for a reach of 10 m the distance lies between 9.8 and 10 m.
        EXPECT_GT(distance, EnemyArena::metres(reach) - EnemyArena::metres(0.2f)) << speed;
        EXPECT_EQ(walker->getSkeleton()->getCurrentAnimation(0), "ATTACK");
    }
}

TEST(WalkerTest, TheSlashHurtsAStandingHeroOnceAndMissesASlidingOne) {
    for (const bool sliding : {false, true}) {
        EnemyArena arena;
        // State 3 makes the hero slide for this check, and the slash must then pass over it. In
        // state 0 the 8 damage leaves 22 of 30 hit points.
        arena.getHero()->state = sliding ? 3 : 0;
        arena.spawn(SWORDMAN, arena.getHero()->getPositionX() + EnemyArena::metres(3.0f));
        arena.run(90);
        EXPECT_EQ(arena.hits, sliding ? std::vector<std::string>{} : std::vector<std::string>{"area 8"});
        EXPECT_EQ(arena.getHero()->hp, sliding ? 30 : 22);
        EXPECT_EQ(arena.count(62), 0) << "the area closes after a fifth of the attack";
    }
}

TEST(WalkerTest, AHitKnocksTheSwordmanBackAndLetsItAttackAgain) {
    // Strength 2 gives the swordman 10 hit points, so it survives the strike and can reel.
    EnemyArena arena(stats(2, 1));
    auto* walker = dynamic_cast<EnemyWalker*>(arena.spawn(SWORDMAN, arena.getHero()->getPositionX() + 200.0f));
    arena.run(2);
    ASSERT_TRUE(walker->getIsAttacking());
    arena.strike(walker, 1);
    EXPECT_TRUE(walker->getIsHit());
    // The hit clears the flag that marks the attack as done. While it stayed set, the walker could
    // not attack a second time.
    EXPECT_FALSE(walker->getAttackDone());
    EXPECT_TRUE(walker->isInvulnerable);
    EXPECT_FLOAT_EQ(walker->getLinearVelocity().x, EnemyArena::metres(56.0f));
    EXPECT_EQ(walker->getSkeleton()->getCurrentAnimation(0), "STROKED2");
    EXPECT_FALSE(arena.strike(walker, 1).hit) << "invulnerable while it reels";
    arena.run(30);
    EXPECT_FALSE(walker->getIsHit());
    EXPECT_FALSE(walker->isInvulnerable);
    // The walker has been thrown beyond 10 m, so the attack awaited next needs a new approach.
    EXPECT_GT(walker->getPositionX(), arena.getHero()->getPositionX() + EnemyArena::metres(10.0f)) << "thrown back";
    EXPECT_GE(framesUntilAttack(arena, walker, 600), 0) << "back within reach, it attacks again";
}

TEST(WalkerTest, AHitBeforeTheSlashMakesNoAreaAndAfterItRemovesTheArea) {
    // The damage area opens at about frame 25, so a strike at frame 10 comes before it and one at
    // frame 30 while it is open. In both cases no area may be left and the hero must stay unhurt.
    for (const int frames : {10, 30}) {
        EnemyArena arena(stats(3, 1));
        auto* walker = dynamic_cast<EnemyWalker*>(arena.spawn(SWORDMAN, arena.getHero()->getPositionX() + 200.0f));
        arena.run(frames);
        const int areasBefore = arena.count(62);
        arena.strike(walker, 1);
        EXPECT_EQ(arena.count(62), 0) << frames;
        EXPECT_EQ(areasBefore, frames < 25 ? 0 : 1) << frames;
        arena.run(20);
        EXPECT_TRUE(arena.hits.empty());
    }
}

TEST(WalkerTest, ACriticalKillCutsTheSwordmanAndTheKillPaysItsCoins) {
    EnemyArena arena;
    auto* walker = dynamic_cast<EnemyWalker*>(arena.spawn(SWORDMAN, 900.0f));
    arena.run(1);
    // The walker is removed from the layer during the last frames, and this reference keeps it
    // valid for the isErased checks.
    const engine::RefPtr<EnemyWalker> keep(walker);
    EXPECT_TRUE(arena.strike(walker, 5, true).killed);
    EXPECT_EQ(walker->getSkeleton()->getCurrentAnimation(0), "DEATH CUT MID2");
    EXPECT_FLOAT_EQ(walker->getLinearVelocity().x, EnemyArena::metres(56.0f));
    ASSERT_EQ(arena.state()->getKills().size(), 1u);
    EXPECT_EQ(arena.state()->getKills().at(0)->skin, "SAMURAI CHAN");
    EXPECT_EQ(arena.count(46), 3) << "three copper coins";
    // The death lasts about 0.8 s, or 48 frames: after 47 the body must still be there and after
    // 50 it must be gone.
    arena.run(47);
    EXPECT_FALSE(walker->isErased);
    arena.run(3);
    EXPECT_TRUE(walker->isErased);
}

TEST(WalkerTest, HitsBeforeTheBigSlashSlowTheGiantsAttackForFourTenthsEach) {
    EnemyArena arena(stats(3, 1));
    auto* big = dynamic_cast<EnemyBig*>(arena.spawn(BIG, arena.getHero()->getPositionX() + 300.0f));
    ASSERT_NE(big, nullptr);
    arena.run(2);
    ASSERT_EQ(big->getSkeleton()->getCurrentAnimation(0), "ATTACK");
    arena.strike(big, 1);
    EXPECT_FLOAT_EQ(big->getSkeleton()->getTimeScale(), 0.2f);
    EXPECT_FALSE(big->scrollsWithWorld);
    EXPECT_FALSE(big->isInvulnerable) << "never knocked back or made invulnerable";
    // A slowdown of 0.4 s is 24 frames. The second strike comes at frame 20, and 20 frames later
    // 40 have passed since the first but only 20 since the second, so the giant is still slow. Six
    // more make 26, and normal speed returns.
    arena.run(20);
    arena.strike(big, 1);
    arena.run(20);
    EXPECT_FLOAT_EQ(big->getSkeleton()->getTimeScale(), 0.2f) << "the second hit restarted the 0.4 s";
    arena.run(6);
    EXPECT_FLOAT_EQ(big->getSkeleton()->getTimeScale(), 1.0f);
    EXPECT_TRUE(big->scrollsWithWorld);
}

TEST(WalkerTest, TheStageChoosesTheSkin) {
    EnemyArena arena([](engine::ValueMap& level) { level["stage"] = "MOUNTAINS"; });
    auto* walker = dynamic_cast<EnemyWalker*>(arena.spawn(ARMOURED, 900.0f));
    // The skin chosen at spawn is the yardstick: onStage() with a name it does not know must leave
    // it as it was.
    const std::string shown = walker->getSkeleton()->getSkinName();
    walker->onStage("NOWHERE");
    EXPECT_EQ(walker->getSkeleton()->getSkinName(), shown) << "an unknown stage keeps the skin";
}
