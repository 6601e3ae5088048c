/*
 * Runs the cannon bomb through its two states, plain and hittable. The look, the invulnerability
 * and the flag change together, and the flag decides what running out of HP means. The dust trail
 * lives in the back effects layer rather than under the bomb, so the bomb moves it each step and
 * stops it when erased.
 */
#include "enemies/EnemyShotBomb.h"

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "enemies/EnemyEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

constexpr float SPEED_X = 100.0f;
constexpr float SPEED_Y = 90.0f;
constexpr float BURST_SCALE = 1.0f;
const char* const TRAIL = "particles_bomb_dust.plist";
const char* const FTUE_STEP = "Level_Boss_Mechanic";
const char* const REBOUND_SOUND = "sfx_cannon_rebound.ogg";

}  // namespace

EnemyShotBomb* EnemyShotBomb::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyShotBomb>(&EnemyShotBomb::initWithInfo, centre, radius, material);
}

bool EnemyShotBomb::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyShot::initWithInfo(centre, radius, material)) return false;
    speedLimit = {SPEED_X, SPEED_Y};
    sprite = addBombSprite("bomb.png", "animation_bomb");
    hittable = false;
    return true;
}

// The old sprite has to go before the reference is overwritten; otherwise it would stay as a child
// and be drawn along with the red one.
void EnemyShotBomb::becomeHittable() {
    if (engine::Sprite* old = sprite.get()) old->removeFromParentAndCleanup(true);
    sprite = addBombSprite("red_bomb.png", "animation_red_bomb");
    hittable = true;
    setIsInvulnerable(false);
}

void EnemyShotBomb::update(float dt) {
    // The flag is set before the attempt, so a missing layer or particle file means no trail
    // rather than a new try every step.
    if (!particlesCreated) {
        particlesCreated = true;
        const ActionLayer* layer = getActionLayer();
        engine::Node* dust = EnemyEffects::particlesAt(TRAIL, getRefPoint());
        if (layer && dust) {
            layer->getBackFXLayer()->addChild(dust);
            trailParticles = dust;
        }
    }
    EnemyShot::update(dt);
    // Follows after the move, so the dust sits at the bomb's new place.
    if (engine::Node* dust = trailParticles.get()) dust->setPosition(getRefPoint());
}

void EnemyShotBomb::eraseFX(EraseContext context) {
    // Other contexts end without an explosion; the rebound below relies on this by erasing with
    // OWN_RULE.
    if (context == REMOVED || context == HIT_TARGET) EnemyEffects::explode(*this, getRefPoint(), BURST_SCALE);
    // Stops new dust only; particles already in the air live out their time.
    if (auto* dust = dynamic_cast<engine::ParticleSystem*>(trailParticles.get())) dust->stopSystem();
    trailParticles.reset();
}

void EnemyShotBomb::entityRunOutOfHP(bool) {
    if (!hittable) {
        erase(OWN_RULE);
        return;
    }
    AnalyticsManager::getInstance()->sendFtueEvent(FTUE_STEP);
    ActionEntityLayer* layer = getEntityLayer();
    // The hero's bomb starts where this one is and flies straight right. At 32 units per metre its
    // speed is 100 x 32 = 3200. If none can be made, this bomb still goes.
    if (ActionEntity* back = layer ? createWithType(HERO_BOMB) : nullptr) {
        back->setLinearVelocity({SPEED_X * getPTMRatio(), 0.0f});
        layer->addEntity(back, 0, INVALID_TAG);
        back->setPosition(getPosition());
    }
    AudioManager::getInstance()->playSFX(REBOUND_SOUND);
    // Returned, not burst: no explosion.
    erase(OWN_RULE);
}

}  // namespace morvane
