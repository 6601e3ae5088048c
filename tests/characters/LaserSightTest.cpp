/*
 * Checks how a laser sight's aim point follows the hero, what halting it stops, and where the
 * sight places itself between shooter and target.
 */
#include <gtest/gtest.h>

#include "characters/LaserSight.h"
#include "run/FXLayer.h"
#include "tests/support/EnemyArena.h"

using morvane::LaserSight;
using testsupport::EnemyArena;

namespace {

constexpr int SPIKES = 53;

// The arena is declared first and so destroyed last: the sight's reference is released while the
// entities it was made with still exist.
struct Aim {
    EnemyArena arena;
    morvane::ActionEntity* shooter = nullptr;
    engine::RefPtr<LaserSight> sight;

    explicit Aim(float follow) {
        shooter = arena.spawn(SPIKES, 900.0f);
        sight = LaserSight::create(0.5f, 1.2f, shooter, arena.getHero(), follow);
        arena.layer()->getFrontFXLayer()->addNonUpdatableChild(sight.get());
    }
};

}  // namespace

TEST(LaserSightTest, TheAimPointStaysWithNoFollowAndSnapsWithAHugeOne) {
    // Every follow value gets a fresh arena, so the hero's jump starts from the same place.
    for (const float follow : {0.0f, 100000.0f}) {
        Aim aim(follow);
        const engine::Vec2 first = aim.arena.getHero()->getRefPoint();
        EXPECT_EQ(aim.sight->getAimPoint(), first);
        aim.arena.getHero()->setPositionY(aim.arena.getHero()->getPositionY() + 200.0f);
        aim.arena.run(2);
        // The hero's point is read again after the run, since it has moved from the first one.
        EXPECT_EQ(aim.sight->getAimPoint(), follow > 0.0f ? aim.arena.getHero()->getRefPoint() : first) << follow;
    }
}

TEST(LaserSightTest, AHaltedSightStopsFollowingWhileItsAnimationGoesOn) {
    Aim aim(10.0f);
    aim.arena.run(1);
    aim.sight->halt();
    const engine::Vec2 held = aim.sight->getAimPoint();
    aim.arena.getHero()->setPositionY(aim.arena.getHero()->getPositionY() + 200.0f);
    aim.arena.run(10);
    EXPECT_EQ(aim.sight->getAimPoint(), held);
    size_t running = 0;
    // The actions run on the sight's children, so they are summed there and not read from the
    // sight itself.
    for (engine::Node* part : aim.sight->getChildren()) running += part->getNumberOfRunningActions();
    EXPECT_GT(running, 0u) << "the appear, aim and fire go on";
}

TEST(LaserSightTest, TheBeamSpansTheShooterToTheAimPoint) {
    // No follow keeps the target end of the beam fixed during the frame.
    Aim aim(0.0f);
    aim.arena.run(1);
    const engine::Vec2 from = aim.shooter->getRefPoint();
    const engine::Vec2 to = aim.sight->getAimPoint();
    // The sight's own position is the midpoint of the two ends.
    EXPECT_NEAR(aim.sight->getPositionX(), 0.5f * (from.x + to.x), 0.01f);
    EXPECT_NEAR(aim.sight->getPositionY(), 0.5f * (from.y + to.y), 0.01f);
}
