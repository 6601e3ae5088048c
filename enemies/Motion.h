#pragma once
#include "engine/base/Geometry.h"

namespace morvane {

// Each component kept between the bounds' components.
inline engine::Vec2 clampVelocity(const engine::Vec2& v, const engine::Vec2& low, const engine::Vec2& high) {
    return {engine::clampf(v.x, low.x, high.x), engine::clampf(v.y, low.y, high.y)};
}

}  // namespace morvane
