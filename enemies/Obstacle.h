#pragma once
#include "run/ActionEntity.h"

namespace morvane {

// A static hazard on the ground that the hero cannot destroy: each contact costs the hero a quarter
// of its maximum hit points, and the obstacle stays.
class Obstacle : public ActionEntity {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int maxHP() const override { return 1; }
    void entityRunOutOfHP(bool critical) override;
    // The ground height at the obstacle's x.
    float getSpawnPositionY(int lane, float fraction) override;
    // A quarter of the victim's maximum HP, in whole points.
    virtual int getDamage(const ActionEntity* victim) const;

protected:
    float groundHeight() const;
};

}  // namespace morvane
