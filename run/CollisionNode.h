#pragma once
#include "engine/scene/Node.h"

namespace morvane {

// The run's circle collider node, base of every entity.
class CollisionNode : public engine::Node {
public:
    static CollisionNode* create();

    // `radius` in metres; kept in points (times the points-per-metre ratio).
    void setCollisionRadius(float radius);
    float getCollisionRadius() const { return _collisionRadius; }

private:
    float _collisionRadius = 0.0f;
};

}  // namespace morvane
