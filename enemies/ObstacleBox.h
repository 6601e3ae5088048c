#pragma once
#include "enemies/Obstacle.h"

namespace morvane {

class SpineSkeleton;

// A box on the ground whose animation plays forward as it crosses the screen from right to left; it
// breaks apart when destroyed by a contact.
class ObstacleBox : public Obstacle {
public:
    static ObstacleBox* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void update(float dt) override;
    void eraseFX(EraseContext context) override;

private:
    engine::WeakRef<SpineSkeleton> skeleton;
};

}  // namespace morvane
