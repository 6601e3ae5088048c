#pragma once
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace morvane {

class MenuBottomLayer;

// A coin spilled by a broken training dummy: it flies, falls, bounces off the given limits with a
// rebound sound (silent while the menu is blurred), then fades and goes. It pays nothing.
class MenuCoin : public engine::Node {
public:
    static constexpr float FADE_SHARE = 0.4f;  // of the lifetime
    static constexpr float GRAVITY = 24.0f;    // coin heights per second, per second
    static constexpr float MAX_FALL = 48.0f;   // coin heights per second
    static constexpr float MAX_RISE = 24.0f;
    static constexpr float AIR_DRAG = 0.99f;  // per frame
    static constexpr float WALL_BOUNCE = 0.8f;
    static constexpr float FLOOR_BOUNCE = 0.5f;
    static constexpr float FLOOR_DRAG = 0.8f;

    static MenuCoin* create(MenuBottomLayer* owner, float lifetime, float top, float bottom, float left, float right);
    virtual bool init(MenuBottomLayer* owner, float lifetime, float top, float bottom, float left, float right);

    void update(float dt) override;

    // The rebound's volume from the signed vertical speed.
    static float reboundVolume(float verticalVelocity, float height);

    void setVelocity(const engine::Vec2& velocity) { _velocity = velocity; }
    const engine::Vec2& getVelocity() const { return _velocity; }
    float getCoinHeight() const { return _height; }

private:
    void bounce();

    MenuBottomLayer* _owner = nullptr;
    float _top = 0.0f;
    float _bottom = 0.0f;
    float _left = 0.0f;
    float _right = 0.0f;
    float _width = 0.0f;
    float _height = 0.0f;
    engine::Vec2 _velocity;
};

}  // namespace morvane
