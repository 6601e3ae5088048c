/*
 * Moves a heavy walker each frame and starts its single attack once the hero is within reach.
 * Until the slash event arrives, a hit during the attack animation slows that animation and stops
 * the scrolling for a moment; the slash, or a timer, ends the slowdown.
 */
#include "enemies/EnemyBig.h"

#include "characters/SpineSkeleton.h"

namespace morvane {
namespace {

const WalkerKind BIG = {15,
                        25,
                        10,
                        0.1f,
                        2.0f,
                        "spine_enemies_big",
                        14.0f,
                        "BIG SLASH",
                        30.0f,
                        0.8f,
                        true,
                        false,
                        {"GIANT ARMOURED", "SKULL2", "MUMMY", "NEKO CHAN"}};
const char* const RUN = "NINJA RUN";
const char* const ATTACK = "ATTACK";
constexpr float SLOW_SCALE = 0.2f;
constexpr float SLOW_TIME = 0.4f;

}  // namespace

const std::string EnemyBig::SCHEDULE_HIT_KEY = "SCHEDULE_HIT_KEY";

EnemyBig* EnemyBig::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyBig>(&EnemyBig::initWithInfo, centre, radius, material);
}

bool EnemyBig::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyWalker::initWithInfo(centre, radius, material)) return false;
    if (skeleton) skeleton->setTimeScale(1.0f);
    hasSlashed = false;
    return true;
}

const WalkerKind& EnemyBig::kind() const { return BIG; }

void EnemyBig::update(float dt) {
    // Velocity is advanced first and the position then uses the new value; landOnGround() may
    // correct both before they are stored.
    engine::Vec2 velocity = linearVelocity + gravity() * dt;
    engine::Vec2 position = getPosition();
    velocity = isOutOfHP ? engine::Vec2(deadVelocityX(velocity.x, dt), velocity.y) : walkVelocity(velocity, dt);
    position += velocity * dt;
    landOnGround(position, velocity);
    setPosition(position);
    setLinearVelocity(velocity);
    if (isOutOfHP || attackDone || !withinReach(position)) return;
    if (!spendAttack(position)) return;
    // Stops it for this frame only: the next update() runs walkVelocity() again while the attack
    // animation plays.
    setLinearVelocity(engine::Vec2::ZERO);
    engine::WeakRef<EnemyBig> self(this);
    playOnce(skeleton.get(), ATTACK, [self] {
        if (EnemyBig* big = self.get()) loop(big->skeleton.get(), RUN);
    });
}

void EnemyBig::onSkeletonEvent(const std::string& name) {
    addCommonEventFX(name, 0.0f);
    if (name != kind().attackEvent) return;
    hasSlashed = true;
    // The slowdown ends before the attack area opens, so the rest of the slash runs at full speed.
    endSlowDown();
    openAttackArea();
}

void EnemyBig::endSlowDown() {
    scrollsWithWorld = true;
    if (skeleton) skeleton->setTimeScale(1.0f);
    unschedule(SCHEDULE_HIT_KEY);
}

void EnemyBig::hpDrained(int) {
    stopAllActions();
    // Dropping the pending timer first makes a further hit restart the slowdown rather than end it
    // early.
    unschedule(SCHEDULE_HIT_KEY);
    SpineSkeleton* body = skeleton.get();
    blink(body);
    // Only the wind-up can be slowed: after the first slash hasSlashed stays true.
    if (hasSlashed || !body || isOutOfHP || body->getCurrentAnimation(0) != ATTACK) return;
    scrollsWithWorld = false;
    // At a scale of 0.2 for 0.4 s the animation advances 0.08 s.
    body->setTimeScale(SLOW_SCALE);
    engine::WeakRef<EnemyBig> self(this);
    scheduleOnce(
        [self](float) {
            if (EnemyBig* big = self.get()) {
                big->scrollsWithWorld = true;
                if (big->skeleton) big->skeleton->setTimeScale(1.0f);
            }
        },
        SLOW_TIME, SCHEDULE_HIT_KEY);
}

void EnemyBig::entityRunOutOfHP(bool critical) {
    unschedule(SCHEDULE_HIT_KEY);
    // Full speed is restored before the base class handles the death.
    if (skeleton) skeleton->setTimeScale(1.0f);
    EnemyWalker::entityRunOutOfHP(critical);
}

}  // namespace morvane
