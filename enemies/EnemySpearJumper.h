#pragma once
#include "enemies/EnemySpear.h"

namespace morvane {

// The spear jumper: leaps into the screen, lands and runs, and 18 m ahead of the hero jumps up and
// thrusts from above. Its skeleton's events show nothing before its first landing.
class EnemySpearJumper : public EnemySpear {
public:
    static EnemySpearJumper* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    const SpearKind& kind() const override;

    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;

    bool getEntryJumpDone() const { return entryJumpDone; }

protected:
    void onThrust() override;

private:
    engine::Vec2 stepVelocity(engine::Vec2 velocity, float dt) const;
    // The entry leap, or the landing that ends a leap.
    void leapOrLand(bool onGround);

    bool entryJumpDone = false;
    bool listening = false;
};

}  // namespace morvane
