#pragma once
#include "engine/base/Geometry.h"

namespace morvane {

class FXLayer;

// The pictures of the warp hit, fixed on the screen in front of the entities: the hit's flash
// animation with its expanding circles, run a hundred times faster so that they play at their own
// pace inside the slowed time, and a blink of white light.
class WarpHit {
public:
    static constexpr float PICTURE_SPEED = 100.0f;
    static constexpr const char* TEXTURE = "texture_warp_fx";
    static constexpr const char* ANIMATION = "animation_warp_hit";

    // The sheet and the animation, once they are needed.
    static void preload();
    static void play(FXLayer* front, const engine::Vec2& point);

private:
    static void addCircles(FXLayer* front, const engine::Vec2& point);
};

}  // namespace morvane
