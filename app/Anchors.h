#pragma once
#include "engine/base/Geometry.h"

namespace morvane {

// The nine points of the unit square used as anchor points and relative positions (x right, y up).
struct Anchors {
    static constexpr engine::Vec2 MIDDLE{0.5f, 0.5f};
    static constexpr engine::Vec2 BOTTOM_LEFT{0, 0};
    static constexpr engine::Vec2 TOP_LEFT{0, 1};
    static constexpr engine::Vec2 BOTTOM_RIGHT{1, 0};
    static constexpr engine::Vec2 TOP_RIGHT{1, 1};
    static constexpr engine::Vec2 MIDDLE_RIGHT{1, 0.5f};
    static constexpr engine::Vec2 MIDDLE_LEFT{0, 0.5f};
    static constexpr engine::Vec2 MIDDLE_TOP{0.5f, 1};
    static constexpr engine::Vec2 MIDDLE_BOTTOM{0.5f, 0};
};

}  // namespace morvane
