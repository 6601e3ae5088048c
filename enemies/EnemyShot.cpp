#include "enemies/EnemyShot.h"

#include "app/ScreenMetrics.h"
#include "enemies/Motion.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"

namespace morvane {
namespace {

constexpr float SPIN_SPEED = 135.0f;
constexpr float SPIN_SPREAD = 20.0f;
constexpr float PULSE_LOW = 0.9f;
constexpr float PULSE_HIGH = 1.1f;
constexpr float PULSE_TIME = 0.3f;

}  // namespace

bool EnemyShot::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!ActionEntity::initWithInfo(centre, radius, material)) return false;
    damage = 1;
    linearVelocity = engine::Vec2::ZERO;
    setIsInvulnerable(true);
    return true;
}

engine::Vec2 EnemyShot::getMinVelocity() const { return speedLimit * -getPTMRatio(); }

engine::Vec2 EnemyShot::getMaxVelocity() const { return speedLimit * getPTMRatio(); }

void EnemyShot::entityRunOutOfHP(bool) { erase(OWN_RULE); }

void EnemyShot::update(float dt) { moveStraight(dt, engine::Vec2::ZERO); }

void EnemyShot::moveStraight(float dt, const engine::Vec2& acceleration) {
    const engine::Vec2 velocity = clampVelocity(linearVelocity + acceleration * dt, getMinVelocity(), getMaxVelocity());
    setPosition(getPosition() + velocity * dt);
    setLinearVelocity(velocity);
}

engine::Sprite* EnemyShot::addBombSprite(const std::string& frame, const std::string& animation) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    if (engine::Animation* loop = engine::AnimationCache::getInstance()->getAnimation(animation))
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(loop)));
    const float spread = static_cast<float>(engine::random::rand48().nextUnit()) * 2.0f - 1.0f;
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, SPIN_SPEED + SPIN_SPREAD * spread)));
    sprite->setScale(PULSE_LOW);
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(PULSE_TIME, PULSE_HIGH), engine::ScaleTo::create(PULSE_TIME, PULSE_LOW))));
    addChild(sprite);
    return sprite;
}

}  // namespace morvane
