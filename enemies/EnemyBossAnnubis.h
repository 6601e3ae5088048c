#pragma once
#include <functional>
#include <string>
#include <vector>

#include "enemies/EnemyBoss.h"

namespace morvane {

class ObstacleAnnubisHand;

// The desert's boss: a floating pharaoh that fades in 22 m ahead of the hero behind a vanish shader,
// summons two to four giant hands (one more each phase) and fires them one after another at the hero,
// sweeping along rows or, from phase 2 on, stamping into the ground. Once no hand is left it is
// stunned: it sinks and drifts to 6 m ahead of the hero, within reach, for six seconds, then vanishes
// and starts again.
class EnemyBossAnnubis : public EnemyBoss {
public:
    enum BossState : int { ATTACKING = 2, STUNNED = 3 };
    enum VanishState : int { SHOWN = 0, FADING = 1, HIDDEN = 2 };
    static constexpr int HAND_TYPE = 60;
    // Metres.
    static constexpr float AHEAD = 22.0f;
    static constexpr float STUN_AHEAD = 6.0f;
    static constexpr float HOVER = 4.0f;
    static constexpr float STUN_SECONDS = 6.0f;
    static constexpr int STUN_ACTION_TAG = 0;
    static constexpr const char* HAND_ALIVE_TEST = "HAND_ALIVE_TEST";
    // Where the muzzle flashes of the finger shots appear.
    static constexpr const char* SHOT_BONE = "bone3";

    static EnemyBossAnnubis* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getBaseDamage() const override { return 20; }
    int getBaseHP() const override { return 100; }
    std::string getBossSkin() const override { return "EGYPT"; }
    std::string angrySFX() const override { return "sfx_annubis_laugh.ogg"; }
    // The ground under the boss plus 4 m, whatever the lane.
    float getSpawnPositionY(int lane, float fraction) override;
    // Drawn above the entities beside it once in the scene.
    void onEnter() override;
    void update(float dt) override;
    void hpDrained(int damage) override;
    void entityRunOutOfHP(bool critical) override;

    void appear(float seconds);
    void disappear(float seconds);
    // The phase's hands fly in beside the boss, 0.2 s apart; the boss is shown once the last is there.
    void handsAppear();
    // One cycle: the hands shuffled into their firing order and rows, prepared, then fired.
    void attack();

    // The hands of the current cycle in attack order; one that is gone reads as null.
    std::vector<ObstacleAnnubisHand*> getHands() const;

    int vanishState = HIDDEN;
    bool isAttacking = false;

private:
    void startAttack();
    void prepareHand(ObstacleAnnubisHand* hand, int row, bool stamp) const;
    void fire(float afterSeconds);
    void shoot(ObstacleAnnubisHand* hand, bool last);
    // Until no hand is left: then the stun.
    void handAliveTest();
    void stun();
    void endStun();
    // A vanish shader tween of `seconds` on the skeleton from `from` to `to`, then `then`.
    void vanish(float seconds, float from, float to, const char* particles, std::function<void()> then);

    std::vector<engine::WeakRef<ObstacleAnnubisHand>> hands;
};

// The same fight in the desert at night, in the other skin.
class EnemyBossAnnubisAlternate : public EnemyBossAnnubis {
public:
    static EnemyBossAnnubisAlternate* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    std::string getBossSkin() const override { return "SEVILLA"; }
};

}  // namespace morvane
