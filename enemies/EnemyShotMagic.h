#pragma once
#include "characters/MagicBall.h"
#include "enemies/EnemyShot.h"

namespace morvane {

// The samurai's magic ball flying at the hero. Struck by the hero it flies back at the boss as the
// hero's ball, twice as fast and carrying its damage; with no boss left to fly at, a struck ball
// simply goes. Every end but being struck or gone by its own rule tells the samurai through the
// callback that its rally is over.
class EnemyShotMagic : public EnemyShot, public MagicBall {
public:
    static constexpr AEClassification::Type HERO_BALL = 14;

    static EnemyShotMagic* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void setDamage(int value) override { EnemyShot::setDamage(value); }
    void update(float dt) override { stepBall(*this, dt); }
    // Struck: back at the first boss of the run as the hero's ball, and this one goes.
    void entityRunOutOfHP(bool critical) override;
    void eraseFX(EraseContext context) override;
};

}  // namespace morvane
