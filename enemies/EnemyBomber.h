#pragma once
#include "enemies/Enemy.h"

namespace engine {
class Sprite;
}

namespace morvane {

// A runner carrying a lit bomb: it runs at the hero and explodes when it touches the hero or is
// struck, in a 10 m burst that lasts 0.15 s. Leaving the screen or removed from outside, it does not.
class EnemyBomber : public Enemy {
public:
    static EnemyBomber* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getBaseDamage() const override { return 20; }
    int getBaseHP() const override { return 1; }
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void hpDrained(int amount) override;
    void entityRunOutOfHP(bool critical) override;
    void eraseFX(EraseContext context) override;

    // Touching the hero: erased to explode.
    void suicide();
    void explode();

private:
    void placeSparks();

    engine::WeakRef<SpineSkeleton> skeleton;
    engine::WeakRef<engine::Sprite> sparks;
    bool sparksMade = false;
};

}  // namespace morvane
