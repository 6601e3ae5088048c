#pragma once
#include "enemies/Enemy.h"
#include "run/EntityPlaceholder.h"

namespace morvane {

// Stands in for a boss that is not built yet: a boss with MAX_HP hit points, fixed on the screen,
// that ends its own fight (erased by its own rule, which records the kill) once out of HP.
class EnemyBossPlaceholder : public EntityPlaceholder<Enemy> {
public:
    static constexpr int MAX_HP = 100;

    static EnemyBossPlaceholder* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int maxHP() const override { return MAX_HP; }
};

}  // namespace morvane
