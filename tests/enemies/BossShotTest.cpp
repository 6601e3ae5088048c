#include <gtest/gtest.h>

#include <string>

#include "app/ScreenMetrics.h"
#include "characters/CharacterShotMagic.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemyShotMagic.h"
#include "engine/base/RefPtr.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "tests/support/HeroRun.h"

namespace morvane {
namespace {

using testsupport::HeroRun;

constexpr int HERO_BALL = 14;
constexpr int BOSS = 29;
constexpr int FIREBALL = 43;
constexpr int SLASH = 44;
constexpr int ENEMY_BALL = 45;

class BossShotTest : public ::testing::Test, public HeroRun {
protected:
    void SetUp() override { open(); }
    ActionEntity* add(int type, const engine::Vec2& at) {
        ActionEntity* entity = ActionEntity::createWithType(type);
        EXPECT_NE(entity, nullptr);
        layer->getEntityLayer()->addEntity(entity, 0, -1);
        entity->setPosition(at);
        entity->setAreCollisionsEnabled(true);
        return entity;
    }
    template <typename Ball>
    Ball* only(int type) const {
        const ActionEntityLayer::Entities found = layer->getEntityLayer()->getAllEntitiesWithType(type);
        return found.size() == 1 ? dynamic_cast<Ball*>(found.at(0)) : nullptr;
    }
    static float mps(float points) { return points / getPTMRatio(); }
};

// The rally: a struck ball flies back at the boss as the hero's ball with twice the speed and the
// damage it carried, and struck again comes back at the hero as the samurai's ball, never above
// 30 m/s; only the end of a rally that was not a strike tells the samurai.
TEST_F(BossShotTest, AMagicBallRallyDoublesItsSpeedAndTellsOnlyItsEnd) {
    ActionEntity* boss = add(BOSS, {900.0f, 200.0f});
    auto* ball = dynamic_cast<EnemyShotMagic*>(add(ENEMY_BALL, {500.0f, 200.0f}));
    ASSERT_NE(ball, nullptr);
    const engine::RefPtr<EnemyShotMagic> keep(ball);
    int ended = 0;
    ball->setDamage(7);
    ball->setSpeed(10.0f * getPTMRatio());
    ball->setDirection({-1.0f, 0.0f});
    ball->setNonDestroyedCallback([&ended] { ++ended; });
    harness.run(1);
    ball->drainHP(1, false, 1);
    EXPECT_TRUE(ball->isErased);
    auto* back = only<CharacterShotMagic>(HERO_BALL);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->enemyDamage, 7);
    EXPECT_FLOAT_EQ(mps(back->speed), 20.0f);
    EXPECT_GT(back->direction.x, 0.0f) << "towards the boss";
    EXPECT_EQ(count("sfx_samurai_magic_hit.ogg"), 1u);
    const engine::RefPtr<CharacterShotMagic> keepBack(back);
    back->setAreCollisionsEnabled(true);
    back->drainHP(1, false, boss->getType());
    auto* again = only<EnemyShotMagic>(ENEMY_BALL);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getDamage(), 7);
    EXPECT_FLOAT_EQ(mps(again->speed), 40.0f);
    harness.run(1);
    EXPECT_FLOAT_EQ(mps(again->speed), 30.0f);
    EXPECT_EQ(ended, 0);
    again->erase(ActionEntity::LEFT_ALIVE_WINDOW);
    EXPECT_EQ(ended, 1);
}

// A ball struck with no boss left goes at once, by its own rule, and tells nobody.
TEST_F(BossShotTest, AStruckBallWithNoBossGoes) {
    auto* ball = dynamic_cast<EnemyShotMagic*>(add(ENEMY_BALL, {500.0f, 200.0f}));
    ASSERT_NE(ball, nullptr);
    const engine::RefPtr<EnemyShotMagic> keep(ball);
    int ended = 0;
    ball->setNonDestroyedCallback([&ended] { ++ended; });
    ball->drainHP(1, false, 1);
    EXPECT_TRUE(ball->isErased);
    EXPECT_EQ(layer->getEntityLayer()->countEntitiesWithType(HERO_BALL), 0);
    EXPECT_EQ(ended, 0);
}

// The dragon's fireball and the samurai's slash keep their own bounds and cannot be struck.
TEST_F(BossShotTest, FireballAndSlashBounds) {
    const struct {
        int type;
        engine::Vec2 launched, flying;
    } cases[] = {
        {FIREBALL, {-30.0f, -30.0f}, {-16.0f, -20.0f}},
        {FIREBALL, {30.0f, 30.0f}, {16.0f, 8.0f}},
        {SLASH, {-60.0f, 10.0f}, {-40.0f, 10.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto* shot = dynamic_cast<EnemyShot*>(add(c.type, {500.0f, 300.0f}));
        ASSERT_NE(shot, nullptr);
        shot->setLinearVelocity(c.launched * getPTMRatio());
        harness.run(1);
        EXPECT_NEAR(mps(shot->getLinearVelocity().x), c.flying.x, 1e-3);
        EXPECT_NEAR(mps(shot->getLinearVelocity().y), c.flying.y, 1e-3);
        EXPECT_FALSE(shot->drainHP(1, false, 12).hit);
        shot->erase(ActionEntity::HIT_TARGET);
    }
}

}  // namespace
}  // namespace morvane
