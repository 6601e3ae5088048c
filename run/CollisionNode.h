#pragma once
#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "run/GameStateObserver.h"
#include "run/LifeProtocol.h"

namespace morvane {

// The run's circle collider: an engine node with one circle (a centre offset from the node's
// position, turned with the node, and a radius), hit points, a material and a blob-shadow look.
// Callers give metres; the node keeps points (metres times the points-per-metre ratio). It watches
// the run state without callbacks, so every entity can read it.
class CollisionNode : public engine::Node, public LifeProtocol, public GameStateObserver {
public:
    // What a struck collider sounds like.
    enum Material : int { NONE = 0, FLESH = 1, METAL = 2, WOOD = 3, MAGIC = 4 };

    // The outcome of a circle test: whether the circles touch, and the point on the line between the
    // centres at the fraction r1 / (r1 + r2) from this one's, computed either way.
    struct Contact {
        bool touching = false;
        engine::Vec2 point;
    };

    // A bare collider at the origin with radius 0 and no material.
    static CollisionNode* create();
    ~CollisionNode() override;

    // Entering the scene gives the node its blob shadow on the run's shadow layer (when it has one and
    // the level is on foot); leaving takes it away.
    void onEnter() override;
    void onExit() override;

    virtual void setAreCollisionsEnabled(bool enabled) { areCollisionsEnabled = enabled; }
    // `centre` and `radius` in metres.
    virtual bool initWithInfo(const engine::Vec2& centre, float radius, Material material);
    // Touching when the squared centre distance is at most (r1 + r2) squared; nothing touches while
    // either node has collisions off. Kinds may replace the test.
    virtual Contact checkCollisionWithNode(CollisionNode* other);
    // The test of two circles given by their centres and radii, with the contact point as above.
    static Contact circleContact(const engine::Vec2& mine, float radius, const engine::Vec2& theirs, float otherRadius);
    virtual engine::Vec2 getWorldCollisionCenter() const;
    // Where effects and rewards appear; the world collision centre unless a kind moves it.
    virtual engine::Vec2 getRefPoint() const { return getWorldCollisionCenter(); }
    // The blob shadow the run's shadow layer draws under the node: its tint, its size factor and
    // the x it is drawn at (the node's own x unless a kind says otherwise).
    const engine::Color3B& getShadowColor() const { return shadowColor; }
    void setShadowColor(const engine::Color3B& color) { shadowColor = color; }
    float getShadowScale() const { return shadowScale; }
    void setShadowScale(float scale) { shadowScale = scale; }
    virtual float getShadowPositionX() const { return getPositionX(); }

    int maxHP() const override { return 0; }
    void hpChanged(int, bool, bool) override {}
    void outOfHP(bool) override {}
    void hpDrained(int) override {}

    // Whether a circle of `radius` (points) swept from `from` to `to` touches this one, tested at
    // ceil(length / radius) + 1 evenly spaced points, first to last. False with collisions off, out
    // of HP, for a zero-length segment or a radius that is not above 0.
    bool checkCollisionWithSegment(const engine::Vec2& from, const engine::Vec2& to, float radius) const;

    // Grows the radius from its base to `radius` (metres) after `delay`, holds it, shrinks it back and
    // then calls `callback` (when given), as one action tagged RADIUS_ACTION_TAG; any earlier one is
    // stopped and the radius starts from its base.
    void radiusAction(float radius, float delay, float growTime, float holdTime, float shrinkTime,
                      std::function<void()> callback);
    static constexpr int RADIUS_ACTION_TAG = 0;

    // position + the offset turned by -rotation degrees.
    static engine::Vec2 calculateWorldCenter(const engine::Vec2& position, const engine::Vec2& offset,
                                             float rotationDegrees);

    // In metres; kept in points.
    void setCollisionCenter(const engine::Vec2& centre);
    void setCollisionRadius(float radius);
    const engine::Vec2& getCollisionCenter() const { return collisionCenter; }
    float getCollisionRadius() const { return collisionRadius; }
    float getBaseCollisionRadius() const { return baseCollisionRadius; }
    Material getMaterial() const { return material; }
    bool getAreCollisionsEnabled() const { return areCollisionsEnabled; }

    // Points.
    engine::Vec2 collisionCenter;
    float collisionRadius = 0.0f;
    Material material = NONE;
    bool hasShadow = false;
    float shadowScale = 1.0f;
    engine::Color3B shadowColor = engine::Color3B::BLACK;
    bool areCollisionsEnabled = false;
    float baseCollisionRadius = 0.0f;
};

}  // namespace morvane
