#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/StateMachine.h"
#include "app/StateMachineProtocol.h"
#include "characters/HeroKind.h"
#include "data/Card.h"
#include "engine/base/RefPtr.h"
#include "run/ActionEntity.h"
#include "run/PlayerAction.h"

namespace skeleton {
class Bone;
}

namespace morvane {

class CharacterData;
class CharacterSkeleton;
class CharacterState;
class DamageArea;
class Ghost;

// The hero of a run: the one entity the player steers. Every hero is one of the kinds of HeroKind
// (see CharacterKind), which supply its identity, its number of slashes, its voice genre and its
// stat factors; the stats come from the hero's saved model (hero row plus armour), lowered where
// the level asks for more. Its current state decides how gestures and physics move it; the hero
// itself slashes with the right half of the screen, takes hits, and carries the big power.
class Character : public ActionEntity, public StateMachineProtocol, public ControlManagerObserver {
public:
    // The genre words the hero's voice sounds are named with.
    static constexpr const char* GENRE_MALE = "male";
    static constexpr const char* GENRE_FEMALE = "female";
    static constexpr const char* GENRE_ROBOT = "robot";

    enum Power : int { NORMAL = 0, BIG = 1 };
    enum StaminaAction : int { SLASH = 0, GROUND_JUMP = 1, AIR_JUMP = 2, SLIDE = 3, QUICK_FALL = 4 };

    // A circle that goes with the hero without being an entity: the wider circle pick-ups test.
    class DummyCollisionNode : public CollisionNode {
    public:
        static DummyCollisionNode* createWithInfo(const engine::Vec2& centre, float radius, Material material);
        bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
        int maxHP() const override { return 1; }
        // Its own centre plus its parent's position.
        engine::Vec2 getWorldCollisionCenter() const override;
    };

    static constexpr float SLASH_COOLDOWN = 0.2f;
    static constexpr int MAX_STAMINA = 10000;
    static constexpr float STAMINA_REFILL_SECONDS = 5.0f;
    static constexpr float BIG_POWER_FACTOR = 3.0f;
    static constexpr float BIG_POWER_RADIUS = 1.25f;
    static constexpr int BIG_POWER_HITS = 100;
    static constexpr int INVULNERABILITY_ACTION_TAG = 0;
    static constexpr int POWER_ACTION_TAG = 10001;
    static constexpr float HIT_WARP_SECONDS = 0.4f;
    static constexpr float HIT_WARP_SCALE = 0.1f;
    static constexpr int HIT_BLINKS = 5;
    static constexpr float BLINK_SECONDS = 0.15f;
    // Of the window width: the hero's anchor.
    static constexpr float SPAWN_X = 0.2f;
    static constexpr int NUM_LANES = 4;

    ~Character() override;

    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    // One step: the ghost, the collider's scale, the state, stamina, the animation speed and the
    // slash cooldown.
    void update(float dt) override;

    // ---- place ----
    // x at a fifth of the window width, y the ground height there.
    engine::Vec2 getSpawnPosition() const;
    float getSpawnPositionY(int, float) override { return getSpawnPosition().y; }
    float getShadowPositionX() const override;
    // Points per second.
    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    // Points per second; in bird form the x components are also the accelerations.
    virtual engine::Vec2 getFlightMinVelocity() const;
    virtual engine::Vec2 getFlightMaxVelocity() const;
    // The heights of the flight lanes, lowest first, and the space between two.
    const std::vector<float>& getFlightLanes() const { return laneHeights; }
    float getLaneSpacing() const { return laneSpacing; }
    virtual float getCollectibleNodeScale() const { return isBird ? 1.8f : 2.5f; }

    // ---- stats ----
    // From the saved model's strength, toughness and dexterity through the kind's factors; a hero
    // without a saved model has stats of 0.
    virtual int calculateDamage() const;
    virtual int calculateMaxHP() const;
    virtual float calculateShurikenCooldown() const;
    virtual float calculateShurikenDamage() const;
    // The stats at init, lowered by the level's shortfall of the stat they come from.
    int maxHP() const override;
    virtual int getDamage() const;
    virtual int getShurikenDamage() const;
    float getShurikenCooldown() const { return shurikenCooldown; }
    // `base` x max(1, 10 - shortfall) / 10 in whole numbers: a tenth less for every point the
    // hero lacks, never below a tenth; `base` itself when it lacks nothing.
    static int withShortfall(int base, int current, int required);
    // 2.0 for one uniform draw 0..9 in ten (the draw 0), else 1.0.
    virtual float rollCritic();

