#pragma once
#include <array>

#include "enemies/Enemy.h"

namespace morvane {

// What sets one walking kind apart.
struct WalkerKind {
    int baseDamage;
    int baseHP;
    int coins;
    float speedMultiplier;
    float shadowScale;
    const char* skeleton;
    // Metres ahead of the hero's anchor at full speed.
    float reach;
    const char* attackEvent;
    // Metres.
    float areaRadius;
    // The x velocity at death, as a share of the death maximum.
    float deathPush;
    // Whether the death's blood stays on screen rather than scrolling with the world.
    bool fixedBlood;
    bool criticalCut;
    // The skins of stages 1 to 4.
    std::array<const char*, 4> skins;
};

// The ground enemies that walk at the hero and strike once with a blade when it comes within
// reach: the attack animation's event opens a short damage area. A hit knocks the walker back and
// lets it attack again; the lethal hit throws it back and fades it out.
class EnemyWalker : public Enemy {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    virtual const WalkerKind& kind() const = 0;

    int getBaseDamage() const override { return kind().baseDamage; }
    int getBaseHP() const override { return kind().baseHP; }
    void onStage(const std::string& stageKey) override;
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void hpDrained(int amount) override;
    void entityRunOutOfHP(bool critical) override;
    void onSkeletonEvent(const std::string& name) override;

    SpineSkeleton* getSkeleton() const { return skeleton.get(); }
    bool getAttackDone() const { return attackDone; }
    bool getIsAttacking() const { return isAttacking; }
    bool getIsHit() const { return isHit; }

protected:
    // The one chance to attack: spent here; true when the hero's ground is close enough in height
    // for the attack to start.
    bool spendAttack(const engine::Vec2& position);
    bool withinReach(const engine::Vec2& position) const;
    // The attack's damage area, open for a fifth of the running animation.
    void openAttackArea();

    engine::WeakRef<SpineSkeleton> skeleton;
    bool attackDone = false;
    bool isAttacking = false;
    bool isHit = false;
};

}  // namespace morvane
