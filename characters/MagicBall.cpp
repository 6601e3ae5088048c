/*
 * Shared behaviour of the magic balls, worked on an entity that is passed in. `buildBall` resets
 * the flight state and attaches skeleton and hum, `stepBall` then moves the entity and its trail
 * each step, and `burstAt` and `stopTrail` serve its end. The trail and burst are children of the
 * layer's effect layers, not of the ball.
 */
#include "characters/MagicBall.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "run/ActionEntity.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "ui/ParticlesCache.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

constexpr float SHAKE_SECONDS = 0.5f;
// Of the screen height.
constexpr float SHAKE_HEIGHT = 0.02f;
constexpr int SHAKE_STEPS = 10;
constexpr float MIX_SECONDS = 0.1f;

}  // namespace

float MagicBall::getMaxSpeed() { return MAX_SPEED * getPTMRatio(); }

void MagicBall::buildBall(ActionEntity& ball) {
    speed = 0.0f;
    direction = {1.0f, 0.0f};
    trailParticlesCreated = false;
    if (SpineSkeleton* body = SpineSkeleton::createWithName(SKELETON)) {
        body->runAnimation(0, ANIMATION, true, SpineSkeleton::MixingOptions(false, true, MIX_SECONDS, nullptr));
        ball.addChild(body);
        skeleton = body;
    }
    const int hum = AudioManager::getInstance()->playSFX(SOUND, true);
    // The callback captures only the sound's handle, so it doesn't depend on this object.
    ball.setOnExitCallback([hum] { AudioManager::getInstance()->stopLoopedSFX(hum); });
}

void MagicBall::stepBall(ActionEntity& ball, float dt) {
    if (!trailParticlesCreated) {
        // Set before the lookup, so a missing layer or effect is not tried again on later steps.
        trailParticlesCreated = true;
        const ActionLayer* layer = ball.getActionLayer();
        if (engine::ParticleSystem* trail =
                layer ? ParticlesCache::getInstance()->getParticlesWithName(TRAIL) : nullptr) {
            trail->setPosition(ball.getRefPoint());
            layer->getBackFXLayer()->addChild(trail);
            trailParticles = trail;
        }
    }
    // Both values are corrected before the move. A direction of (3, 4) becomes (0.6, 0.8), so a
    // speed of 100 over 0.1 s moves the ball by (6, 8). A negative speed leaves it standing.
    speed = std::clamp(speed, 0.0f, getMaxSpeed());
    direction = direction.getNormalized();
    ball.setPosition(ball.getPosition() + direction * (speed * dt));
    if (engine::ParticleSystem* trail = trailParticles.get()) trail->setPosition(ball.getRefPoint());
}

void MagicBall::burstAt(ActionEntity& ball, float degrees, bool shake) {
    ActionLayer* layer = ball.getActionLayer();
    if (!layer) return;
    if (engine::ParticleSystem* burst = ParticlesCache::getInstance()->getParticlesWithName(BURST)) {
        burst->setPosition(ball.getPosition());
        burst->setRotation(degrees);
        layer->getFrontFXLayer()->addNonUpdatableChild(burst);
    }
    const float height = engine::Director::getInstance()->getWinSize().height;
    // The shake runs on the layer's parent and only vertically: a screen height of 1000 gives a
    // strength of 20. Without a parent it is skipped.
    if (engine::Node* world = shake ? layer->getParent() : nullptr)
        world->runAction(Shake::create(SHAKE_SECONDS, engine::Vec2(0.0f, SHAKE_HEIGHT * height), SHAKE_STEPS));
}

// Ends the emission but lets the particles already out finish before the system removes itself.
// Dropping the reference stops `stepBall` from moving it, and the created flag stays set, so no
// second trail starts.
void MagicBall::stopTrail() {
    if (engine::ParticleSystem* trail = trailParticles.get()) {
        trail->stopSystem();
        trail->setAutoRemoveOnFinish(true);
    }
    trailParticles.reset();
}

}  // namespace morvane
