/*
 * Shared behaviour of the flying enemies: set-up with a contact damage area, the reel after a hit,
 * and movement helpers for subclasses. A hit raises isHit and invulnerability together, and the
 * end of the reel clip clears both before recovered() is called.
 */
#include "enemies/EnemyFlyer.h"

#include "characters/SpineSkeleton.h"
#include "run/DamageArea.h"
#include "run/GameState.h"

namespace morvane {
namespace {

const char* const FLIGHT = "KARASU FLIGHT";
const char* const DEATH = "KARASU DEATH";
constexpr int BODY_HITS = 100;
constexpr float HIT_PUSH = 0.8f;

}  // namespace

bool EnemyFlyer::initFlyer(const engine::Vec2& centre, float radius, Material material, const std::string& skin,
                           float areaRadius) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    SpineSkeleton* body = addSkeleton("spine_enemies", skin, FLIGHT);
    skeleton = body;
    linearVelocity = engine::Vec2::ZERO;
    isHit = false;
    if (auto* area = dynamic_cast<DamageArea*>(addDamageArea(getRefPoint(), BODY_HITS))) {
        // The area tracks the bird with no offset, so its place never has to be updated here.
        area->setTarget(this, engine::Vec2::ZERO);
        area->setCollisionRadius(areaRadius);
        holdAttackEntity(area);
    }
    return true;
}

// Sideways speed is held between 0 and the death maximum, so braking cannot turn the bird round:
// at 0.5 with a pull of -10, a 0.1 s step gives 0, not -0.5. Falling speed has no limit.
engine::Vec2 EnemyFlyer::deadVelocity(engine::Vec2 velocity, float dt) const {
    const engine::Vec2 g = gravity();
    const float top = getDeathMaxVelocity().x;
    velocity.x = engine::clampf(velocity.x + (getDeathMinVelocity().x + g.x) * dt, 0.0f, top);
    velocity.y += g.y * dt;
    return velocity;
}

void EnemyFlyer::glide(engine::Vec2 velocity, float dt) {
    engine::Vec2 position = getPosition() + velocity * dt;
    position.y = groundAt(position.x).clampfToLimits(position.y);
    setPosition(position);
    setLinearVelocity(velocity);
}

// When reels() is false the bird only blinks: it stays vulnerable and keeps its velocity.
void EnemyFlyer::hpDrained(int) {
    stopAllActions();
    SpineSkeleton* body = skeleton.get();
    blink(body);
    if (!reels()) return;
    isHit = true;
    setIsInvulnerable(true);
    setLinearVelocity({HIT_PUSH * getDeathMaxVelocity().x, linearVelocity.y});
    engine::WeakRef<EnemyFlyer> self(this);
    playOnce(body, DEATH, [self] {
        EnemyFlyer* bird = self.get();
        if (!bird) return;
        bird->setIsInvulnerable(false);
        bird->isHit = false;
        loop(bird->skeleton.get(), FLIGHT);
        bird->recovered();
    });
}

void EnemyFlyer::entityRunOutOfHP(bool critical) { playDeath(skeleton.get(), critical, DEATH, 1.0f, false, true); }

}  // namespace morvane
