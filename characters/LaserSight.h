#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

class ActionEntity;
class FreeTransformSprite;

// The aiming laser of a shooting enemy: a red wedge from the shooter to an aim point that chases the
// target, and a reticle at the aim point, with a timed appear (`appearTime`), aim and fire
// (`aimTime`, firing at appear + 0.48 of it). The sight stays until its creator removes it; a
// shooter or target that goes away leaves the beam where it was.
class LaserSight : public engine::Node {
public:
    static constexpr const char* UPDATE_KEY = "LASER_UPDATE";

    static LaserSight* create(float appearTime, float aimTime, ActionEntity* shooter, ActionEntity* target,
                              float follow);
    bool init(float appearTime, float aimTime, ActionEntity* shooter, ActionEntity* target, float follow);

    // The aim point and the beam stop following; the timed animation goes on.
    void halt();
    // In the parent's space.
    const engine::Vec2& getAimPoint() const { return aimPoint; }
    // The aim point chases the target by `follow` x dt of the way (all of it once the step passes
    // it); the beam spans the shooter to the aim point.
    void updateSight(float dt);

private:
    void animate(float appearTime, float aimTime);

    engine::Vec2 aimPoint;
    engine::WeakRef<ActionEntity> shooter;
    engine::WeakRef<ActionEntity> target;
    engine::WeakRef<engine::Node> beams;
    engine::WeakRef<FreeTransformSprite> firstBeam;
    engine::WeakRef<FreeTransformSprite> secondBeam;
    engine::WeakRef<engine::Sprite> reticle;
    engine::WeakRef<engine::Sprite> reticleFlash;
    float follow = 0.0f;
};

}  // namespace morvane
