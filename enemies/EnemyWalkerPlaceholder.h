#pragma once
#include "enemies/Enemy.h"

namespace morvane {

// Stands in for the enemy kinds until they are built: it stands on the ground where it is spawned,
// walks left towards the hero, has MAX_HP hit points and is gone once beaten.
class EnemyWalkerPlaceholder : public Enemy {
public:
    static constexpr int MAX_HP = 20;
    // Metres per second, to the left.
    static constexpr float WALK_SPEED = 2.0f;

    static EnemyWalkerPlaceholder* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int maxHP() const override { return MAX_HP; }
    // The ground height under its x.
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void entityRunOutOfHP(bool critical) override;
};

}  // namespace morvane
