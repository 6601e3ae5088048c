#pragma once
#include "characters/CollectibleThrown.h"

namespace morvane {

// A gem: thrown and bounced like a coin, before a rising halo; worth one gem.
class CollectibleGem : public CollectibleThrown {
public:
    static CollectibleGem* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getValue() const { return 1; }
    float getSpawnPositionY(int, float) override { return 0.0f; }
    void entityRunOutOfHP(bool critical) override;
    void eraseFX(EraseContext context) override;

protected:
    float restHeight() const override;
};

}  // namespace morvane
