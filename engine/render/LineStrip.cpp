/*
 * Computes an offset for each point of a line, places one vertex on either side, then puts the
 * pairs in a consistent order.
 */
#include "engine/render/LineStrip.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kNarrowAngle = 1.2217305f;  // 70 degrees
constexpr float kWideAngle = 2.9670596f;    // 170 degrees

// A quarter turn: (1, 0) becomes (0, 1).
Vec2 perpendicular(const Vec2& v) { return Vec2(-v.y, v.x); }

// The offset of the strip's edges from point i.
Vec2 edgeOffset(const std::vector<Vec2>& p, size_t i, float halfWidth) {
    const size_t last = p.size() - 1;
    // For points (0, 0) and (10, 0) with half width 2 the offset is (0, -2), giving vertices (0,
    // -2) and (0, 2).
    if (i == 0) return perpendicular((p[0] - p[1]).getNormalized()) * halfWidth;
    if (i == last) return perpendicular((p[last - 1] - p[last]).getNormalized()) * halfWidth;
    Vec2 toNext = (p[i + 1] - p[i]).getNormalized();
    Vec2 toPrevious = (p[i - 1] - p[i]).getNormalized();
    // Rounding can push the dot product just past 1, where acos would return NaN.
    float angle = std::acos(clampf(toNext.dot(toPrevious), -1.0f, 1.0f));
    Vec2 mean = (toNext + toPrevious).getNormalized();
    if (angle < kNarrowAngle) return perpendicular(mean) * halfWidth;
    if (angle < kWideAngle) return mean * halfWidth;
    // Near a straight line the two unit vectors almost cancel, so their mean has no reliable
    // direction.
    return perpendicular((p[i + 1] - p[i - 1]).getNormalized()) * halfWidth;
}

// Whether segments a-b and c-d cross with both parameters within [0, 1].
bool segmentsCross(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
    const Vec2 ab = b - a, cd = d - c, ac = c - a;
    const float denominator = ab.cross(cd);
    // Parallel segments count as not crossing, which also avoids dividing by zero.
    if (denominator == 0.0f) return false;
    const float s = ac.cross(cd) / denominator;
    const float t = ac.cross(ab) / denominator;
    return s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

}  // namespace

std::vector<Vec2> LineStrip::widen(const std::vector<Vec2>& points, float halfWidth) {
    std::vector<Vec2> vertices;
    // An offset needs a neighbouring point, so fewer than two points give an empty strip.
    if (points.size() < 2) return vertices;
    vertices.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 offset = edgeOffset(points, i, halfWidth);
        vertices.push_back(points[i] + offset);
        vertices.push_back(points[i] - offset);
    }
    // Runs from front to back because each pair is compared with the one before it, which may just
    // have been swapped.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const size_t a = 2 * i, c = 2 * (i + 1);
        if (!segmentsCross(vertices[a], vertices[c + 1], vertices[a + 1], vertices[c]))
            std::swap(vertices[c], vertices[c + 1]);
    }
    return vertices;
}

}  // namespace engine
