#pragma once
#include "enemies/EnemySpear.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The spearman: runs at the hero with the spear held low and lunges forward 20 m ahead of it; a
// glowing strike effect sits on the spear's edge.
class EnemySpearman : public EnemySpear {
public:
    static EnemySpearman* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void cleanup() override;
    const SpearKind& kind() const override;

    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;

protected:
    void onHitStart() override { fadeSpear(); }
    void onHitEnd() override;
    void onDeath() override { fadeSpear(); }

private:
    // The strike effect and its glow follow the spear's edge bone.
    void placeSpear();
    void fadeSpear();
    void glowSpear();

    engine::WeakRef<engine::Sprite> spearStrike;
    engine::WeakRef<engine::Sprite> spearGlow;
};

}  // namespace morvane
