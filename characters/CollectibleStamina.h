#pragma once
#include "characters/Collectible.h"

namespace morvane {

// A stamina orb: its particles home in on the hero at 20 m/s; caught, it gives back the stamina of
// one slash.
class CollectibleStamina : public Collectible {
public:
    static CollectibleStamina* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    float getSpawnPositionY(int lane, float fraction) override;
    void onEnter() override;
    void update(float dt) override;
    void entityRunOutOfHP(bool critical) override;
    void eraseFX(EraseContext context) override;

private:
    engine::WeakRef<engine::Node> particles;
};

}  // namespace morvane
