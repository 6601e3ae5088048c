#pragma once
#include "run/ActionEntity.h"

namespace morvane {

// A coin of the run: copper (kind 0) worth 1, silver (1) worth 5, gold (2) worth 10. This first
// form carries what the reward payout and the pick-up records read; its throw, bounce and look
// join it later. Taken once out of HP, and then gone.
class CollectibleCoin : public ActionEntity {
public:
    enum CoinType : int { COPPER = 0, SILVER = 1, GOLD = 2 };

    static CollectibleCoin* createWithInfo(const engine::Vec2& centre, float radius, Material material);

    // A kind outside 0 to 2 is refused with one log line and leaves the coin as it was.
    void setCoinType(int kind);
    CoinType getCoinType() const { return coinType; }
    int getValue() const;

    int maxHP() const override { return 1; }
    float getSpawnPositionY(int, float) override { return 0.0f; }
    void entityRunOutOfHP(bool critical) override;

    CoinType coinType = COPPER;
};

}  // namespace morvane
