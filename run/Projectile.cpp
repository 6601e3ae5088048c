/*
 * Gives a projectile its starting damage, moves it under a speed limit and builds the looping
 * sprite of a bomb.
 */
#include "run/Projectile.h"

#include "app/ScreenMetrics.h"
#include "enemies/Motion.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"

namespace morvane {
namespace {

// Degrees per second, give or take the spread.
constexpr float SPIN = 135.0f;
constexpr float SPIN_SPREAD = 20.0f;
constexpr float PULSE_LOW = 0.9f;
constexpr float PULSE_HIGH = 1.1f;
constexpr float PULSE_SECONDS = 0.3f;

}  // namespace

bool Projectile::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!ActionEntity::initWithInfo(centre, radius, material)) return false;
    // Overwrites any damage set earlier, so a different value has to be assigned after this call.
    damage = 1;
    return true;
}

// The exact negative of getMaxVelocity(), so the limit is the same in both directions: a limit of
// 4 at a ratio of 32 allows -128 to 128.
engine::Vec2 Projectile::getMinVelocity() const { return speedLimit * -getPTMRatio(); }

engine::Vec2 Projectile::getMaxVelocity() const { return speedLimit * getPTMRatio(); }

// Returns the clamped velocity so the caller can carry on with the speed really applied, not the
// one requested.
engine::Vec2 Projectile::moveWithin(const engine::Vec2& velocity, float dt) {
    const engine::Vec2 kept = clampVelocity(velocity, getMinVelocity(), getMaxVelocity());
    setPosition(getPosition() + kept * dt);
    return kept;
}

engine::Sprite* Projectile::addSpinningBomb(const std::string& frame, const std::string& animation, float spread) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    // A missing animation only costs the frame loop; the sprite still spins and pulses.
    if (engine::Animation* loop = engine::AnimationCache::getInstance()->getAnimation(animation))
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(loop)));
    // The turn lasts one second, so the angle is the speed: a spread of 1 gives 155 degrees per
    // second, -1 gives 115.
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, SPIN + SPIN_SPREAD * spread)));
    // Starting at the low scale lets the first growth cover the full range, and each 0.6 second
    // cycle ends where the next begins.
    sprite->setScale(PULSE_LOW);
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(PULSE_SECONDS, PULSE_HIGH), engine::ScaleTo::create(PULSE_SECONDS, PULSE_LOW))));
    addChild(sprite);
    return sprite;
}

}  // namespace morvane
