/*
 * Drives the two spear carriers through entry, approach, wind-up, attack and death in an
 * EnemyArena, one frame at a time. Where the moment of a change is not fixed, a loop runs frames
 * until a flag or animation name shows it, with a frame limit so that a stuck enemy fails the
 * checks instead of hanging the run. Lifting the hero high above the ground keeps it out of the
 * way in the scenarios that are about the enemy's movement.
 */
#include <gtest/gtest.h>

#include "characters/SpineSkeleton.h"
#include "enemies/EnemySpearJumper.h"
#include "enemies/EnemySpearman.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"
#include "tests/support/EnemyArena.h"

using testsupport::EnemyArena;

namespace {

constexpr int SPEARMAN = 17;
constexpr int JUMPER = 19;

}  // namespace

TEST(SpearTest, TheSpearHurtsTheHeroWhileTheSpearmanSimplyRuns) {
    EnemyArena arena;
    arena.state()->setSpeed(300.0f);
    auto* spearman = dynamic_cast<morvane::EnemySpearman*>(arena.spawn(SPEARMAN, 1100.0f));
    ASSERT_NE(spearman, nullptr);
    ASSERT_NE(spearman->getSpearArea(), nullptr);
    EXPECT_EQ(spearman->getSpearArea()->numLeft, 100);
    // The area's position is read only after a frame has run, so the hero is placed relative to
    // where the spear then is.
    arena.run(1);
    // The hero stands just ahead of the spear.
    arena.getHero()->setPositionX(spearman->getSpearArea()->getPositionX() - 20.0f);
    arena.run(3);
    // Three frames of contact give a single log entry, although the area starts with 100 hits
    // left.
    EXPECT_EQ(arena.hits, std::vector<std::string>{"area 5"});
}

// Both rounds are identical up to the wind-up: the spearman starts at 21 m, 1 m outside the 20 m
// at which it attacks. Only the strike differs, and it must switch off the spear and keep the
// lunge from coming.
TEST(SpearTest, TheSpearmanLungesTwentyMetresAheadAndAHitDuringTheWindUpCancelsIt) {
    for (const bool hit : {false, true}) {
        EnemyArena arena;
        arena.state()->setSpeed(300.0f);
        const float anchor = arena.getHero()->getPositionX();
        auto* spearman =
            dynamic_cast<morvane::EnemySpearman*>(arena.spawn(SPEARMAN, anchor + EnemyArena::metres(21.0f)));
        arena.getHero()->setPositionY(EnemyArena::GROUND + 500.0f);
        // 300 frames are 5 s. If the limit ends the loop, the wind-up check below fails.
        int frames = 0;
        while (!spearman->getAttackDone() && frames++ < 300) arena.run(1);
        EXPECT_LE(spearman->getPositionX() - anchor, EnemyArena::metres(20.0f));
        EXPECT_TRUE(spearman->getIsWindingUp());
        if (hit) {
            arena.strike(spearman, 1);
            EXPECT_FALSE(spearman->getSpearArea()->getAreCollisionsEnabled()) << "harmless while it reels";
        }
        // 14 frames carry an undisturbed spearman from the wind-up into its lunge, so by then the
        // two rounds must differ.
        arena.run(14);
        EXPECT_EQ(spearman->getIsLunging(), !hit);
        if (!hit) {
            EXPECT_LT(spearman->getLinearVelocity().x, EnemyArena::metres(-15.0f));
        }
    }
}

TEST(SpearTest, TheSpearJumperLeapsInLandsAndThrustsFromAbove) {
    EnemyArena arena;
    arena.state()->setSpeed(300.0f);
    auto* jumper = dynamic_cast<morvane::EnemySpearJumper*>(arena.spawn(JUMPER, 1300.0f));
    ASSERT_NE(jumper, nullptr);
    arena.getHero()->setPositionY(EnemyArena::GROUND + 600.0f);
    EXPECT_GT(jumper->getPositionY(), EnemyArena::GROUND + 100.0f) << "it starts in mid-air";
    arena.run(1);
    EXPECT_TRUE(jumper->getEntryJumpDone());
    EXPECT_GT(jumper->getLinearVelocity().y, 0.0f);
    // The counter is shared by both waits: the landing may take up to 300 frames, and landing and
    // approach together up to 600. "SPEAR RUN" serves as the sign that the entry leap is over.
    int frames = 0;
    while (jumper->getSkeleton()->getCurrentAnimation(0) != "SPEAR RUN" && frames++ < 300) arena.run(1);
    EXPECT_FLOAT_EQ(jumper->getPositionY(), EnemyArena::GROUND) << "landed";
    while (!jumper->getAttackDone() && frames++ < 600) arena.run(1);
    EXPECT_LE(jumper->getPositionX() - arena.getHero()->getPositionX(), EnemyArena::metres(18.0f));
    // The attack flag is set one frame before the jump shows in the velocity, so one more frame
    // has to pass.
    arena.run(1);
    EXPECT_GT(jumper->getLinearVelocity().y, EnemyArena::metres(40.0f)) << "the thrust jumps";
}

TEST(SpearTest, TheJumperShowsNoEventEffectsBeforeItFirstLands) {
    EnemyArena arena;
    auto* jumper = dynamic_cast<morvane::EnemySpearJumper*>(arena.spawn(JUMPER, 1300.0f));
    arena.getHero()->setPositionY(EnemyArena::GROUND + 600.0f);
    arena.run(1);
    ASSERT_EQ(jumper->getSkeleton()->getCurrentAnimation(0), "SPEAR ATTACK HIGH") << "the entry leap";
    int frames = 0;
    // The front layer is checked before each frame of the leap, so even an effect that lives for
    // one frame is caught. The loop ends on the landing frame, when the dust in the back layer is
    // still fresh.
    while (jumper->getSkeleton()->getCurrentAnimation(0) != "SPEAR RUN" && frames++ < 300) {
        EXPECT_EQ(arena.layer()->getFrontFXLayer()->getChildrenCount(), 0u) << "no hop dust in the entry leap";
        arena.run(1);
    }
    EXPECT_GT(arena.layer()->getBackFXLayer()->getChildrenCount(), 0u) << "the landing dust";
}

TEST(SpearTest, ASpearmanKilledBelowFullSpeedBrakesWithSixTenthsOfTheDeathDeceleration) {
    std::vector<float> braking;
    for (const float speed : {300.0f, 150.0f}) {
        EnemyArena arena;
        arena.state()->setSpeed(speed);
        auto* spearman = arena.spawn(SPEARMAN, 1400.0f);
        // Holds a reference so that the spearman's velocity can still be read after the kill.
        const engine::RefPtr<morvane::ActionEntity> keep(spearman);
        arena.run(1);
        arena.strike(spearman, 100);
        // Taken after the strike, so the push from the hit does not count as braking. The
        // difference over one frame is the deceleration divided by 60: 150 / 60 = 2.5 m/s at speed
        // 300, and 0.6 of that, 1.5 m/s, at 150.
        const float pushed = spearman->getLinearVelocity().x;
        arena.run(1);
        braking.push_back(pushed - spearman->getLinearVelocity().x);
    }
    EXPECT_NEAR(braking[0], EnemyArena::metres(150.0f) / 60.0f, 0.01f);
    EXPECT_NEAR(braking[1], 0.6f * EnemyArena::metres(150.0f) / 60.0f, 0.01f);
}
