#pragma once
#include "enemies/EnemyWalker.h"

namespace morvane {

// The armoured walker: tougher, and thrown back further when beaten.
class EnemyArmoured : public EnemyWalker {
public:
    static EnemyArmoured* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    const WalkerKind& kind() const override;
};

}  // namespace morvane
