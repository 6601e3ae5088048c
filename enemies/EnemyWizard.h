#pragma once
#include "enemies/Enemy.h"

namespace morvane {

class EnemyShotEnergyBall;

// The wizard: floats to a point 20 m ahead of the hero and, in an endless cycle, charges and casts
// an energy ball that grows with each cast (scale 1, 2, then 3), looping away and back between casts.
// A hit only makes it blink; killed, it vanishes in dust and takes a ball it is charging with it.
class EnemyWizard : public Enemy {
public:
    static EnemyWizard* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getBaseDamage() const override { return 10; }
    int getBaseHP() const override { return 12; }
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void hpDrained(int amount) override;
    void entityRunOutOfHP(bool critical) override;
    void onSkeletonEvent(const std::string& name) override;

    float getBallScale() const { return ballScale; }
    EnemyShotEnergyBall* getChargingBall() const;
    SpineSkeleton* getSkeleton() const { return skeleton.get(); }

private:
    void startCycle(const engine::Vec2& spot);
    void charge();
    void cast();

    engine::WeakRef<SpineSkeleton> skeleton;
    bool moveStarted = false;
    float ballScale = 1.0f;
    // Not owned: the ball lives in the entity layer and may be gone before it is cast.
    engine::WeakRef<EnemyShotEnergyBall> chargingBall;
};

}  // namespace morvane
