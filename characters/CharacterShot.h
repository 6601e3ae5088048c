#pragma once
#include <string>

#include "run/ActionEntity.h"

namespace engine {
class Sprite;
}

namespace morvane {

class FXLayer;

// What the hero throws or strikes back at the enemies: one hit point, a damage of its own (1 unless
// its creator says otherwise), fast velocity bounds, and gone by its own hand once out of HP. The
// run's passes drain a touched enemy by the shot's damage and erase the shot as having hit.
class CharacterShot : public ActionEntity {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    virtual void setDamage(int value) { damage = value; }
    int getDamage() const { return damage; }

    int maxHP() const override { return 1; }
    // Points per second.
    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    float getSpawnPositionY(int, float) override { return 0.0f; }
    void entityRunOutOfHP(bool) override { erase(SELF_DESTROYED); }

    int damage = 1;

    // A sprite of `frame` at `scale` on `layer` at `at` that plays `animation` once and then goes;
    // nothing without the layer.
    static engine::Sprite* addOneShotEffect(FXLayer* layer, const std::string& frame, const std::string& animation,
                                            float scale, const engine::Vec2& at, bool nonUpdatable);

protected:
    // The stored velocity clamped to the kind's bounds, the move by it and the clamped velocity kept.
    void moveStraight(float dt);
    // The back or front effects layer of the action layer that holds the shot, or null.
    FXLayer* backEffects() const;
    FXLayer* frontEffects() const;
};

}  // namespace morvane
