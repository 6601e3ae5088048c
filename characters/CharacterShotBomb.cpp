/*
 * Flies a bomb to the right under a trail of dust and blows it up at the end. Init sets the speed
 * bounds and the look, the first update adds the dust, and later updates move the bomb and drag
 * the dust after it. The dust belongs to the back effects layer, not to the bomb, which keeps only
 * a weak reference, so eraseFX has to wind it down separately.
 */
#include "characters/CharacterShotBomb.h"

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "run/FXLayer.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

// Metres per second.
constexpr float SPEED_X = 100.0f;
constexpr float SPEED_Y = 30.0f;
constexpr int DUST_FACTOR = 3;
constexpr const char* EXPLOSION_FRAME = "bomb_red_dust.png";
constexpr const char* EXPLOSION_ANIMATION = "animation_bomb_red_dust";

}  // namespace

CharacterShotBomb* CharacterShotBomb::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<CharacterShotBomb>(&CharacterShotBomb::initWithInfo, centre, radius,
                                                             material);
}

bool CharacterShotBomb::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!CharacterShot::initWithInfo(centre, radius, material)) return false;
    trailParticlesCreated = false;
    speedLimit = engine::Vec2(SPEED_X, SPEED_Y);
    // The look is optional: without the frame the bomb still flies and hits, only unseen.
    if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(FRAME)) return true;
    // Maps the random unit value to a signed spread: 0.75 gives 0.5 and 0.25 gives -0.5.
    const float spread = static_cast<float>(engine::random::rand48().nextUnit() * 2.0 - 1.0);
    if (engine::Sprite* bomb = addSpinningBomb(FRAME, ANIMATION, spread)) bomb->setPosition(centre);
    return true;
}

void CharacterShotBomb::update(float dt) {
    // The dust waits for the first update because no layer holds the bomb yet while it is being
    // initialised.
    if (!trailParticlesCreated) addDust();
    // Adds the full maximum on every step and leaves the excess to the clamp in moveStraight. With
    // a maximum of 100, a stored 0 becomes 100, and the next step's 200 is cut back to 100.
    linearVelocity.x += getMaxVelocity().x;
    moveStraight(dt);
    if (engine::ParticleSystem* dust = trailParticles.get()) dust->setPosition(getRefPoint());
}

void CharacterShotBomb::addDust() {
    // Set before the checks, so a missing layer or particle file costs one attempt and not one per
    // frame.
    trailParticlesCreated = true;
    FXLayer* layer = backEffects();
    engine::ParticleSystem* dust = layer ? ParticlesCache::getInstance()->getParticlesWithName(DUST) : nullptr;
    if (!dust) return;
    dust->setTotalParticles(DUST_FACTOR * dust->getTotalParticles());
    dust->setPosition(getRefPoint());
    layer->addChild(dust);
    trailParticles = dust;
}

// Only REMOVED and HIT_TARGET explode; any other context, such as SELF_DESTROYED, just ends the
// dust.
void CharacterShotBomb::eraseFX(EraseContext context) {
    if (context == REMOVED || context == HIT_TARGET) {
        addOneShotEffect(frontEffects(), EXPLOSION_FRAME, EXPLOSION_ANIMATION, 1.0f, getRefPoint(), false);
        AudioManager::getInstance()->playSFXRandom(
            {"sfx_explosion_01.ogg", "sfx_explosion_02.ogg", "sfx_explosion_03.ogg", "sfx_explosion_04.ogg"});
    }
    if (engine::ParticleSystem* dust = trailParticles.get()) {
        // Emission stops but the particles already in the air live out their time, after which the
        // system removes itself from the layer.
        dust->stopSystem();
        dust->setAutoRemoveOnFinish(true);
    }
    trailParticles.reset();
}

}  // namespace morvane
