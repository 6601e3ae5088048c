#pragma once
#include "enemies/EnemyFlyer.h"

namespace morvane {

// The small bird that hangs in the air at one of five heights and is carried to the hero by the
// scrolling world. In a flying level a hit only makes it blink.
class EnemyBirdo : public EnemyFlyer {
public:
    static EnemyBirdo* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getBaseDamage() const override { return 2; }
    int getBaseHP() const override { return 1; }
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;

protected:
    bool reels() const override;
};

}  // namespace morvane
