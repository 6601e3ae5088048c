#pragma once
#include "enemies/EnemyFlyer.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The bird-man: sweeps into the screen, flashes (only while unhurt) and dives at the hero's anchor,
// then flies out to the left. It moves in screen space, by its own flight alone. A hit breaks off the
// flight; once recovered it dives again at once, the faster, hurt way.
class EnemyBirdman : public EnemyFlyer {
public:
    static EnemyBirdman* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getBaseDamage() const override { return 6; }
    int getBaseHP() const override { return 10; }
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void hpDrained(int amount) override;

    bool getFlightStarted() const { return flightStarted; }
    bool getReadyToAttack() const { return readyToAttack; }
    bool getIsAttacking() const { return isAttacking; }

protected:
    void recovered() override;

private:
    void sweepIn();
    void attack();
    void dive(bool unhurt);

    bool flightStarted = false;
    bool readyToAttack = false;
    bool isAttacking = false;
    engine::WeakRef<engine::Sprite> flash;
};

}  // namespace morvane
