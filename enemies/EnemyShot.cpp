/*
 * Supplies the shared start and movement of enemy projectiles. A shot begins with zero velocity,
 * so a shooter must set one after creating it; each update then moves it and stores the velocity
 * that the move returns.
 */
#include "enemies/EnemyShot.h"

#include "engine/base/Random.h"
#include "engine/render/SpriteFrameCache.h"

namespace morvane {

bool EnemyShot::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Projectile::initWithInfo(centre, radius, material)) return false;
    linearVelocity = engine::Vec2::ZERO;
    setIsInvulnerable(true);
    return true;
}

void EnemyShot::entityRunOutOfHP(bool) { erase(OWN_RULE); }

void EnemyShot::update(float dt) { moveStraight(dt, engine::Vec2::ZERO); }

void EnemyShot::moveStraight(float dt, const engine::Vec2& acceleration) {
    setLinearVelocity(moveWithin(linearVelocity + acceleration * dt, dt));
}

engine::Sprite* EnemyShot::addBombSprite(const std::string& frame, const std::string& animation) {
    if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) return nullptr;
    // Maps a unit draw to the range -1 to 1: 0.75 becomes 0.5. A missing frame returns earlier and
    // uses up no draw.
    const float spread = static_cast<float>(engine::random::rand48().nextUnit()) * 2.0f - 1.0f;
    return addSpinningBomb(frame, animation, spread);
}

}  // namespace morvane
