#pragma once
#include "enemies/EnemyShot.h"

namespace morvane {

// The bomb a kite bomber drops: the cannon bomb's look, moving on screen by its own motion alone,
// with a bigger burst when it hits the hero or is removed.
class EnemyShotKiteBomb : public EnemyShot {
public:
    static EnemyShotKiteBomb* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void eraseFX(EraseContext context) override;
};

}  // namespace morvane
