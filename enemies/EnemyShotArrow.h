#pragma once
#include "enemies/EnemyShot.h"

namespace morvane {

// The archer's arrow: it curves down under a fifth of the run's gravity and points along its flight.
class EnemyShotArrow : public EnemyShot {
public:
    static EnemyShotArrow* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void update(float dt) override;

private:
    engine::WeakRef<engine::Sprite> sprite;
};

}  // namespace morvane
