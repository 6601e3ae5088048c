#pragma once
#include "enemies/EnemyShot.h"

namespace morvane {

// The kite rider's shuriken: a red star spinning in a flattened pivot, drawing a white trail, moving
// on screen by its own motion alone.
class EnemyShotShuriken : public EnemyShot {
public:
    static EnemyShotShuriken* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void update(float dt) override;
    void eraseFX(EraseContext context) override;

private:
    engine::WeakRef<engine::Sprite> sprite;
    engine::WeakRef<engine::Node> trail;
    bool trailCreated = false;
};

}  // namespace morvane
