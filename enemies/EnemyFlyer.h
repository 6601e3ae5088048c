#pragma once
#include "enemies/Enemy.h"

namespace morvane {

// The birds: a body damage area follows them and hurts the hero on contact; a hit pushes them back
// while they reel, and the lethal hit throws them back, tips them over and fades them out.
class EnemyFlyer : public Enemy {
public:
    void hpDrained(int amount) override;
    void entityRunOutOfHP(bool critical) override;

    SpineSkeleton* getSkeleton() const { return skeleton.get(); }
    bool getIsHit() const { return isHit; }

protected:
    // `areaRadius` in metres.
    bool initFlyer(const engine::Vec2& centre, float radius, Material material, const std::string& skin,
                   float areaRadius);
    // The dead bird's velocity: braked to rest away from the hero, falling.
    engine::Vec2 deadVelocity(engine::Vec2 velocity, float dt) const;
    // Moves by the velocity and keeps the new height within the ground's limits.
    void glide(engine::Vec2 velocity, float dt);
    // The reeling reaction; false when the hit only blinks the bird.
    virtual bool reels() const { return true; }
    virtual void recovered() {}

    engine::WeakRef<SpineSkeleton> skeleton;
    bool isHit = false;
};

}  // namespace morvane
