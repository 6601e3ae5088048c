/*
 * Moves the kite enemies and gives their subclasses a cooldown and an attack clip to build on.
 * Each update moves the kite first and calls attack() last, so an attack sees the new position,
 * and a dead kite no longer attacks.
 */
#include "enemies/EnemyKite.h"

#include "characters/SpineSkeleton.h"
#include "enemies/Motion.h"
#include "run/GameLayer.h"

namespace morvane {
namespace {

constexpr float LOWEST_LANE = 0.2f;
constexpr float LANE_STEP = 0.12f;
constexpr float DRIFT_SHARE = 0.1f;
constexpr float DEAD_LEAST_SHARE = 0.5f;
constexpr float COOLDOWN = 2.0f;
constexpr float COOLED = 1.1920929e-7f;

}  // namespace

bool EnemyKite::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    const KiteKind& kite = kind();
    SpineSkeleton* body = addSkeleton("spine_enemies", kite.skin, kite.idle);
    skeleton = body;
    linearVelocity = engine::Vec2::ZERO;
    mainCurrencyReward = kite.coins;
    speedMultiplier = 1.0f;
    attackCooldown = 0.0f;
    return true;
}

// Lane 0 lies at 20 % of the spawn window's height and each lane adds 12 %, so lane 4 is at 68 %.
float EnemyKite::getSpawnPositionY(int lane, float) {
    const engine::Rect window = GameLayer::SpawnWindow();
    return window.origin.y + (LOWEST_LANE + LANE_STEP * static_cast<float>(lane)) * window.size.height;
}

void EnemyKite::update(float dt) {
    engine::Vec2 velocity = linearVelocity;
    if (isOutOfHP) {
        const engine::Vec2 g = gravity();
        velocity += engine::Vec2(getDeathMinVelocity().x + g.x, g.y) * dt;
        // The lower limit for x is half the death maximum, so the blown-away kite moves at that
        // speed or faster from the first step.
        const engine::Vec2 low{DEAD_LEAST_SHARE * getDeathMaxVelocity().x, DEAD_LEAST_SHARE * getDeathMinVelocity().y};
        velocity = clampVelocity(velocity, low, getDeathMaxVelocity());
    } else {
        // A fixed push every step, however long the step.
        velocity.x += DRIFT_SHARE * getMaxVelocity().x;
        velocity = clampVelocity(velocity, getMinVelocity(), getMaxVelocity());
    }
    engine::Vec2 position = getPosition() + velocity * dt;
    position.y = groundAt(position.x).clampfToLimits(position.y);
    setPosition(position);
    setLinearVelocity(velocity);
    if (!isOutOfHP) attack(dt);
}

// The cooldown starts at 0, so the first call returns true. After that, calls with a step of 0.5 s
// return true on every fourth one. It advances only when called, so a subclass that skips calls
// stretches the wait.
bool EnemyKite::cooledDown(float dt) {
    if (attackCooldown > COOLED) attackCooldown = std::max(attackCooldown - dt, 0.0f);
    if (attackCooldown > COOLED) return false;
    attackCooldown = COOLDOWN;
    return true;
}

void EnemyKite::playAttack() {
    engine::WeakRef<EnemyKite> self(this);
    playOnce(skeleton.get(), kind().attack, [self] {
        if (EnemyKite* kite = self.get()) loop(kite->skeleton.get(), kite->kind().idle);
    });
}

void EnemyKite::hpDrained(int) {
    stopAllActions();
    blink(skeleton.get());
}

void EnemyKite::entityRunOutOfHP(bool critical) {
    playDeath(skeleton.get(), critical, kind().death, 1.0f, false, true);
}

}  // namespace morvane
