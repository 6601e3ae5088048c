#pragma once
#include "enemies/Other.h"

namespace morvane {

// The explosive barrel: broken, it bursts in a poison cloud that costs the hero a quarter of its
// maximum HP unless it slides through the 0.15 s the poison lasts. It never pays coins.
class OtherPoisonVessel : public Other {
public:
    static OtherPoisonVessel* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void entityRunOutOfHP(bool critical) override;

private:
    void showCloud() const;
};

}  // namespace morvane
