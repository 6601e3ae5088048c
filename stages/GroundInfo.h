#pragma once
#include <string>
#include <utility>

#include "engine/base/Geometry.h"

namespace morvane {

// One ground piece of a stage; an empty frame is a gap.
struct GroundInfo {
    GroundInfo() = default;
    GroundInfo(int id_, std::string frame_, int parallaxIndex_, float scale_, engine::Vec2 position_,
               float heightOffsetFactor_, float nextHeightOffsetFactor_)
        : id(id_),
          frame(std::move(frame_)),
          parallaxIndex(parallaxIndex_),
          scale(scale_),
          position(position_),
          heightOffsetFactor(heightOffsetFactor_),
          nextHeightOffsetFactor(nextHeightOffsetFactor_) {}

    bool operator==(const GroundInfo& other) const {
        return id == other.id && frame == other.frame && parallaxIndex == other.parallaxIndex && scale == other.scale &&
               position == other.position && heightOffsetFactor == other.heightOffsetFactor &&
               nextHeightOffsetFactor == other.nextHeightOffsetFactor;
    }
    bool operator!=(const GroundInfo& other) const { return !(*this == other); }

    // The piece's state in a level's ground link table.
    int id = 0;
    std::string frame;
    int parallaxIndex = 0;
    float scale = 0.0f;
    // Relative; used only when the piece starts a chain.
    engine::Vec2 position;
    // Vertical offset of a chained piece, in its own bounding-box heights.
    float heightOffsetFactor = 0.0f;
    // Vertical offset of the piece chained after this one, in this piece's bounding-box widths.
    float nextHeightOffsetFactor = 0.0f;
};

}  // namespace morvane
