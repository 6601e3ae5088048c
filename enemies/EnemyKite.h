#pragma once
#include "enemies/Enemy.h"

namespace morvane {

// What sets one kite kind apart.
struct KiteKind {
    int baseDamage;
    int baseHP;
    int coins;
    const char* skin;
    const char* idle;
    const char* attack;
    const char* death;
};

// The ninjas hanging from kites at one of five heights, drifting right against the world's scroll.
// A hit only blinks them; the lethal hit blows them away to the right, sinking, tipped over and
// fading. Each kind attacks by its own rule while alive.
class EnemyKite : public Enemy {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    virtual const KiteKind& kind() const = 0;

    int getBaseDamage() const override { return kind().baseDamage; }
    int getBaseHP() const override { return kind().baseHP; }
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void hpDrained(int amount) override;
    void entityRunOutOfHP(bool critical) override;

    SpineSkeleton* getSkeleton() const { return skeleton.get(); }
    float getAttackCooldown() const { return attackCooldown; }

protected:
    virtual void attack(float dt) = 0;
    // The cooldown counted down; true (and restarted at 2 s) when it has run out.
    bool cooledDown(float dt);
    // Plays the attack once, then the idle loop again.
    void playAttack();

    engine::WeakRef<SpineSkeleton> skeleton;
    float attackCooldown = 0.0f;
};

}  // namespace morvane
