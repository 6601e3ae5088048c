#pragma once
#include <functional>
#include <string>

#include "enemies/Obstacle.h"
#include "engine/base/RefPtr.h"

namespace morvane {

class SpineSkeleton;

// One of the pharaoh's giant hands: summoned beside the boss, it closes into a fist and is fired at
// the hero, either sweeping left along a row (coming back for more passes while it has repeats) or
// stamping down into the ground, where it then lies and travels with the world. Two circles touch
// the hero; a sliding hero passes under a sweep but not under a stamp.
class ObstacleAnnubisHand : public Obstacle {
public:
    // The upper hands are 0 (left) and 1 (right), the lower ones 2 and 3; the left ones are even.
    enum Type : int { UPPER_LEFT = 0, UPPER_RIGHT = 1, LOWER_LEFT = 2, LOWER_RIGHT = 3 };
    enum AttackMode : int { HELD = 0, SWEEP = 1, STAMP = 2 };
    // Metres per second.
    static constexpr float FLIGHT_SPEED = 45.0f;
    static constexpr const char* SKELETON = "spine_boss_annubis_hand";

    static ObstacleAnnubisHand* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void update(float dt) override;
    // The collider, then the second circle; a sliding hero passes unless the hand stamps.
    Contact checkCollisionWithNode(CollisionNode* other) override;
    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    float getSpawnPositionY(int, float) override { return 0.0f; }
    void eraseFX(EraseContext) override {}
    // The boss's damage, whoever is touched.
    int getDamage(const ActionEntity*) const override { return damage; }
    int getDamage() const override { return damage; }

    // The boss's skin: the hand's skeleton skin comes with its type.
    virtual void setSkin(const std::string& skin) { bossSkin = skin; }
    virtual void setNumHorizontalRepeats(int repeats) { numHorizontalRepeats = repeats; }

    // Which hand this is (not the entity type, which stays the hand's kind): its look, skin, pace
    // and place beside the boss. A type outside 0-3 changes nothing.
    void setType(int hand);
    void setDamage(int points) { damage = points; }
    // Metres from the boss's reference point.
    engine::Vec2 getOffset() const;
    bool isLeft() const { return handType % 2 == 0; }
    std::string idleAnimation() const;
    std::string closeAnimation() const;
    std::string setHAttackAnimation() const;
    std::string hAttackIdleAnimation() const;
    std::string setVAttackAnimation() const;
    std::string vAttackIdleAnimation() const;

    // Grows and takes the colour of the hero's plane over `seconds`.
    void bringToCharacterPlane(float seconds);
    // The fist closes, `callback` runs, then the hand holds its sweep (or stamp) pose, ready to fly.
    void prepareForHorizontalAttack(std::function<void()> callback);
    void prepareForVerticalAttack(std::function<void()> callback);
    void letMove();
    // Flies when prepared; a hand still closing stays.
    void attack();

    int getHandType() const { return handType; }
    int getAttackMode() const { return attackMode; }
    bool getIsHeld() const { return isHeld; }
    int getNumHorizontalRepeats() const { return numHorizontalRepeats; }
    const std::string& getBossSkin() const { return bossSkin; }
    SpineSkeleton* getSkeleton() const { return skeleton.get(); }

    // Points.
    engine::Vec2 secondCollisionCenter;
    float secondCollisionRadius = 0.0f;

private:
    void prepare(const std::string& start, const std::string& hold, AttackMode mode, std::function<void()> callback);
    void addTrail();
    // Back at the runner after a sweep: held, it returns 22 m to the right and flies again.
    void returnForRepeat();
    void land(float height);

    int handType = UPPER_LEFT;
    std::string bossSkin;
    int numHorizontalRepeats = 0;
    engine::WeakRef<SpineSkeleton> skeleton;
    int attackMode = HELD;
    float timeScale = 1.0f;
    bool isHeld = true;
    int damage = 1;
};

}  // namespace morvane
