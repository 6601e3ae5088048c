/*
 * Gives the collectibles their shared base: speed limits, the erasure when the hit point is gone,
 * the collect flash, the spawn lanes and the alive-window check. Subclasses supply the movement
 * and call the protected helpers where they need them.
 */
#include "characters/Collectible.h"

#include "app/ScreenMetrics.h"
#include "enemies/EnemyEffects.h"
#include "enemies/HeroLink.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameLayer.h"

namespace morvane {
namespace {

// Speeds before scaling; the two getters multiply them by getPTMRatio().
constexpr float SPEED_X = 10.0f;
constexpr float SPEED_Y = 45.0f;
constexpr float FLASH_TIME = 0.45f;
constexpr float LOWEST_LANE = 0.2f;
constexpr float LANE_STEP = 0.12f;

}  // namespace

bool Collectible::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!ActionEntity::initWithInfo(centre, radius, material)) return false;
    isPowerUp = false;
    setIsInvulnerable(false);
    return true;
}

engine::Vec2 Collectible::getMinVelocity() const { return engine::Vec2(-SPEED_X, -SPEED_Y) * getPTMRatio(); }

engine::Vec2 Collectible::getMaxVelocity() const { return engine::Vec2(SPEED_X, SPEED_Y) * getPTMRatio(); }

// Erasing with OWN_RULE is what lets eraseFX() tell a pick-up from other ways of going, as
// CollectibleBird does.
void Collectible::entityRunOutOfHP(bool) { erase(OWN_RULE); }

void Collectible::showFlash(const Flash& flash, CollisionNode* onto) const {
    const ActionLayer* layer = getActionLayer();
    // One parent is enough. Past this check the layer is certain to exist whenever onto is null,
    // which place() relies on.
    if (!layer && !onto) return;
    const engine::Vec2 at = onto ? onto->getCollisionCenter() : getRefPoint();
    auto place = [&](engine::Node* node) {
        node->setPosition(at);
        if (onto) onto->addChild(node);
        else layer->getFrontFXLayer()->addNonUpdatableChild(node);
    };
    if (engine::Sprite* circle = engine::Sprite::createWithSpriteFrameName("circle.png")) {
        circle->setColor(flash.color);
        circle->setBlendFunc(flash.blend);
        // Grows from nothing to flash.scale while fading for 0.45 s, then removes itself, so no
        // one has to keep track of it.
        circle->setScale(0.0f);
        circle->runAction(
            engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(FLASH_TIME, flash.scale),
                                                           engine::FadeOut::create(FLASH_TIME)),
                                     engine::RemoveSelf::create()));
        place(circle);
    }
    if (engine::Node* particles = EnemyEffects::particlesAt(flash.particles, at)) place(particles);
}

float Collectible::laneHeight(float lane) {
    const engine::Rect window = GameLayer::SpawnWindow();
    // Lane 2 lies at 0.2 + 0.12 * 2 = 0.44 of the window: 440 up in a window 1000 high that starts
    // at 0.
    return window.origin.y + (LOWEST_LANE + LANE_STEP * lane) * window.size.height;
}

void Collectible::watchAliveWindow() {
    // One negative coordinate is enough: x = -1 with y = 300 sets both flags, while x = 0 does not
    // yet.
    if (getPositionX() >= 0.0f && getPositionY() >= 0.0f) return;
    setHasEnteredAliveWindow(true);
    setAliveWindowFlagEnabled(true);
}

ActionEntity* Collectible::hero() const { return HeroLink::getHero(*this); }

}  // namespace morvane
