#pragma once

namespace morvane {

// What a parallax layer asks of each of its children: which scroll ratio moves it, and what happens
// when it leaves the terrain window on the left (moved ahead by its distance, or removed).
class ParallaxChildProtocol {
public:
    virtual int getIndex() const = 0;
    virtual bool isReallocable() const = 0;
    virtual void setIsReallocable(bool reallocable) = 0;
    // In points, to the right.
    virtual float getReallocationDistance() const = 0;
    virtual void setReallocationDistance(float distance) = 0;
    // Culling may hide it while it lies outside the layer.
    virtual bool canBeCulled() const = 0;
    virtual void setCanBeCulled(bool cullable) = 0;

protected:
    ~ParallaxChildProtocol() = default;
};

}  // namespace morvane
