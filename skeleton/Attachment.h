#pragma once
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace skeleton {

// What a skin puts into a slot. Regions are drawn images with a size; bounding boxes are polygons
// for hit tests and are not drawn.
struct Attachment {
    enum class Kind { Region, BoundingBox };

    Kind kind = Kind::Region;
    std::string name;
    // The image a region shows (its atlas region name); the name when the file gives none.
    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    engine::Color4F color;
    // Bounding boxes: polygon corners in the bone's space.
    std::vector<engine::Vec2> vertices;

    // The corners of a region (or the polygon of a bounding box) in the bone's space.
    std::vector<engine::Vec2> localCorners() const;
};

}  // namespace skeleton
