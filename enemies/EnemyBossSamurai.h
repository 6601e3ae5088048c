#pragma once
#include <functional>
#include <string>

#include "enemies/EnemyBoss.h"

namespace morvane {

// The dojo's boss: a floating armoured samurai that teleports in 22 m ahead of the hero, sends waves
// of slashes at three heights, then casts a magic ball and parries the hero's returns a number of
// times per phase, each return twice as fast; the first return it cannot parry stuns it, and it
// drifts within the hero's reach for a while before vanishing and teleporting in again.
class EnemyBossSamurai : public EnemyBoss {
public:
    enum BossState : int { OFFENSIVE = 2, STUNNED = 3 };
    enum Appearance : int { SHOWN = 0, FADING = 1, HIDDEN = 2 };
    static constexpr int SLASH_TYPE = 44;
    static constexpr int BALL_TYPE = 45;
    static constexpr int HERO_BALL_TYPE = 14;
    // Metres.
    static constexpr float AHEAD = 22.0f;
    static constexpr float STUN_AHEAD = 6.0f;
    static constexpr float PARRY_REACH = 5.0f;

    static EnemyBossSamurai* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getBaseDamage() const override { return 20; }
    int getBaseHP() const override { return 100; }
    std::string getBossSkin() const override { return "BIG BOSS ARMOURED"; }
    std::string angrySFX() const override { return "sfx_samurai_laugh_01.ogg"; }
    engine::Vec2 getRefPoint() const override;
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void hpDrained(int damage) override;
    void entityRunOutOfHP(bool critical) override;

    void appear(float seconds);
    void disappear(float seconds);
    void teleportFX();
    // One wave of slashes, then the magic.
    void attack();
    void magic();

    // Slashes per wave, seconds between them and parries per rally in the phase.
    struct Rhythm {
        int slashes;
        float spacing;
        int parries;
    };
    static const Rhythm& rhythmOf(int phase);

    int appearance = HIDDEN;
    bool isStunned = false;
    int parriesLeft = 0;

protected:
    void onSkeletonEvent(const std::string& name) override;

private:
    void startOffensive();
    void parry();
    void slash(int index);
    void castBall();
    void stun();
    void addStunStars();
    // `animation` once after the current loop ends, then `then`.
    void afterLoop(const std::string& animation, std::function<void()> then);

    engine::WeakRef<engine::Node> floatNode;
};

// The same fight at night with the unmasked skin and the other laugh.
class EnemyBossSamuraiAlternate : public EnemyBossSamurai {
public:
    static EnemyBossSamuraiAlternate* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    std::string getBossSkin() const override { return "BIG BOSS"; }
    std::string angrySFX() const override { return "sfx_samurai_laugh_02.ogg"; }
};

}  // namespace morvane
