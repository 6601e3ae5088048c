/*
 * Builds a charged ball from layered glows and keeps its look and its collision size in step
 * through one scale. The glows are children, so they move with the ball, and weak references let a
 * scale change reach them. The same scale sizes the burst at the end, which is a separate sprite
 * in the front effects layer because the ball itself is going.
 */
#include "enemies/EnemyShotEnergyBall.h"

#include <array>

#include "app/ScreenMetrics.h"
#include "enemies/EnemyEffects.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

// One layer of the ball: how it blends and the fixed angle it starts from.
struct Glow {
    bool additive;
    float rotation;
};
// A plain base comes first, with two translucent additive copies above it. The different angles
// keep the copies from covering each other exactly.
const std::array<Glow, 3> GLOWS = {{{false, 0.0f}, {true, 98.0f}, {true, 243.0f}}};
constexpr uint8_t GLOW_OPACITY = 150;
constexpr float BURST_SCALE = 2.0f;
const char* const LOOP = "animation_enemies_wizard_ball";
const char* const BURST_ANIMATION = "animation_enemies_wizard_ball_explosion";

}  // namespace

EnemyShotEnergyBall* EnemyShotEnergyBall::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyShotEnergyBall>(&EnemyShotEnergyBall::initWithInfo, centre, radius,
                                                               material);
}

bool EnemyShotEnergyBall::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyShot::initWithInfo(centre, radius, material)) return false;
    scrollsWithWorld = false;
    ballScale = 1.0f;
    engine::Animation* loop = engine::AnimationCache::getInstance()->getAnimation(LOOP);
    for (const Glow& glow : GLOWS) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("efx_wizard_ball.png");
        // A missing frame skips that glow only; the ball still works with fewer or none. A missing
        // animation leaves the glows as still frames.
        if (!sprite) continue;
        if (glow.additive) {
            sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
            sprite->setOpacity(GLOW_OPACITY);
        }
        sprite->setRotation(glow.rotation);
        if (loop) sprite->runAction(engine::RepeatForever::create(engine::Animate::create(loop)));
        addChild(sprite);
        sprites.emplace_back(sprite);
    }
    return true;
}

void EnemyShotEnergyBall::setBallScale(float scale) {
    ballScale = scale;
    // Starts from the base radius each time, so calls don't build on each other: scale 2 and then
    // 3 gives three times the base, not six. The base is divided by the units per metre first: 64
    // at 32 per metre and scale 1.5 passes 3.
    setCollisionRadius(baseCollisionRadius / getPTMRatio() * scale);
    for (const auto& glow : sprites) {
        if (engine::Sprite* sprite = glow.get()) sprite->setScale(scale);
    }
}

void EnemyShotEnergyBall::eraseFX(EraseContext context) {
    if (context != REMOVED && context != HIT_TARGET) return;
    EnemyEffects::playExplosionSound();
    const ActionLayer* layer = getActionLayer();
    engine::Sprite* burst =
        layer ? engine::Sprite::createWithSpriteFrameName("efx_wizard_ball_explosion.png") : nullptr;
    if (!burst) return;
    // A ball charged to 1.5 bursts at scale 3.
    burst->setScale(BURST_SCALE * ballScale);
    burst->setPosition(getPosition());
    layer->getFrontFXLayer()->addNonUpdatableChild(burst);
    const float duration = EnemyEffects::playAndRemove(burst, BURST_ANIMATION);
    // The burst drifts on with the ball's last velocity for as long as its animation runs: 100
    // units per second over 0.5 s carries it 50 units.
    burst->runAction(engine::MoveBy::create(duration, linearVelocity * duration));
}

}  // namespace morvane
