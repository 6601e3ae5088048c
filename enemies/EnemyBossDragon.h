#pragma once
#include <string>
#include <vector>

#include "enemies/DragonAttacks.h"
#include "enemies/EnemyBoss.h"

namespace morvane {

class DamageArea;

// The second stage's boss, fought in flight: a dragon's head hovering 25 m ahead of the bird behind
// a shield, keeping its mouth level with the bird and spitting fireballs: single shots, three shots
// across the lanes, and a high shot that falls back as a rain. The last drop of each rain is a
// fireball of the hero's own that stuns the dragon: the shield drops and the dragon sinks slowly out
// of the screen, and only then can the bird hurt it. Its long body is drawn in the scenery.
class EnemyBossDragon : public EnemyBoss {
public:
    enum BossState : int { ATTACKING = 2, AFTER_HIGH_SHOT = 3, AFTER_TRIPLE = 4 };
    enum ActionTag : int { ATTACK_CYCLE = 0, SINKING = 1 };
    static constexpr int FIREBALL_TYPE = 43;
    static constexpr int HERO_FIREBALL_TYPE = 13;
    // Metres ahead of the hero's anchor.
    static constexpr float AHEAD = 25.0f;
    static constexpr float WAITING_SECONDS = 7.5f;
    static constexpr float STUN_SINKING = 12.0f;
    static constexpr float PHASE_END_SINKING = 6.0f;
    static constexpr float DEATH_SINKING = 15.0f;

    static EnemyBossDragon* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    ~EnemyBossDragon() override;

    int getBaseDamage() const override { return 20; }
    int getBaseHP() const override { return 100; }
    std::string getBossSkin() const override { return "RAIJIN"; }
    std::string angrySFX() const override { return "sfx_dragon_roar.ogg"; }
    float getSpawnPositionY(int, float) override { return 0.0f; }
    float getFlightSpawnPositionY(const std::vector<float>& lanes, int index) override;
    float getEntityBarYPositionMult() const override { return 1.4f; }
    // Refused while shielded, with the deflection's show; the rain's last drop stuns. A hit on the
    // shield answers as not counting.
    HPDrain drainHP(int damage, bool critical, AEClassification::Type source) override;
    void hpDrained(int damage) override;
    void entityRunOutOfHP(bool critical) override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    void fire(DragonAttacks::FireType type);
    void finishTripleFire();
    engine::Vec2 dragonNormalPosition() const;
    // The slow sink out of the screen (tag 1), ending the stun.
    void runGoOutAnimation(float seconds);

    DamageArea* getBodyArea() const;
    const std::vector<engine::RefPtr<engine::Node>>& getBodyContainers() const { return bodyContainers; }

    float mouthHeight = 0.0f;
    bool isWaiting = true;
    int fireCount = 0;
    bool isTripleFiring = false;
    int stunSoundId = -1;

protected:
    void onSkeletonEvent(const std::string& name) override;
    // The stage effect kind of the body's scenery, by the skin.
    int bodyKind() const;

private:
    void layOutBody();
    void chase(float dt);
    void startAttackCycle();
    void chooseAndFire();
    void tripleFire();
    void highShot();
    void horizontalShot();
    void topShot();
    void rain();
    void stun();
    void endSinking();
    void loopStunSound();
    void stopStunSound();
    void deflect();
    void setBodyAreaOn(bool on);
    // The named bone in the dragon's parent's space; the dragon's position without it.
    engine::Vec2 bonePoint(const char* name) const;
    // A smoke of the shot at the mouth shifted by shares of its size, on the front effects: where it
    // is, where its fireballs leave, its size (zero without its frame) and its animation's length.
    struct Smoke {
        engine::Vec2 at;
        engine::Vec2 exit;
        engine::Size size;
        float seconds = 0.0f;
    };
    Smoke addSmoke(const engine::Vec2& mouth, const engine::Vec2& shift, float rotation);
    ActionEntity* addFireball(const engine::Vec2& at, float rotation, const engine::Vec2& velocity);

    std::vector<engine::RefPtr<engine::Node>> bodyContainers;
    std::vector<engine::RefPtr<ActionEntity>> topShots;
};

// The sixth stage's dragon in its storm skin, with its own body.
class EnemyBossDragonAlternate : public EnemyBossDragon {
public:
    static EnemyBossDragonAlternate* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    std::string getBossSkin() const override { return "SUSANOO"; }
};

}  // namespace morvane
