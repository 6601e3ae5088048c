#pragma once
#include "characters/CharacterShot.h"
#include "characters/MagicBall.h"

namespace morvane {

// The samurai's magic ball struck back by the hero, flying at the samurai. Parried in turn, it
// flies back at the hero as the samurai's ball again, twice as fast and carrying the damage it came
// with; the samurai hears through the ball's callback how a rally it started ends.
class CharacterShotMagic : public CharacterShot, public MagicBall {
public:
    static constexpr AEClassification::Type ENEMY_BALL = 45;

    static CharacterShotMagic* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void setDamage(int value) override { CharacterShot::setDamage(value); }
    virtual void setEnemyDamage(int value) { enemyDamage = value; }

    void update(float dt) override { stepBall(*this, dt); }
    // Parried: the samurai's ball back at the hero, and this one goes.
    void entityRunOutOfHP(bool critical) override;
    void eraseFX(EraseContext context) override;

    // What the ball deals to the hero once it is turned again.
    int enemyDamage = 0;
};

}  // namespace morvane
