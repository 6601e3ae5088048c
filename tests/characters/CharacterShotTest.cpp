#include <gtest/gtest.h>

#include <string>

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "characters/CharacterShot.h"
#include "characters/CharacterShotMagic.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "tests/support/HeroRun.h"

namespace morvane {
namespace {

using testsupport::HeroRun;

constexpr int BOMB = 11;
constexpr int SHURIKEN = 12;
constexpr int FIREBALL = 13;
constexpr int MAGIC = 14;

class CharacterShotTest : public ::testing::Test, public HeroRun {
protected:
    void SetUp() override { open(); }
    // A shot of the type in the run, launched at `metresPerSecond`.
    CharacterShot* launch(int type, engine::Vec2 metresPerSecond) {
        auto* shot = dynamic_cast<CharacterShot*>(ActionEntity::createWithType(type));
        EXPECT_NE(shot, nullptr);
        if (!shot) return nullptr;
        layer->getEntityLayer()->addEntity(shot, 0, -1);
        shot->setPosition({300.0f, 300.0f});
        shot->setLinearVelocity(metresPerSecond * getPTMRatio());
        return shot;
    }
    static engine::Vec2 inMetres(const engine::Vec2& points) { return points * (1.0f / getPTMRatio()); }
    size_t explosions() const {
        return count("sfx_explosion_01.ogg") + count("sfx_explosion_02.ogg") + count("sfx_explosion_03.ogg") +
               count("sfx_explosion_04.ogg");
    }
};

// Each kind's motion from its first step: the bomb flies right at 100 m/s whatever its launch (its
// y within 30 m/s), the shuriken keeps its line, the fireball moves at most 8 m/s on each axis.
TEST_F(CharacterShotTest, EachKindMovesByItsOwnRule) {
    struct Case {
        int type;
        engine::Vec2 launched, flying;
    };
    const Case cases[] = {
        {BOMB, {0.0f, 0.0f}, {100.0f, 0.0f}},         {BOMB, {20.0f, 50.0f}, {100.0f, 30.0f}},
        {SHURIKEN, {30.0f, -40.0f}, {30.0f, -40.0f}}, {FIREBALL, {20.0f, -20.0f}, {8.0f, -8.0f}},
        {FIREBALL, {3.0f, 0.0f}, {3.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CharacterShot* shot = launch(c.type, c.launched);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->getDamage(), 1);
        const engine::Vec2 from = shot->getPosition();
        harness.run(1);
        EXPECT_NEAR(inMetres(shot->getLinearVelocity()).x, c.flying.x, 1e-3);
        EXPECT_NEAR(inMetres(shot->getLinearVelocity()).y, c.flying.y, 1e-3);
        const engine::Vec2 moved = inMetres(shot->getPosition() - from) * 60.0f;
        EXPECT_NEAR(moved.x, c.flying.x, 1e-2);
        EXPECT_NEAR(moved.y, c.flying.y, 1e-2);
        shot->erase(ActionEntity::OWN_RULE);
    }
}

// The end effects by why the shot goes: a shuriken that left the screen is silent, one that hit
// sounds; a bomb explodes when it hits or is removed but not when it leaves the screen; the
// fireball cannot be hurt; a drained shot goes by its own hand.
TEST_F(CharacterShotTest, EndsByContext) {
    struct Case {
        int type;
        ActionEntity::EraseContext context;
        size_t hitSounds, explosionSounds;
    };
    const Case cases[] = {
        {SHURIKEN, ActionEntity::LEFT_ALIVE_WINDOW, 0, 0},
        {SHURIKEN, ActionEntity::HIT_TARGET, 1, 0},
        {BOMB, ActionEntity::LEFT_ALIVE_WINDOW, 0, 0},
        {BOMB, ActionEntity::HIT_TARGET, 0, 1},
        {BOMB, ActionEntity::REMOVED, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.context));
        const size_t hits = count("sfx_shuriken_hit.ogg");
        const size_t booms = explosions();
        CharacterShot* shot = launch(c.type, {1.0f, 0.0f});
        harness.run(1);
        shot->erase(c.context);
        EXPECT_EQ(count("sfx_shuriken_hit.ogg") - hits, c.hitSounds);
        EXPECT_EQ(explosions() - booms, c.explosionSounds);
    }
    CharacterShot* fireball = launch(FIREBALL, {0.0f, 0.0f});
    EXPECT_FALSE(fireball->drainHP(5, false, 30).hit);
    EXPECT_FALSE(fireball->isErased);
    CharacterShot* shuriken = launch(SHURIKEN, {0.0f, 0.0f});
    shuriken->setAreCollisionsEnabled(true);
    shuriken->drainHP(1, false, 15);
    EXPECT_TRUE(shuriken->isErased);
    EXPECT_EQ(count("sfx_shuriken_hit.ogg"), 2u) << "a drained shuriken goes as self-destroyed, with its sound";
}

// The struck-back magic ball flies along its direction, made a unit vector, at its own speed kept
// within 30 m/s, stores no velocity, and hums until it leaves the run.
TEST_F(CharacterShotTest, TheMagicBallFliesByItsOwnSpeed) {
    auto* ball = dynamic_cast<CharacterShotMagic*>(launch(MAGIC, {0.0f, 0.0f}));
    ASSERT_NE(ball, nullptr);
    auto hums = [] {
        size_t n = 0;
        for (const AudioManager::SFXID& sound : AudioManager::getInstance()->getPlayingSFX())
            n += sound.name == MagicBall::SOUND && sound.looped ? 1 : 0;
        return n;
    };
    EXPECT_EQ(hums(), 1u);
    const struct {
        float speed;
        engine::Vec2 direction;
        float expected;
    } cases[] = {{10.0f, {3.0f, 4.0f}, 10.0f}, {80.0f, {-1.0f, 0.0f}, 30.0f}};
    for (const auto& c : cases) {
        ball->setSpeed(c.speed * getPTMRatio());
        ball->setDirection(c.direction);
        const engine::Vec2 from = ball->getPosition();
        harness.run(1);
        const engine::Vec2 moved = inMetres(ball->getPosition() - from) * 60.0f;
        EXPECT_NEAR(moved.length(), c.expected, 1e-2);
        EXPECT_NEAR(ball->direction.length(), 1.0f, 1e-5);
        EXPECT_EQ(ball->getLinearVelocity(), engine::Vec2::ZERO);
    }
    ball->erase(ActionEntity::LEFT_ALIVE_WINDOW);
    EXPECT_EQ(hums(), 0u);
}

}  // namespace
}  // namespace morvane