    // ---- gestures, life and effects ----
    void performAction(PlayerAction action, bool firstActionOfTouch) override;
    // A hit that took points: flash, shake, stun and slow motion, then blinking invulnerability.
    void hpDrained(int damage) override;
    void entityRunOutOfHP(bool critical) override;
    void regenerateHP(int amount) override;
    void revive(int points) override;
    // Blinks `blinks` times, then can be hurt again; never for a hero out of HP. The stun ends at once.
    virtual void runDeactivateInvulnerabilitySequence(int blinks);
    void setPower(Power value);
    // The running phase begins: the hero starts walking (a bird keeps flying).
    void startRun();
    // For the rest of the run: the bird skeleton, its collider and shadow bone, and flight after
    // `delay` seconds (the morph's length).
    void becomeBird(float delay);
    // The run's own entries into the hero's states: standing before the run, dropping back in after a
    // revive (no second jump; `landed` runs on landing), flying again after a revive as a bird, and
    // springing off a stomped entity at `factor` of a jump.
    void enterIdleState();
    void enterQuickFallingState(std::function<void()> landed);
    void enterFlyingState();
    // The victory show; its state tells the run scene once the show is over.
    void enterVictoryState();
    // Carried into a flying level by the run's intro.
    void enterIntroFlyingState();
    void bounce(float factor);
    // Seconds the body's current animation still runs.
    float getTimeToFinishBodyAnimation() const;
    // Negative when the bird faces one way, positive the other: the shadow bone's horizontal scale,
    // negated.
    virtual float getBirdFaceDirection() const;
    void enableGhost(bool on);
    void cleanGhost();
    // The skeleton plays at the current state's time factor; the run speed is not used.
    void setSpeed(float speed);

    // ---- stamina (computed, never spent) ----
    virtual int maxStamina() const { return MAX_STAMINA; }
    int staminaForAction(StaminaAction action) const;
    void drainStamina(int) {}
    void regenerateStamina(int amount);
    void staminaHasChanged(int oldValue);

    // ---- reading ----
    StateMachine* getStateMachine() override { return stateMachine.get(); }
    CharacterState* getCurrentState() const;
    // The current state's code; -1 before the machine has entered its first state.
    int getStateType() const;
    CharacterSkeleton* getSkeleton() const { return skeleton.get(); }
    Ghost* getGhost() const { return ghost.get(); }
    DummyCollisionNode* getCollectibleNode() const { return collectibleNode.get(); }
    Power getPower() const { return power; }
    bool getIsBird() const { return isBird; }
    bool getIsHitStunned() const { return isHitStunned; }
    int getHitsReceived() const { return hitsReceived; }
    int getStamina() const { return stamina; }
    float getSlashCooldown() const { return slashCooldown; }
    const std::string& getLastSlashAnimation() const { return lastSlashAnimation; }
    const engine::Vec2& getBaseCollisionCenter() const { return baseCollisionCenter; }
    // How far back and forth the bird may fly, in the run's layer space.
    float getFlightMinX() const { return flightMinX; }
    float getFlightMaxX() const { return flightMaxX; }

    virtual Card::Id getIdent() const = 0;
    virtual int getNumSlashes() const = 0;
    virtual std::string getGenre() const = 0;

protected:
    virtual const HeroKind::StatFormulas& getStatFormulas() const { return HeroKind::BASE_FORMULAS; }
    // The model of this hero in the player's data (tournament heroes have their own).
    const CharacterData* getCharacterData() const;

private:
    // One stat of the saved model; 0 without a model.
    int savedStat(int (CharacterData::*stat)() const) const;
    void buildSkeleton();
    void buildFlightLanes();
    void scaleCollider();
    bool canSlashNow(PlayerAction action, bool firstActionOfTouch) const;
    void slash();
    void openSlashArea(float v);
    void onSlashHit(ActionEntity* target, float v);
    void showHitReaction();
    void playHitEyes();
    void endPower();
    // The voice named by `format` ("sfx_voice_%s_...") with the hero's genre.
    std::string voice(const char* format) const;

    engine::RefPtr<StateMachine> stateMachine;
    engine::WeakRef<CharacterSkeleton> skeleton;
    engine::WeakRef<Ghost> ghost;
    engine::WeakRef<DummyCollisionNode> collectibleNode;
    float slashCooldown = 0.0f;
    bool isHitStunned = false;
    int stamina = 0;
    Power power = NORMAL;
    bool isBird = false;
    int hitsReceived = 0;
    int numLanes = NUM_LANES;
    float flightMinX = 0.0f;
    float flightMaxX = 0.0f;
    float laneSpacing = 0.0f;
    std::vector<float> laneHeights;
    std::string lastSlashAnimation;
    std::string referenceBone;
    // Metres.
    engine::Vec2 baseCollisionCenter;
    float baseCollisionRadiusMetres = 0.0f;
    int damage = 0;
    int baseMaxHP = 0;
    float shurikenCooldown = 0.0f;
    float shurikenDamage = 0.0f;
};

}  // namespace morvane
