/*
 * Gives an attachment's outline in bone space: a bounding box returns its own polygon, while a
 * region's rectangle is scaled about its centre, rotated and then moved to its position.
 */
#include "skeleton/Attachment.h"

#include <cmath>

namespace skeleton {

std::vector<engine::Vec2> Attachment::localCorners() const {
    if (kind == Kind::BoundingBox) return vertices;
    float halfWidth = width * scaleX / 2, halfHeight = height * scaleY / 2;
    float radians = rotation * static_cast<float>(M_PI) / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    std::vector<engine::Vec2> corners;
    corners.reserve(4);
    for (auto [cx, cy] : {std::pair{-halfWidth, -halfHeight},
                          {halfWidth, -halfHeight},
                          {halfWidth, halfHeight},
                          {-halfWidth, halfHeight}}) {
        // With a rotation of 90 and half sizes 5 and 2, the corner (-5, -2) turns to (2, -5)
        // before x and y are added.
        corners.emplace_back(x + cx * c - cy * s, y + cx * s + cy * c);
    }
    return corners;
}

}  // namespace skeleton
