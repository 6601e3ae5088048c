#pragma once
#include "enemies/EnemyShot.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ParticleSystem;
}

namespace morvane {

// The samurai's slash wave: a glowing crescent flying at the hero on screen (within 40 m/s each
// way), trailing particles on the highest graphics level only, and bursting where it hits.
class EnemyShotSlash : public EnemyShot {
public:
    static constexpr const char* FRAME = "efxb_samurai_slash.png";
    static constexpr const char* ANIMATION = "animation_enemies_bosses_samurai_slash";

    static EnemyShotSlash* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    void update(float dt) override;
    void eraseFX(EraseContext context) override;

    engine::WeakRef<engine::ParticleSystem> trailParticles;
    bool trailParticlesCreated = false;
};

}  // namespace morvane
