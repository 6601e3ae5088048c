#pragma once
#include "enemies/EnemyKite.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The kite bomber: carries a lit bomb and drops it as a kite bomb when it passes over the hero.
// Killed before the drop, it explodes where it hangs; leaving the screen, it goes quietly.
class EnemyKiteBomber : public EnemyKite {
public:
    static EnemyKiteBomber* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    const KiteKind& kind() const override;

    void entityRunOutOfHP(bool critical) override;
    void eraseFX(EraseContext context) override;
    void onSkeletonEvent(const std::string& name) override;
    void explode();

    bool getBombDropped() const { return bombDropped; }

protected:
    void attack(float dt) override;

private:
    void burnFuse();
    void throwBomb();

    bool bombDropped = false;
    bool sparksMade = false;
    engine::WeakRef<engine::Sprite> sparks;
};

}  // namespace morvane
