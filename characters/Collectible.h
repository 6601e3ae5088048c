#pragma once
#include <string>

#include "engine/base/Color.h"
#include "run/ActionEntity.h"

namespace morvane {

// The base of everything the hero collects in a run. Touching the hero's pick-up collider drains its
// one hit point: the run files the pick-up, the kind applies its effect and erases itself, which
// shows its collect effect.
class Collectible : public ActionEntity {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int maxHP() const override { return 1; }
    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    void entityRunOutOfHP(bool critical) override;

    bool isPowerUp = false;

protected:
    struct Flash {
        engine::Color3B color;
        float scale;
        engine::BlendFunc blend;
        const char* particles;
    };
    // A growing, fading circle and the kind's particles, fixed on screen at the reference point, or
    // on `onto` at its collider's centre when given.
    void showFlash(const Flash& flash, CollisionNode* onto = nullptr) const;
    // The lane height in the spawn window: 0.2 of it and 0.12 more per lane.
    static float laneHeight(float lane);
    // Marks it as inside the alive window once it has reached the screen's left or bottom edge.
    void watchAliveWindow();
    ActionEntity* hero() const;
};

}  // namespace morvane
