#pragma once
#include "enemies/EnemyWalker.h"

namespace morvane {

// The plain walking swordsman.
class EnemySwordman : public EnemyWalker {
public:
    static EnemySwordman* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    const WalkerKind& kind() const override;
};

}  // namespace morvane
