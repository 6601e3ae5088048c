#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "run/AEClassification.h"
#include "run/CollisionNode.h"

namespace morvane {

class ActionEntityLayer;
class ActionLayer;

// Every thing that lives in a run: the hero, its shots, enemies and bosses, enemy shots, pick-ups,
// obstacles, damage areas and props. It has a type and a category, a velocity, whether it scrolls
// with the world, whether it has been inside the alive window, and a coin reward. Entities are made
// only by `createWithType`, owned by the entity layer once added, and leave the run only through
// `erase`.
class ActionEntity : public CollisionNode {
public:
    // Why an entity is erased.
    enum EraseContext : int {
        LEFT_ALIVE_WINDOW = 0,
        OWN_RULE = 1,
        SELF_DESTROYED = 2,
        REMOVED = 3,
        HIT_TARGET = 4,
    };

    // The entity of the type, with its collider, category and type; none outside 1 to 66. It is in
    // no layer yet.
    static ActionEntity* createWithType(AEClassification::Type type);
    // Its floating bars leave the display with it.
    ~ActionEntity() override;

    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    virtual void setHasEnteredAliveWindow(bool entered) { hasEnteredAliveWindow = entered; }
    virtual void setAliveWindowFlagEnabled(bool enabled) { aliveWindowFlagEnabled = enabled; }
    // Points per second.
    virtual void setLinearVelocity(const engine::Vec2& velocity) { linearVelocity = velocity; }
    // The stage key of the run, once the entity is in its layer.
    virtual void onStage(const std::string&) {}
    // Points per second.
    virtual engine::Vec2 getMinVelocity() const;
    virtual engine::Vec2 getMaxVelocity() const;
    // The height of a spawn in lane `lane` at `fraction` of the lane's span; each kind has its own.
    virtual float getSpawnPositionY(int lane, float fraction) = 0;
    // A lane 0 to 4 from the shared stream, then a fraction from the 48-bit stream.
    virtual float getRandomSpawnPositionY();
    // The lane's height less a fifth of the collision radius.
    virtual float getFlightSpawnPositionY(const std::vector<float>& lanes, int index);
    // A random lane, the top one left out while a tutorial runs.
    virtual float getRandomFlightSpawnPositionY(const std::vector<float>& lanes);
    // Once: the kind's end effects, the boss's kill record, the alive-window report, then removal.
    virtual void erase(EraseContext context);
    virtual void eraseFX(EraseContext) {}
    void hpDrained(int) override {}
    virtual void entityRunOutOfHP(bool critical) = 0;
    // The coin reward (points in a tournament), with the combo's bonus and a chance of gems.
    virtual void spawnMainCurrencyReward();
    // A tournament's points: counted by the run and shown as a floating number where the entity is.
    void gainTournamentPoints(int points) const;
    // What the entity deals when it hits (shots, obstacles); none unless its kind says so.
    virtual int getDamage() const { return 0; }
    virtual bool useLifeBar() const { return false; }
    virtual bool useStaminaBar() const { return false; }
    virtual float getEntityBarWidthMult() const { return 1.0f; }
    virtual float getEntityBarYPositionMult() const { return 2.0f; }

    void hpChanged(int, bool, bool) override {}
    HPDrain drainHP(int damage, bool critical, AEClassification::Type attacker) override;
    // Collisions and the alive-window check off, the record of the kill, pick-up or destruction,
    // then the kind's own end.
    void outOfHP(bool critical) override;

    void setCategory(AEClassification::Category value) { category = value; }
    void setType(AEClassification::Type value) { type = value; }
    AEClassification::Category getCategory() const { return category; }
    AEClassification::Type getType() const { return type; }
    const engine::Vec2& getLinearVelocity() const { return linearVelocity; }
    void setScrollsWithWorld(bool scrolls) { scrollsWithWorld = scrolls; }
    void setMainCurrencyReward(int coins) { mainCurrencyReward = coins; }

    // The action layer that holds the entity (its layer's parent), or null. Before the entity is
    // added (while its kind is made), the run's.
    ActionLayer* getActionLayer() const;
    // The entity layer that holds the entity, or null; before the entity is added, the run's.
    ActionEntityLayer* getEntityLayer() const;

    AEClassification::Category category = AEClassification::NO_CATEGORY;
    AEClassification::Type type = AEClassification::NONE;
    bool hasEnteredAliveWindow = false;
    bool aliveWindowFlagEnabled = false;
    engine::Vec2 linearVelocity;
    bool scrollsWithWorld = false;
    bool isErased = false;
    int mainCurrencyReward = 0;

private:
    // What the entity's parent and its layer's parent were found to be. An insertion anywhere gives the
    // inserted node a new arrival number, so while the parent and arrival match, the holder is the same.
    struct Holders {
        const engine::Node* parent = nullptr;
        uint64_t arrival = 0;
        ActionEntityLayer* entities = nullptr;
        const ActionEntityLayer* layer = nullptr;
        const engine::Node* grandparent = nullptr;
        uint64_t layerArrival = 0;
        ActionLayer* action = nullptr;
    };

    // The display's floating bars of a kind that uses them.
    void addEntityBars();
    void recordEnd();
    void showRewardFlash() const;
    // `count` entities of the type at the reference point, on the entity layer at z `z`; coins of the
    // kinds the remaining total calls for.
    void spawnGems(int count) const;
    void spawnCoins(int total) const;

    mutable Holders _holders;
};

}  // namespace morvane
