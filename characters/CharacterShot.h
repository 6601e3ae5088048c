#pragma once
#include <string>

#include "run/Projectile.h"

namespace engine {
class Sprite;
}

namespace morvane {

class FXLayer;

// What the hero throws or strikes back at the enemies: fast, and gone by its own hand once out of
// HP. The run's passes drain a touched enemy by the shot's damage and erase the shot as having hit.
class CharacterShot : public Projectile {
public:
    void entityRunOutOfHP(bool) override { erase(SELF_DESTROYED); }

    // A sprite of `frame` at `scale` on `layer` at `at` that plays `animation` once and then goes;
    // nothing without the layer.
    static engine::Sprite* addOneShotEffect(FXLayer* layer, const std::string& frame, const std::string& animation,
                                            float scale, const engine::Vec2& at, bool nonUpdatable);

protected:
    // The stored velocity clamped to the kind's bounds, the move by it and the clamped velocity kept.
    void moveStraight(float dt) { linearVelocity = moveWithin(linearVelocity, dt); }
    // The back or front effects layer of the action layer that holds the shot, or null.
    FXLayer* backEffects() const;
    FXLayer* frontEffects() const;
};

}  // namespace morvane
