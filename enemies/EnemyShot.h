#pragma once
#include "engine/base/RefPtr.h"
#include "run/Projectile.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The base of the projectiles enemies throw at the hero. The shooter sets its damage and velocity
// and places it; then it moves itself every step in a straight line within its kind's bounds. The
// hero's strikes pass through it unless its kind says otherwise.
class EnemyShot : public Projectile {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void entityRunOutOfHP(bool critical) override;
    void update(float dt) override;

protected:
    // The bomb's look (see `addSpinningBomb`), its spin drawn from the shared 48-bit stream.
    engine::Sprite* addBombSprite(const std::string& frame, const std::string& animation);
    // The velocity plus `acceleration` x dt, kept within the bounds; the position moves by it.
    void moveStraight(float dt, const engine::Vec2& acceleration);
};

}  // namespace morvane
