#pragma once
#include "characters/Collectible.h"

namespace morvane {

// The soup that makes the hero big: it bobs before a rising halo, and only one is about at a time.
class CollectiblePowerBig : public Collectible {
public:
    static CollectiblePowerBig* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    float getSpawnPositionY(int lane, float fraction) override;
    void entityRunOutOfHP(bool critical) override;
    void eraseFX(EraseContext context) override;
};

}  // namespace morvane
