/*
 * Sends out an animated wave with an optional particle trail. The wave is a child and moves with
 * the shot; the trail sits in the back effects layer, follows by hand after each move and outlives
 * the shot briefly while its last particles fade. The trail and the closing burst share their
 * looks with the magic ball.
 */
#include "enemies/EnemyShotSlash.h"

#include "app/GraphicsManager.h"
#include "characters/MagicBall.h"
#include "engine/actions/ActionComposite.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

// Metres per second each way.
constexpr float SLASH_SPEED = 40.0f;
// Of the sprite's content width, to the right.
constexpr float SHIFT = 0.25f;

}  // namespace

EnemyShotSlash* EnemyShotSlash::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyShotSlash>(&EnemyShotSlash::initWithInfo, centre, radius, material);
}

bool EnemyShotSlash::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyShot::initWithInfo(centre, radius, material)) return false;
    scrollsWithWorld = false;
    // Both axes have the same limit, so a diagonal flight can be faster than a level one.
    speedLimit = {SLASH_SPEED, SLASH_SPEED};
    trailParticlesCreated = false;
    if (engine::Sprite* wave = engine::Sprite::createWithSpriteFrameName(FRAME)) {
        // Moves the picture ahead of the given centre without touching the collision shape: a wave
        // 80 wide sits 20 to the right.
        wave->setPosition(centre + engine::Vec2(SHIFT * wave->getContentSize().width, 0.0f));
        if (engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(ANIMATION))
            wave->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
        addChild(wave);
    }
    return true;
}

void EnemyShotSlash::update(float dt) {
    // Tried once, on the first update. At any performance level but HIGH no trail is made, and
    // raising the level later does not bring one to a slash already flying.
    if (!trailParticlesCreated) {
        trailParticlesCreated = true;
        const ActionLayer* layer = getActionLayer();
        const bool high = GraphicsManager::getInstance()->getPerformance() == GraphicsManager::HIGH;
        engine::ParticleSystem* trail =
            layer && high ? ParticlesCache::getInstance()->getParticlesWithName(MagicBall::TRAIL) : nullptr;
        if (trail) {
            layer->getBackFXLayer()->addChild(trail);
            trailParticles = trail;
        }
    }
    EnemyShot::update(dt);
    if (engine::ParticleSystem* trail = trailParticles.get()) trail->setPosition(getRefPoint());
}

void EnemyShotSlash::eraseFX(EraseContext context) {
    // A slash that merely leaves the window ends without a burst.
    if (context != LEFT_ALIVE_WINDOW) MagicBall::burstAt(*this, 180.0f, false);
    if (engine::ParticleSystem* trail = trailParticles.get()) {
        // Emission stops first, and the system then removes itself once its last particle is gone.
        // Without the second call the empty node could linger in the layer.
        trail->stopSystem();
        trail->setAutoRemoveOnFinish(true);
    }
    trailParticles.reset();
}

}  // namespace morvane
