#pragma once
#include "enemies/EnemyShot.h"

namespace morvane {

// The cannon's bomb: spins and pulses, trails dust, lies still in the world unless thrown, and bursts
// when it hits the hero or is removed. Once a boss makes it hittable, a strike sends it back as the
// hero's bomb.
class EnemyShotBomb : public EnemyShot {
public:
    static EnemyShotBomb* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void becomeHittable();
    bool isHittable() const { return hittable; }

    void update(float dt) override;
    void eraseFX(EraseContext context) override;
    void entityRunOutOfHP(bool critical) override;

    static constexpr AEClassification::Type HERO_BOMB = 11;

private:
    engine::WeakRef<engine::Sprite> sprite;
    engine::WeakRef<engine::Node> trailParticles;
    bool particlesCreated = false;
    bool hittable = false;
};

}  // namespace morvane
