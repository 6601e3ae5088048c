#pragma once
#include "characters/Collectible.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The coins and gems: thrown up and forward when they appear, they fall and bounce on the ground (in a
// flying level they only drift), and when the hero wins they fly to it on their own.
class CollectibleThrown : public Collectible {
public:
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    engine::Vec2 getMinVelocity() const override;
    engine::Vec2 getMaxVelocity() const override;
    void update(float dt) override;

    // Stops its own motion and flies to the hero in 1 s, to be collected when it touches it.
    void autoCollect();
    bool isAutoCollecting() const { return autoCollecting; }

protected:
    // How far above the ground it rests.
    virtual float restHeight() const = 0;

    engine::WeakRef<engine::Sprite> sprite;
    bool autoCollecting = false;
};

}  // namespace morvane
