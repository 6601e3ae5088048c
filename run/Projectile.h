#pragma once
#include <string>

#include "run/ActionEntity.h"

namespace engine {
class Sprite;
}

namespace morvane {

// What both sides throw: one hit point, a damage of its own (1 unless its thrower says otherwise),
// spawned where its thrower puts it, and moving in a straight line within its kind's speed bounds.
class Projectile : public ActionEntity {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    virtual void setDamage(int value) { damage = value; }
    int getDamage() const { return damage; }

    int maxHP() const override { return 1; }
    // Points per second: the kind's speed limit each way.
    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    float getSpawnPositionY(int, float) override { return 0.0f; }

    int damage = 1;

protected:
    // `velocity` kept within the bounds, and the position moved by it over `dt`; returns the kept
    // velocity.
    engine::Vec2 moveWithin(const engine::Vec2& velocity, float dt);
    // A bomb's look, added as a child: the sprite looping its animation, spinning at its rate moved
    // by `spread` (-1 to 1) of the spin's spread, and pulsing; null when the frame is missing.
    engine::Sprite* addSpinningBomb(const std::string& frame, const std::string& animation, float spread);

    // Metres per second each way.
    engine::Vec2 speedLimit{200.0f, 200.0f};
};

}  // namespace morvane
