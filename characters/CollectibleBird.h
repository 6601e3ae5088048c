#pragma once
#include "characters/Collectible.h"

namespace morvane {

class SpineSkeleton;

// A bird in the current hero's colours that flies right through the level, flapping hard a few
// times on the left half and gliding on the right; catching it counts for the collect missions.
class CollectibleBird : public Collectible {
public:
    static CollectibleBird* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void eraseFX(EraseContext context) override;

    int getHardFlapsLeft() const { return hardFlapsLeft; }
    bool getIsFlappingHard() const { return isFlappingHard; }

private:
    engine::WeakRef<SpineSkeleton> skeleton;
    int hardFlapsLeft = 0;
    bool isFlappingHard = false;
    float flapFactor = 0.0f;
};

}  // namespace morvane
