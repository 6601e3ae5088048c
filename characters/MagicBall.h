#pragma once
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ParticleSystem;
}

namespace morvane {

class ActionEntity;
class SpineSkeleton;

// What the samurai's magic ball is on either side of a parry: a glowing skeleton with a looping
// hum and a trail, flying along its direction at its own speed (never above 30 m/s), and a burst
// with a screen shake where it ends. The ball the samurai throws and the ball the hero strikes back
// both are one.
class MagicBall {
public:
    static constexpr const char* SKELETON = "spine_boss_samurai_magic";
    static constexpr const char* ANIMATION = "03 IDLE MAGIC MOVING";
    static constexpr const char* SOUND = "sfx_samurai_magic.ogg";
    static constexpr const char* HIT_SOUND = "sfx_samurai_magic_hit.ogg";
    static constexpr const char* TRAIL = "particles_samurai_trail.plist";
    static constexpr const char* BURST = "particles_samurai_magic.plist";
    // Metres per second.
    static constexpr float MAX_SPEED = 30.0f;

    virtual ~MagicBall() = default;

    // What the ball deals to whom it is thrown at.
    virtual void setDamage(int value) = 0;
    virtual void setSpeed(float value) { speed = value; }
    // Any length; made a unit vector at the next step.
    virtual void setDirection(const engine::Vec2& value) { direction = value; }
    virtual void setNonDestroyedCallback(std::function<void()> callback) { nonDestroyedCallback = std::move(callback); }
    // Points per second.
    static float getMaxSpeed();
    // The samurai's burst, turned by `degrees`, where `shot` is, and with `shake` the world's shake.
    static void burstAt(ActionEntity& shot, float degrees, bool shake);

    float speed = 0.0f;
    engine::Vec2 direction{1.0f, 0.0f};
    std::function<void()> nonDestroyedCallback;
    engine::WeakRef<SpineSkeleton> skeleton;
    engine::WeakRef<engine::ParticleSystem> trailParticles;
    bool trailParticlesCreated = false;

protected:
    // The skeleton and the hum, which stops whenever the ball leaves the scene.
    void buildBall(ActionEntity& ball);
    // The trail on the first step; the speed kept within 0 and the maximum, the direction made a
    // unit vector, the move along it and the trail following.
    void stepBall(ActionEntity& ball, float dt);
    void stopTrail();
};

}  // namespace morvane
