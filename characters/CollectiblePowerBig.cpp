/*
 * Shows a bobbing soup before an enlarged halo and passes the big power to the hero when
 * collected. Init builds the picture and marks the collectible as a power-up. entityRunOutOfHP
 * sets the power through HeroLink, then leaves the rest to Collectible. The closing flash is tied
 * to the hero, not to the soup.
 */
#include "characters/CollectiblePowerBig.h"

#include "app/Utilities.h"
#include "characters/SpineSkeleton.h"
#include "enemies/HeroLink.h"
#include "run/GameLayer.h"
#include "ui/RisingHalo.h"

namespace morvane {
namespace {

constexpr float HALO_SCALE = 1.3f;
constexpr float BOB_PERIOD = 1.0f;
constexpr float FLASH_SCALE = 4.0f;
const engine::Color3B FLASH_COLOR{0, 186, 94};
constexpr int BIG = 1;

}  // namespace

CollectiblePowerBig* CollectiblePowerBig::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<CollectiblePowerBig>(&CollectiblePowerBig::initWithInfo, centre, radius,
                                                               material);
}

bool CollectiblePowerBig::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Collectible::initWithInfo(centre, radius, material)) return false;
    if (RisingHalo* halo = RisingHalo::create("thick_halo.png", "thin_halo.png", "")) {
        halo->setScale(HALO_SCALE);
        halo->setPosition(collisionCenter);
        addChild(halo);
    }
    SpineSkeleton* soup = SpineSkeleton::createWithName("spine_soup");
    // A missing skeleton does not fail init: the collectible still exists and can give its power.
    if (soup) {
        soup->runAnimation(0, "SOUP IDLE", true, SpineSkeleton::MixingOptions::Default());
        addChild(soup);
    }
    Utilities::floatingAction(this, 0.5f * collisionRadius, BOB_PERIOD);
    isPowerUp = true;
    return true;
}

float CollectiblePowerBig::getSpawnPositionY(int, float) {
    // Lane and fraction are ignored, and the soup comes in at mid-height: a window starting at 100
    // and 400 high gives 300.
    const engine::Rect window = GameLayer::SpawnWindow();
    return window.origin.y + 0.5f * window.size.height;
}

void CollectiblePowerBig::entityRunOutOfHP(bool critical) {
    HeroLink::setPower(hero(), BIG);
    Collectible::entityRunOutOfHP(critical);
}

void CollectiblePowerBig::eraseFX(EraseContext context) {
    ActionEntity* target = hero();
    // The flash needs a hero to be shown on, so without one nothing appears.
    if (context == OWN_RULE && target)
        showFlash({FLASH_COLOR, FLASH_SCALE, engine::BlendFunc::ADDITIVE, "particles_collectible_power_big.plist"},
                  target);
}

}  // namespace morvane
