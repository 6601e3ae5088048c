/*
 * Checks what obstacles cost the hero, which walls let the hero through, and how walls and the box
 * are drawn by their place on the screen. The rule for passing a wall is tested twice: as a plain
 * function over a table of cases, then in an arena with a wall scrolling into the hero. In the
 * drawing tests x alone decides the picture, so an obstacle is moved and stepped once before it is
 * read.
 */
#include <gtest/gtest.h>

#include "characters/SpineSkeleton.h"
#include "enemies/Obstacle.h"
#include "enemies/ObstacleWoodenWall.h"
#include "engine/render/Sprite.h"
#include "tests/support/EnemyArena.h"

using morvane::ObstacleWoodenWall;
using testsupport::EnemyArena;

namespace {

constexpr int SPIKES = 53;
constexpr int FIRST_WALL = 54;

}  // namespace

TEST(ObstacleTest, AContactCostsAQuarterOfTheMaximumAndTheObstacleStays) {
    // The quarter is rounded down: 30 / 4 gives 7, 199 / 4 gives 49, and a maximum of 3 loses
    // nothing.
    for (const auto& [maximum, loss] : {std::pair{30, 7}, std::pair{3, 0}, std::pair{199, 49}}) {
        EnemyArena arena;
        arena.getHero()->maximum = maximum;
        arena.getHero()->hp = maximum;
        auto* spikes = arena.spawn(SPIKES, arena.getHero()->getPositionX() + 30.0f);
        arena.run(2);
        // The contact is recorded even when the loss is 0, and two steps of overlap make one
        // entry, not two.
        EXPECT_EQ(arena.hits, std::vector<std::string>{"obstacle 53 " + std::to_string(loss)});
        EXPECT_EQ(arena.getHero()->hp, maximum - loss);
        EXPECT_EQ(arena.count(SPIKES), 1);
        EXPECT_FALSE(spikes->isOutOfHP);
    }
}

TEST(ObstacleTest, EachWallLetsThroughWhatItShould) {
    using Kind = ObstacleWoodenWall::Type;
    struct Case {
        Kind kind;
        float share;  // the hero's centre, in board heights above the wall's bottom
        bool sliding;
        bool passes;
    };
    // Sliding gets the hero under a wall at any height, except for the two kinds that forbid it.
    // The others depend on height: 0.5 clears a JUMP wall and 0.2 does not, while a DOUBLE_JUMP
    // wall stops 0.3 and lets 0.7 over.
    const Case cases[] = {
        {Kind::FULL, 0.1f, false, false},
        {Kind::FULL, 0.1f, true, true},
        {Kind::JUMP, 0.5f, false, true},
        {Kind::JUMP, 0.2f, false, false},
        {Kind::JUMP, 0.2f, true, true},
        {Kind::JUMP_NO_SLIDE, 0.5f, false, true},
        {Kind::JUMP_NO_SLIDE, 0.1f, true, false},
        {Kind::DOUBLE_JUMP, 0.7f, false, true},
        {Kind::DOUBLE_JUMP, 0.3f, false, false},
        {Kind::DOUBLE_JUMP, 0.3f, true, true},
        {Kind::DOUBLE_JUMP_NO_SLIDE, 0.3f, true, false},
        {Kind::DOUBLE_JUMP_NO_SLIDE, 0.66f, false, true},
    };
    // The wall's bottom is 0 and its board 100 high, so a share of 0.66 becomes a hero centre at
    // 66.
    for (const Case& c : cases)
        EXPECT_EQ(ObstacleWoodenWall::passes(c.kind, c.share * 100.0f, 0.0f, 100.0f, c.sliding), c.passes)
            << c.kind << " " << c.share << " " << c.sliding;
}

TEST(ObstacleTest, AWallHitsTheRunningHeroOnceAtItsEdgeAndLetsTheSlidingOneUnder) {
    for (const bool sliding : {false, true}) {
        EnemyArena arena;
        // State 3 makes the hero count as sliding, and 0 as running.
        arena.getHero()->state = sliding ? 3 : 0;
        auto* wall = arena.spawn(FIRST_WALL, 400.0f);
        arena.run(1);
        const float board = dynamic_cast<ObstacleWoodenWall*>(wall)->getBoard()->getContentSize().width;
        // Bring the wall's left edge to the hero's centre.
        wall->setPositionX(arena.getHero()->getWorldCollisionCenter().x + 0.5f * board + 5.0f);
        arena.scroll = 4.0f;
        arena.run(10);
        // The wall still overlaps the hero after its edge has passed, but the running hero is hit
        // only once.
        EXPECT_EQ(arena.hits.size(), sliding ? 0u : 1u);
    }
}

TEST(ObstacleTest, AWallSwingsInPerspectiveAcrossTheScreen) {
    EnemyArena arena;
    auto* wall = dynamic_cast<ObstacleWoodenWall*>(arena.spawn(FIRST_WALL + 2, 0.0f));
    // The scale follows (x - 512) / 512: edge-on in the middle of the screen, full width at 1024
    // and mirrored at 0.
    for (const auto& [x, scale] : {std::pair{512.0f, 0.0f}, std::pair{1024.0f, 1.0f}, std::pair{0.0f, -1.0f}}) {
        wall->setPositionX(x);
        arena.run(1);
        EXPECT_FLOAT_EQ(wall->getBoard()->getScaleX(), scale) << x;
    }
}

TEST(ObstacleTest, TheBoxPlaysForwardAsItCrossesTheScreen) {
    EnemyArena arena;
    auto* box = arena.spawn(59, 0.0f);
    auto* skeleton = dynamic_cast<morvane::SpineSkeleton*>(box->getChildren().at(0));
    ASSERT_NE(skeleton, nullptr);
    // Nothing has been stepped yet, so the time left to finish is the whole length of the
    // animation.
    const float length = skeleton->getTimeToFinish(0);
    // The share played is 1 - x / 1024, so x 768 gives 0.25 and x 256 gives 0.75. Position sets
    // the track time, not the time that has passed.
    for (const auto& [x, share] : {std::pair{1024.0f, 0.0f}, std::pair{768.0f, 0.25f}, std::pair{256.0f, 0.75f}}) {
        box->setPositionX(x);
        arena.run(1);
        EXPECT_NEAR(skeleton->getCurrent(0)->getTrackTime(), share * length, 0.001f) << x;
    }
}
