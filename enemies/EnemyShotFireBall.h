#pragma once
#include "enemies/EnemyShot.h"

namespace morvane {

// The dragon's fireball: the burning ball of the hero's fireball, faster and falling harder than it
// rises (x within 16 m/s, y from -20 to 8 m/s), moving on screen by its own motion, bursting where
// it ends unless it just left the screen.
class EnemyShotFireBall : public EnemyShot {
public:
    static EnemyShotFireBall* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    void eraseFX(EraseContext context) override;
};

}  // namespace morvane
