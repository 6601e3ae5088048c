#include "run/DamageArea.h"

namespace morvane {
namespace {

// Above this much over 1 a strike factor is critical.
constexpr float CRITICAL_MARGIN = 1.1920929e-7f;

}  // namespace

DamageArea* DamageArea::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<DamageArea>(&DamageArea::initWithInfo, centre, radius, material);
}

bool DamageArea::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!ActionEntity::initWithInfo(centre, radius, material)) return false;
    damage = 1;
    numLeft = 1;
    _target.reset();
    targetOffset = engine::Vec2::ZERO;
    setIsInvulnerable(true);
    hasShadow = false;
    scrollsWithWorld = false;
    return true;
}

void DamageArea::setTarget(CollisionNode* node, const engine::Vec2& offset) {
    _target = node;
    targetOffset = offset;
}

void DamageArea::update(float) {
    if (CollisionNode* target = _target.get()) setPosition(target->getRefPoint() + targetOffset);
}

LifeProtocol::HPDrain DamageArea::damageEntity(ActionEntity* target, float factor) {
    if (numLeft < 1 || !target) return {};
    // The strike may end the target and the callback the area; both last until it is over.
    const engine::RefPtr<ActionEntity> keepTarget(target);
    const engine::RefPtr<DamageArea> keepArea(this);
    const int points = static_cast<int>(static_cast<float>(damage) * factor);
    const HPDrain drain = target->drainHP(points, factor - 1.0f > CRITICAL_MARGIN, type);
    if (drain.hit) --numLeft;
    if (_callback) _callback(target, drain);
    return drain;
}

}  // namespace morvane
