#pragma once
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Widens a polyline into a triangle strip of two vertices per point, p + n and p − n, with n a
// vector of length `halfWidth`: perpendicular to (p0 − p1) at the first point and to (p[k−1] − p[k])
// at the last; at a middle point, with a the angle between the unit vectors towards the next and the
// previous point, the perpendicular of their mean when a < 70°, their mean when a < 170°, else the
// perpendicular of (next − previous). A second pass swaps the vertices of a point when the segment from
// the first vertex of the pair before to its own second vertex misses the other diagonal, so that the
// strip never folds over itself.
class LineStrip {
public:
    static std::vector<Vec2> widen(const std::vector<Vec2>& points, float halfWidth);
};

}  // namespace engine
