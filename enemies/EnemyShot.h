#pragma once
#include "engine/base/RefPtr.h"
#include "run/ActionEntity.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The base of the projectiles enemies throw at the hero. The shooter sets its damage and velocity
// and places it; then it moves itself every step in a straight line within its kind's bounds. The
// hero's strikes pass through it unless its kind says otherwise.
class EnemyShot : public ActionEntity {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    virtual void setDamage(int value) { damage = value; }
    int getDamage() const { return damage; }

    int maxHP() const override { return 1; }
    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    float getSpawnPositionY(int, float) override { return 0.0f; }
    void entityRunOutOfHP(bool critical) override;
    void update(float dt) override;

    int damage = 1;

protected:
    // The velocity plus `acceleration` x dt, kept within the bounds; the position moves by it.
    void moveStraight(float dt, const engine::Vec2& acceleration);
    // The bomb's look: the sprite looping its animation, spinning and pulsing.
    engine::Sprite* addBombSprite(const std::string& frame, const std::string& animation);

    // Metres per second each way.
    engine::Vec2 speedLimit{200.0f, 200.0f};
};

}  // namespace morvane
