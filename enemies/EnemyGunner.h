#pragma once
#include "characters/LaserSight.h"
#include "enemies/Enemy.h"

namespace morvane {

// The enemies that kneel or stand and shoot once: carried to the hero by the world, they aim a laser
// sight at it from the moment they enter the scene and, 32 m ahead of the hero, play their attack,
// whose firing event sends the shot at the sight's aim height.
class EnemyGunner : public Enemy {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void cleanup() override;

    float getSpawnPositionY(int lane, float fraction) override;
    void onEnter() override;
    void update(float dt) override;
    void hpDrained(int amount) override;
    void entityRunOutOfHP(bool critical) override;
    void onSkeletonEvent(const std::string& name) override;

    SpineSkeleton* getSkeleton() const { return skeleton.get(); }
    LaserSight* getLaserSight() const { return laserSight.get(); }
    bool getAttackDone() const { return attackDone; }
    bool getIsHit() const { return isHit; }

protected:
    virtual const char* skin() const = 0;
    virtual std::string idleAnimation() const = 0;
    virtual std::string attackAnimation() const = 0;
    virtual std::string afterAttackAnimation() const = 0;
    virtual const char* firingEvent() const = 0;
    // How fast the sight's aim point chases the hero (points per second per point of distance).
    virtual float followFactor() const = 0;

    engine::WeakRef<SpineSkeleton> skeleton;
    engine::RefPtr<LaserSight> laserSight;
    bool attackDone = false;
    bool isHit = false;
};

}  // namespace morvane
