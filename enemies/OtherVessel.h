#pragma once
#include "enemies/Other.h"

namespace morvane {

// The wooden barrel: broken, it pays 8 to 15 coins (with the combo's bonus) and falls apart.
class OtherVessel : public Other {
public:
    static OtherVessel* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void entityRunOutOfHP(bool critical) override;
};

}  // namespace morvane
