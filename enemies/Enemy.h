#pragma once
#include <string>

#include "engine/base/RefPtr.h"
#include "run/ActionEntity.h"
#include "stages/Ground.h"

namespace morvane {

class FXLayer;
class SpineSkeleton;

// The base of every enemy, boss and the tournament rival: damage and maximum hit points scaled by
// the level, a horizontal speed multiplier over the velocity envelopes used alive and dead, a held
// attack entity that goes with the enemy, the two flags the kill accounting reads, and the effects its
// skeleton's events trigger. Each kind's init calls this one first and then sets its reward and
// multiplier.
class Enemy : public ActionEntity {
public:
    ~Enemy() override;
    // Leaving the run, the enemy takes its held attack with it.
    void cleanup() override;

    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    virtual void setLastHitByJumping(bool byJumping);
    // The shared effects of a skeleton event; `value` is the aim height of the firing events.
    virtual void addCommonEventFX(const std::string& name, float value);
    // Each kind's constants; 1 for a kind still to come.
    virtual int getBaseDamage() const { return 1; }
    virtual int getBaseHP() const { return 1; }
    int getDamage() const { return damage; }
    // Points per second.
    virtual engine::Vec2 getBaseMinVelocity() const;
    virtual engine::Vec2 getBaseMaxVelocity() const;
    virtual engine::Vec2 getDeathMinVelocity() const;
    virtual engine::Vec2 getDeathMaxVelocity() const;

    int maxHP() const override { return maxHitPoints; }
    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    bool useLifeBar() const override { return true; }

    // Base damage times the running level's toughness; base HP times its strength.
    int calculateDamage() const;
    int calculateMaxHP() const;

    bool getLastHitByJumping() const { return lastHitByJumping; }
    bool getIsBoss() const { return isBoss; }
    // The skin its skeleton shows, for the kill tally; empty without a skeleton.
    virtual std::string getSkinName() const;
    ActionEntity* getAttackEntity() const { return attackEntity.get(); }
    float getSpeedMultiplier() const { return speedMultiplier; }

    engine::RefPtr<ActionEntity> attackEntity;
    float speedMultiplier = 1.0f;
    bool isBoss = false;
    bool lastHitByJumping = false;
    int damage = 0;
    int maxHitPoints = 0;

protected:
    // The kind's skeleton as a child, looping `idle` on track 0; null when the skeleton is missing.
    SpineSkeleton* addSkeleton(const std::string& name, const std::string& skin, const std::string& idle);
    // Holds `entity` as the attack entity, releasing the one held before.
    void holdAttackEntity(ActionEntity* entity);
    // Erases the held attack entity (removed from outside) and lets it go.
    void dropAttackEntity();
    // An enemy damage area with this enemy's damage at `position`, added to the entity layer.
    ActionEntity* addDamageArea(const engine::Vec2& position, int hits);
    // Grows an area to `radius` metres at once for `hold` s, shrinks it over `shrink` s, then erases it.
    static void burst(ActionEntity* area, float radius, float grow, float hold, float shrink, bool dropHeld,
                      Enemy* holder);

    // A bomb's burst where the enemy is: the red dust, a bang and a 10 m damage area for 0.15 s.
    void blowUp();

    // The hero's anchor, and the share of the reach that counts at the run's speed (all of it only at
    // full speed).
    engine::Vec2 heroSpawnPosition() const;
    float reachFactor() const;
    Ground::HeightInfo groundAt(float x) const;
    // Lands `position` on the ground when it comes down onto it: y raised to the surface, the fall
    // stopped. True when it then stands on the ground.
    bool landOnGround(engine::Vec2& position, engine::Vec2& velocity) const;
    // x slowed by the death deceleration (times `factor`) and kept between 0 and the death maximum.
    float deadVelocityX(float vx, float dt, float factor = 1.0f) const;
    engine::Vec2 gravity() const;
    // A living enemy's own pace: twice the walking minimum towards the hero each second, within the
    // envelope.
    engine::Vec2 walkVelocity(engine::Vec2 velocity, float dt) const;
    // The x of a reeling enemy, braking at half the death deceleration.
    float reelVelocityX(float vx, float dt) const;

    FXLayer* frontLayer() const;
    FXLayer* backLayer() const;
    // Adds an effect to a layer, plainly (it scrolls with the world) or fixed on screen.
    static void addEffect(FXLayer* layer, engine::Node* effect, bool fixed);

    // The common end of a beaten enemy: blinks, bleeds (more on a critical kill), is pushed back by
    // `push` times the death maximum x, plays `animation` once and fades out over 0.8 s to be erased;
    // `turn` also tips it over by 90 degrees.
    void playDeath(SpineSkeleton* skeleton, bool critical, const std::string& animation, float push, bool fixedBlood,
                   bool turn);
    // Starts `animation` once on track 0 and, when it completes, `then` (at once when the skeleton or
    // the animation is missing).
    static void playOnce(SpineSkeleton* skeleton, const std::string& animation, std::function<void()> then);
    static void loop(SpineSkeleton* skeleton, const std::string& animation);
    // Every event of the skeleton comes to `onSkeletonEvent` from now on.
    void listenToEvents(SpineSkeleton* skeleton);
    // The shared effect of the event unless a kind answers it otherwise.
    virtual void onSkeletonEvent(const std::string& name) { addCommonEventFX(name, 0.0f); }
    // A short white flash of the skeleton.
    static void blink(SpineSkeleton* skeleton);

private:
    void spawnShot(AEClassification::Type type, const engine::Vec2& velocity) const;
};

}  // namespace morvane
