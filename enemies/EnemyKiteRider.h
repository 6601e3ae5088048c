#pragma once
#include "enemies/EnemyKite.h"

namespace morvane {

// The kite rider: throws a shuriken at the hero every 2 s while it is on screen; off screen its
// cooldown waits.
class EnemyKiteRider : public EnemyKite {
public:
    static EnemyKiteRider* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    const KiteKind& kind() const override;
    bool isOnScreen() const;

protected:
    void attack(float dt) override;
};

}  // namespace morvane
