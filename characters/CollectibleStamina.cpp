/*
 * Steers an orb towards the hero every frame and refills slash stamina when it is caught. The
 * visible part is a particle node on the front effects layer, made in onEnter and held weakly.
 * Since it is not a child of the orb, update has to carry it along after each move.
 */
#include "characters/CollectibleStamina.h"

#include "app/ScreenMetrics.h"
#include "enemies/EnemyEffects.h"
#include "enemies/HeroLink.h"
#include "engine/render/ParticleSystem.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

constexpr float HOMING_SPEED = 20.0f;
constexpr float FLASH_SCALE = 4.0f;
const engine::Color3B FLASH_COLOR{96, 218, 30};

}  // namespace

CollectibleStamina* CollectibleStamina::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<CollectibleStamina>(&CollectibleStamina::initWithInfo, centre, radius,
                                                              material);
}

float CollectibleStamina::getSpawnPositionY(int lane, float fraction) {
    return laneHeight(static_cast<float>(lane) + fraction);
}

void CollectibleStamina::onEnter() {
    Collectible::onEnter();
    const ActionLayer* layer = getActionLayer();
    // Entering again while the particles still exist must not make a second set.
    if (particles || !layer) return;
    if (engine::Node* glow = EnemyEffects::particlesAt("particles_collectible_stamina.plist", getRefPoint())) {
        layer->getFrontFXLayer()->addNonUpdatableChild(glow);
        particles = glow;
    }
}

void CollectibleStamina::update(float dt) {
    if (isOutOfHP) return;
    if (const ActionEntity* target = hero()) {
        // Normalizing keeps the speed the same at any distance: a frame of 0.05 s moves the orb 1
        // m, converted by the PTM ratio. The direction is taken anew each frame, so the orb
        // follows a moving hero.
        const engine::Vec2 towards = (target->getRefPoint() - getRefPoint()).getNormalized();
        setPosition(getPosition() + towards * (HOMING_SPEED * getPTMRatio() * dt));
    }
    watchAliveWindow();
    if (engine::Node* glow = particles.get()) glow->setPosition(getRefPoint());
}

void CollectibleStamina::entityRunOutOfHP(bool critical) {
    // Stops new particles while those already out live to their end, so the trail does not vanish
    // at once.
    if (auto* glow = dynamic_cast<engine::ParticleSystem*>(particles.get())) glow->stopSystem();
    HeroLink::refillSlashStamina(hero());
    Collectible::entityRunOutOfHP(critical);
}

void CollectibleStamina::eraseFX(EraseContext context) {
    if (context == OWN_RULE)
        showFlash({FLASH_COLOR, FLASH_SCALE, engine::BlendFunc::ALPHA_PREMULTIPLIED,
                   "particles_collectible_stamina_explosion.plist"});
}

}  // namespace morvane
