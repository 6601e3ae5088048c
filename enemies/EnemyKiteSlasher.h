#pragma once
#include "enemies/EnemyKite.h"

namespace morvane {

// The kite slasher: swings its sword every 2 s from its first step, each swing opening a short
// damage area where it hangs (harmless while a tutorial runs).
class EnemyKiteSlasher : public EnemyKite {
public:
    static EnemyKiteSlasher* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    const KiteKind& kind() const override;
    void onSkeletonEvent(const std::string& name) override;

protected:
    void attack(float dt) override;
};

}  // namespace morvane
