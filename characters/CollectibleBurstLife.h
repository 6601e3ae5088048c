#pragma once
#include "characters/Collectible.h"

namespace morvane {

// An invisible burst that, entering the scene, lays a short line of life sushi by one of five
// patterns (a fixed line of every level during the in-run basics tutorial). It is never collected.
class CollectibleBurstLife : public Collectible {
public:
    static CollectibleBurstLife* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    float getSpawnPositionY(int, float) override { return 0.0f; }
    void onEnter() override;

private:
    bool laid = false;
};

}  // namespace morvane
