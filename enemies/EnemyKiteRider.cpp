/*
 * Gives the kite its timed ranged attack. Each attack step first checks the screen test, then the
 * cooldown, and when both pass it plays the throw, adds a shot to the entity layer and aims it at
 * the hero's collision centre. Damage comes from the kite, while the speed is set here.
 */
#include "enemies/EnemyKiteRider.h"

#include "app/ScreenMetrics.h"
#include "enemies/EnemyShot.h"
#include "enemies/HeroLink.h"
#include "run/ActionEntityLayer.h"
#include "run/GameLayer.h"

namespace morvane {
namespace {

const KiteKind RIDER = {5, 5, 5, "KITE NINJA", "KITE NINJA IDLE", "KITE NINJA SHOOT", "KITE NINJA DEATH"};
constexpr AEClassification::Type SHURIKEN = 40;
constexpr float SHURIKEN_SPEED = 30.0f;

}  // namespace

EnemyKiteRider* EnemyKiteRider::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyKiteRider>(&EnemyKiteRider::initWithInfo, centre, radius, material);
}

const KiteKind& EnemyKiteRider::kind() const { return RIDER; }

// Tests two points, half a radius left of the centre and a full radius right of it. With a radius
// of 40 and a window starting at x = 0, a centre at -30 still counts, because its right point lies
// at 10.
bool EnemyKiteRider::isOnScreen() const {
    const engine::Rect screen = GameLayer::ActionWindow();
    const engine::Vec2 centre = getWorldCollisionCenter();
    const float r = getCollisionRadius();
    return screen.containsPoint({centre.x - 0.5f * r, centre.y}) || screen.containsPoint({centre.x + r, centre.y});
}

void EnemyKiteRider::attack(float dt) {
    if (!isOnScreen() || !cooledDown(dt)) return;
    playAttack();
    ActionEntityLayer* layer = getEntityLayer();
    auto* shuriken = layer ? dynamic_cast<EnemyShot*>(createWithType(SHURIKEN)) : nullptr;
    if (!shuriken) return;
    shuriken->setDamage(getDamage());
    layer->addEntity(shuriken, 0, INVALID_TAG);
    shuriken->setPosition(getPosition() + collisionCenter);
    const ActionEntity* hero = HeroLink::getHero(*this);
    if (!hero) return;
    // The shot must already be placed, since the direction runs from its own position to the hero.
    const engine::Vec2 towards = (hero->getWorldCollisionCenter() - shuriken->getPosition()).getNormalized();
    shuriken->setLinearVelocity(towards * (SHURIKEN_SPEED * getPTMRatio()));
}

}  // namespace morvane
