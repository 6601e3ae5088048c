#pragma once
#include "characters/CollectibleThrown.h"

namespace morvane {

// A coin of the run: copper (kind 0) worth 1, silver (1) worth 5, gold (2) worth 10, each with its
// look, flash, particles and sound.
class CollectibleCoin : public CollectibleThrown {
public:
    enum CoinType : int { COPPER = 0, SILVER = 1, GOLD = 2 };

    static CollectibleCoin* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    // A kind outside 0 to 2 is refused with one log line and leaves the coin as it was.
    void setCoinType(int kind);
    CoinType getCoinType() const { return coinType; }
    int getValue() const;

    float getSpawnPositionY(int, float) override { return 0.0f; }
    void entityRunOutOfHP(bool critical) override;
    void eraseFX(EraseContext context) override;

    CoinType coinType = COPPER;

protected:
    float restHeight() const override;
};

}  // namespace morvane
