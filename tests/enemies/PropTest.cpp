/*
 * Checks the breakable props and the log: what they pay, whom they hurt, and what the run records
 * about them. Props are spawned by type number, then struck, stomped or left alone, and the
 * results are read from the arena's counts, the hero's hit points and the game state. That state
 * also carries the mission, which has to be written into the level before the arena starts.
 */
#include <gtest/gtest.h>

#include "characters/CollectibleCoin.h"
#include "characters/SpineSkeleton.h"
#include "enemies/OtherDummy.h"
#include "enemies/OtherLog.h"
#include "run/Destroyed.h"
#include "run/GameMission.h"
#include "run/GameState.h"
#include "tests/support/EnemyArena.h"
#include "tests/support/RunFixtures.h"

using testsupport::EnemyArena;

namespace {

constexpr int VESSEL = 63;
constexpr int POISON = 64;
constexpr int DUMMY = 65;
constexpr int LOG = 66;
constexpr int COIN = 46;

// Adds up the coins' values, not their number, since one coin may be worth more than one.
int coinsLying(const EnemyArena& arena) {
    int total = 0;
    for (morvane::ActionEntity* coin : arena.ofType(COIN))
        total += dynamic_cast<morvane::CollectibleCoin*>(coin)->getValue();
    return total;
}

}  // namespace

TEST(PropTest, ABrokenBarrelPaysEightToFifteenCoinsAndIsRecorded) {
    // The reward varies from barrel to barrel, so several seeds are tried; fixing them keeps each
    // run of the test repeatable.
    for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
        EnemyArena arena(nullptr, seed);
        auto* barrel = arena.spawn(VESSEL, 700.0f);
        EXPECT_GE(barrel->mainCurrencyReward, 8);
        EXPECT_LE(barrel->mainCurrencyReward, 15);
        // The reward is copied before the strike, because the barrel may not exist afterwards.
        const int reward = barrel->mainCurrencyReward;
        EXPECT_TRUE(arena.strike(barrel, 1).killed);
        EXPECT_EQ(coinsLying(arena), reward) << seed;
        ASSERT_EQ(arena.state()->getDestroyed().size(), 1u);
        EXPECT_EQ(arena.state()->getDestroyed()[0]->type, VESSEL);
        EXPECT_EQ(arena.count(VESSEL), 0);
    }
}

TEST(PropTest, TheExplosiveBarrelCostsAQuarterUnlessTheHeroSlidesThroughAndPaysNothing) {
    for (const bool sliding : {false, true}) {
        EnemyArena arena;
        // The hero's state is set before the barrel breaks, since it decides whether the poison
        // hurts.
        arena.getHero()->state = sliding ? 3 : 0;
        auto* barrel = arena.spawn(POISON, 800.0f);
        arena.run(1);
        arena.strike(barrel, 1);
        arena.run(12);
        // A quarter of 30, rounded down, is 7, which leaves the running hero at 23. The 12 steps
        // since the strike, 0.2 s, also outlast the poison.
        EXPECT_EQ(arena.getHero()->hp, sliding ? 30 : 23);
        EXPECT_EQ(arena.count(COIN), 0);
        EXPECT_EQ(arena.count(62), 0) << "the poison lasts 0.15 s";
    }
}

TEST(PropTest, TheDummyBreaksUnderAHeroLandingOnItAndOnlySwingsAtOneRunningIntoIt) {
    for (const bool fromAbove : {true, false}) {
        EnemyArena arena;
        auto* dummy = dynamic_cast<morvane::OtherDummy*>(arena.spawn(DUMMY, 0.0f));
        ASSERT_NE(dummy, nullptr);
        dummy->setPosition(arena.getHero()->getPositionX(), EnemyArena::GROUND);
        const float radius = arena.getHero()->getCollisionRadius();
        // The hero's position is found from where its collision centre should be, by taking off
        // that centre's offset. It ends either one radius plus 1 above the dummy's centre, which
        // is a landing, or one radius below it, which is running into it.
        arena.getHero()->setPositionY(dummy->getWorldCollisionCenter().y - arena.getHero()->getCollisionCenter().y +
                                      (fromAbove ? radius + 1.0f : -radius));
        arena.run(1);
        EXPECT_EQ(arena.getHero()->bounced, fromAbove ? 0.5f : 0.0f);
        EXPECT_EQ(arena.state()->getDestroyed().size(), fromAbove ? 1u : 0u);
        if (!fromAbove) {
            EXPECT_EQ(dummy->getSkeleton()->getCurrentAnimation(0), "SAI ATTACK NO CUT");
        }
        // Neither meeting hurts the hero, not even the one where the dummy swings.
        EXPECT_EQ(arena.getHero()->hp, 30);
    }
}

TEST(PropTest, TheLogNeverCollidesAndCallsBackBeforeItFades) {
    EnemyArena arena;
    auto* log = dynamic_cast<morvane::OtherLog*>(arena.spawn(LOG, 300.0f));
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->areCollisionsEnabled);
    EXPECT_TRUE(log->isInvulnerable);
    int calls = 0;
    log->runAnimationWithCallback(3, [&calls] { ++calls; });
    // These 59 steps end just short of one second, and the next two pass it, which pins the
    // callback to the one-second mark.
    arena.run(59);
    EXPECT_EQ(calls, 0);
    arena.run(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(arena.count(LOG), 1);
    // With the 61 steps before, this makes 183, just over three seconds. The count below then
    // shows that the log's removal does not call back again.
    arena.run(122);
    EXPECT_EQ(arena.count(LOG), 0) << "gone after 3 s";
    EXPECT_EQ(calls, 1);
}

TEST(PropTest, BreakingThreeDummiesFulfilsTheTutorialObjective) {
    EnemyArena arena([](engine::ValueMap& level) { testsupport::setMission(level, "TUTORIAL", 3); });
    for (int dummy = 0; dummy < 3; ++dummy) {
        // Checked before each dummy is broken, so neither one nor two are enough to complete the
        // mission.
        EXPECT_FALSE(arena.state()->getMission()->completed);
        auto* target = arena.spawn(DUMMY, 600.0f + 200.0f * static_cast<float>(dummy));
        if (dummy == 0) {
            // The first by a stomp, the others by strikes.
            target->setPositionX(arena.getHero()->getPositionX());
            // The hero is put right on the dummy, so a single step is enough for the stomp to
            // register.
            arena.getHero()->setPositionY(target->getWorldCollisionCenter().y);
            arena.run(1);
        } else {
            arena.strike(target, 1);
        }
    }
    EXPECT_EQ(arena.count(DUMMY), 0);
    EXPECT_TRUE(arena.state()->getMission()->completed);
}
