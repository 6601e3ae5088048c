#pragma once
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

namespace morvane {

class FXLayer;

// The watermelon of the swordman's victory: thrown up from the hand on an arc with its shadow on the
// ground, it splits into four pieces that fall, bounce and tumble, each with its own shadow, and tells
// `done` a second after the split. The pieces never go below the ground.
class Fruit : public engine::Node {
public:
    // One piece: a sprite with its own velocity in piece sizes per second.
    class Chunk : public engine::Sprite {
    public:
        static Chunk* createWithSpriteFrameName(const std::string& frame);
        void setLinearVelocity(const engine::Vec2& velocity) { chunkVelocity = velocity; }
        const engine::Vec2& getLinearVelocity() const { return chunkVelocity; }
        // Falls, moves and turns by the velocity; on the ground (at half its smaller side above
        // `groundY`, in world space) it bounces with 90 % across and 20 % up, reversed.
        void step(float dt, float groundY);

        engine::Vec2 chunkVelocity;
    };

    static constexpr const char* UPDATE_KEY = "UPDATE";

    // `shadowLayer` receives the shadows (not owned); `groundY` is the ground height the pieces fall to.
    static Fruit* create(FXLayer* shadowLayer, float groundY);
    bool init(FXLayer* shadowLayer, float groundY);

    void startAnimation(const engine::Vec2& handPosition, std::function<void()> done);
    // The opacity share of a shadow under something `height` above the ground of a fall `span` high,
    // kept within 0 and 1.
    static float shadowShare(float height, float span);

    float groundY = 0.0f;

private:
    void split(std::function<void()> done);
    engine::Sprite* makeShadow(float scale) const;

    engine::WeakRef<FXLayer> shadowLayer;
    engine::WeakRef<engine::Sprite> shadow;
};

}  // namespace morvane
