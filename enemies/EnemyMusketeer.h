#pragma once
#include "enemies/EnemyGunner.h"

namespace morvane {

// The musketeer: its sight stays where the hero was when it appeared, and its cannon fires one bomb.
class EnemyMusketeer : public EnemyGunner {
public:
    static EnemyMusketeer* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getBaseDamage() const override { return 7; }
    int getBaseHP() const override { return 7; }

protected:
    const char* skin() const override { return "CANNON SOLDIER"; }
    std::string idleAnimation() const override { return "CANNON IDLE STAND"; }
    std::string attackAnimation() const override { return "CANNON SHOOT"; }
    std::string afterAttackAnimation() const override { return "CANNON IDLE STAND"; }
    const char* firingEvent() const override { return "SHOOT"; }
    float followFactor() const override { return 0.0f; }
};

}  // namespace morvane
