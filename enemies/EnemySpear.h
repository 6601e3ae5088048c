#pragma once
#include <optional>

#include "enemies/Enemy.h"

namespace morvane {

class DamageArea;

// What sets one spear kind apart. Offsets are metres from the enemy's reference point.
struct SpearKind {
    int baseDamage;
    int baseHP;
    int coins;
    const char* skin;
    float areaRadius;
    engine::Vec2 restOffset;
    float reach;
    const char* thrust;
    engine::Vec2 thrustOffset;
    engine::Vec2 lungeOffset;
    // Where the spear goes when the lunge ends, and when a thrust or a hit is over; none keeps it.
    std::optional<engine::Vec2> lungeEndOffset;
    std::optional<engine::Vec2> backToRestOffset;
    // The lunge's speed as a multiple of the walking minimum.
    float lungeFactor;
    float deathPush;
    // Whether the thrust's stab flash stays on screen rather than scrolling with the world.
    bool fixedStab;
};

// The spear carriers: a damage area follows the spear tip all the time, so touching the spear hurts
// at any moment; within reach of the hero they wind up and lunge, moving the area forward. A hit
// makes the spear harmless while the enemy reels and lets it thrust again.
class EnemySpear : public Enemy {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    virtual const SpearKind& kind() const = 0;

    int getBaseDamage() const override { return kind().baseDamage; }
    int getBaseHP() const override { return kind().baseHP; }
    void hpDrained(int amount) override;
    void entityRunOutOfHP(bool critical) override;
    // Every event but the swordsmen's "SLASH" shows its shared effect.
    void onSkeletonEvent(const std::string& name) override;

    DamageArea* getSpearArea() const;
    SpineSkeleton* getSkeleton() const { return skeleton.get(); }
    bool getAttackDone() const { return attackDone; }
    bool getIsWindingUp() const { return isWindingUp; }
    bool getIsLunging() const { return isLunging; }
    bool getIsHit() const { return isHit; }

protected:
    // The gravity of this step: half of it after a thrust, none while winding up unless rising.
    engine::Vec2 stepGravity(const engine::Vec2& velocity) const;
    // The x of a dead spear carrier, braking less while the run is below full speed.
    float deadVelocity(float vx, float dt) const;
    // Braking from the lunge's speed to a crawl.
    float lungeVelocity(float vx, float dt) const;
    bool mayThrust(const engine::Vec2& position, bool onGround) const;
    // The thrust: the stab after 0.3 s, the thrust animation, the lunge after 0.22 of it.
    void thrust();
    void setSpearOffset(const engine::Vec2& metres);
    // The kind's own part of the start of a thrust (before the animation starts).
    virtual void onThrust() {}
    virtual void onHitStart() {}
    virtual void onHitEnd() {}
    virtual void onDeath() {}

    engine::WeakRef<SpineSkeleton> skeleton;
    bool attackDone = false;
    bool isWindingUp = false;
    bool isLunging = false;
    bool isHit = false;

private:
    void lunge();
    void showStab();
};

}  // namespace morvane
