#pragma once
#include <vector>

#include "enemies/EnemyShot.h"

namespace morvane {

// The wizard's ball: three turning glows that grow with the wizard's charge, moving on screen by its
// own motion alone, bursting when it hits the hero or is removed.
class EnemyShotEnergyBall : public EnemyShot {
public:
    static EnemyShotEnergyBall* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    // The collision radius and every glow scaled by `scale` (from the factory's radius).
    void setBallScale(float scale);
    float getBallScale() const { return ballScale; }
    void eraseFX(EraseContext context) override;

    float ballScale = 1.0f;

private:
    std::vector<engine::WeakRef<engine::Sprite>> sprites;
};

}  // namespace morvane
