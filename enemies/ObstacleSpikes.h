#pragma once
#include "enemies/Obstacle.h"

namespace engine {
class Sprite;
}

namespace morvane {

// A spike trap standing on the ground.
class ObstacleSpikes : public Obstacle {
public:
    static ObstacleSpikes* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void update(float dt) override;

private:
    engine::WeakRef<engine::Sprite> sprite;
};

}  // namespace morvane
