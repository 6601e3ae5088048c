#pragma once
#include <array>
#include <string>

#include "enemies/EnemyBoss.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The first stage's boss: a rolling siege tower with three cannons. It drives in until 26 m ahead of
// the hero, roars, and fires bombs at a rate that rises with each phase; every few bombs one can be
// struck back. A bomb that hurts it (or any hit) knocks it back within the hero's reach for a while,
// then it retreats to the right and drives in again.
class EnemyBossTower : public EnemyBoss {
public:
    enum BossState : int { ATTACKING = 2, KNOCKED_BACK = 3 };
    enum ActionTag : int { CANNON_TIMER = 0, SWAY = 1, RAISE_UPPER = 2, RAISE_LOWER = 3 };
    static constexpr int BOMB_TYPE = 38;
    static constexpr int CANNONS = 3;
    // Metres ahead of the hero's anchor.
    static constexpr float FIRING_LINE = 26.0f;
    static constexpr float KNOCK_BACK_LINE = 9.2f;
    static constexpr const char* RUN_IDLE = "TOWER RUN IDLE (no cannons)";
    static constexpr const char* FULL_THROTTLE = "TOWER FULL THROTTLE 01";

    static EnemyBossTower* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    ~EnemyBossTower() override;

    int getBaseDamage() const override { return 16; }
    int getBaseHP() const override { return 60; }
    std::string getBossSkin() const override { return "TAWA"; }
    std::string angrySFX() const override { return "sfx_tower_horn.ogg"; }
    engine::Vec2 getRefPoint() const override;
    float getShadowPositionX() const override;
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void hpDrained(int damage) override;
    void entityRunOutOfHP(bool critical) override;

    // Seconds between two cannon shots in the phase.
    static float cannonPeriod(int phase);
    // The cannon of a draw 1..100: the third up to 16, the second up to 41, else the first.
    static int cannonOfDraw(int draw);
    void shootCannon(int cannon);
    // Hit labels show only on the regular tower in the primary mode.
    bool isTweakable() const;
    void addHitLabel(const engine::Vec2& position, bool upright, int repeats);
    void startIdlingSFX();
    void stopIdlingSFX();

    void createFX();
    void updateFX();
    void brakeFX();
    void randomExplosionFXs(int count, float spacing, float scale);
    void explosionFX(const engine::Vec2& point, float scale);

    int shotCount = 1;
    bool specialShotNext = false;
    bool knockedBack = false;
    int idleSoundId = -1;

protected:
    void onSkeletonEvent(const std::string& name) override;

private:
    void startAttack();
    void raiseSections();
    void fireBomb(int cannon);
    void knockBack();
    void retreat();
    void driveIn();
    void explodeAround();
    void removeFX();
    // Where the named bone is, in the tower's parent's space; the tower's position without it.
    engine::Vec2 bonePoint(const char* name) const;
    engine::Size bodySize() const;

    engine::RefPtr<engine::Sprite> exhaustSprite;
    std::array<engine::RefPtr<engine::Sprite>, CANNONS> dustSprites;
    std::array<uint8_t, 2> dustOpacities{};
};

// The fifth stage's tower: stronger, in its legendary skin, and never showing hit labels.
class EnemyBossTowerAlternate : public EnemyBossTower {
public:
    static EnemyBossTowerAlternate* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    int getBaseDamage() const override { return 20; }
    int getBaseHP() const override { return 100; }
    std::string getBossSkin() const override { return "DENSETSU"; }
};

}  // namespace morvane
