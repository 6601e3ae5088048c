#pragma once
#include "characters/CharacterShot.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ParticleSystem;
}

namespace morvane {

// A cannon bomb struck back at its thrower: a spinning, pulsing red bomb trailing dust that flies
// right at its highest speed from its first step, scrolling with the world, and explodes when it
// hits or is removed.
class CharacterShotBomb : public CharacterShot {
public:
    static constexpr const char* FRAME = "red_bomb.png";
    static constexpr const char* ANIMATION = "animation_red_bomb";
    static constexpr const char* DUST = "particles_bomb_dust.plist";

    static CharacterShotBomb* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void update(float dt) override;
    void eraseFX(EraseContext context) override;

    engine::WeakRef<engine::ParticleSystem> trailParticles;
    bool trailParticlesCreated = false;

private:
    void addDust();
};

}  // namespace morvane
