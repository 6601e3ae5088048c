#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace morvane {

// The run's circle collider node, base of every entity.
class CollisionNode : public engine::Node {
public:
    static CollisionNode* create();

    // `radius` in metres; kept in points (times the points-per-metre ratio).
    void setCollisionRadius(float radius);
    float getCollisionRadius() const { return _collisionRadius; }

    // The blob shadow the run's shadow layer draws under the node: its tint, its size factor and
    // the x it is drawn at (the node's own x unless a kind says otherwise).
    const engine::Color3B& getShadowColor() const { return _shadowColor; }
    void setShadowColor(const engine::Color3B& color) { _shadowColor = color; }
    float getShadowScale() const { return _shadowScale; }
    void setShadowScale(float scale) { _shadowScale = scale; }
    virtual float getShadowPositionX() const { return getPositionX(); }

private:
    float _collisionRadius = 0.0f;
    engine::Color3B _shadowColor = engine::Color3B::BLACK;
    float _shadowScale = 1.0f;
};

}  // namespace morvane
