#pragma once
#include <functional>

#include "engine/base/RefPtr.h"
#include "run/ActionEntity.h"

namespace morvane {

// A short-lived, invisible, damaging circle: the hero's strikes (type 61) and the enemies' melee
// attacks and explosions (type 62). It deals its damage a limited number of times and may follow a
// collider. It is invulnerable, casts no shadow and does not scroll with the world.
class DamageArea : public ActionEntity {
public:
    using Callback = std::function<void(ActionEntity* target, LifeProtocol::HPDrain drain)>;

    static DamageArea* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void setDamage(int value) { damage = value; }
    void setNumLeft(int value) { numLeft = value; }
    // Told of every strike, landed or not.
    void setDamageAreaCallback(Callback callback) { _callback = std::move(callback); }
    // Follows the node (not owned: once it is gone the area stays where it was) at `offset` points
    // from its reference point.
    void setTarget(CollisionNode* node, const engine::Vec2& offset);
    CollisionNode* getTarget() const { return _target.get(); }

    void update(float dt) override;
    // Strikes the target with the damage times `factor` (whole points; critical when the factor is
    // above 1): nothing once no hits are left; a landed hit uses one up.
    LifeProtocol::HPDrain damageEntity(ActionEntity* target, float factor);

    int maxHP() const override { return 1; }
    float getSpawnPositionY(int, float) override { return 0.0f; }
    void entityRunOutOfHP(bool) override {}

    int damage = 0;
    int numLeft = 0;
    engine::Vec2 targetOffset;

private:
    Callback _callback;
    engine::WeakRef<CollisionNode> _target;
};

}  // namespace morvane
