#pragma once
#include "enemies/EnemyGunner.h"

namespace morvane {

// The archer: kneels or stands (even odds), follows the hero with its sight and looses one arrow.
class EnemyArcher : public EnemyGunner {
public:
    static EnemyArcher* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getBaseDamage() const override { return 4; }
    int getBaseHP() const override { return 5; }
    bool getIsKneeling() const { return isKneeling; }

protected:
    const char* skin() const override { return "ARCHER 00"; }
    std::string idleAnimation() const override;
    std::string attackAnimation() const override;
    std::string afterAttackAnimation() const override;
    const char* firingEvent() const override { return "ARROW"; }
    float followFactor() const override;

private:
    bool isKneeling = false;
};

}  // namespace morvane
