#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "ui/ExtendedSpriteFX.h"

namespace morvane {

// One scenery sprite of a stage: exactly what the parallax layer needs to place it, plus the
// effects every sprite made for it gets.
struct ParallaxInfo {
    // The frame of a sprite that only carries effects.
    static constexpr const char* CONTAINER_FRAME = "parallax_container.png";

    ParallaxInfo() = default;
    ParallaxInfo(std::string layer_, std::string frame_, int z_, int index_, float scale_, engine::Vec2 position_,
                 bool relative_, bool repeat_, float reallocationFactor_, bool cullable_, std::vector<exsp::FX> fxs_)
        : layer(std::move(layer_)),
          frame(std::move(frame_)),
          z(z_),
          index(index_),
          scale(scale_),
          position(position_),
          relative(relative_),
          repeat(repeat_),
          reallocationFactor(reallocationFactor_),
          cullable(cullable_),
          fxs(std::move(fxs_)) {}

    bool operator==(const ParallaxInfo& other) const {
        return layer == other.layer && frame == other.frame && z == other.z && index == other.index &&
               scale == other.scale && position == other.position && relative == other.relative &&
               repeat == other.repeat && reallocationFactor == other.reallocationFactor && cullable == other.cullable &&
               fxs == other.fxs;
    }
    bool operator!=(const ParallaxInfo& other) const { return !(*this == other); }

    // The layer key: which layer the sprite lands on, whatever list holds it.
    std::string layer;
    std::string frame;
    // Also the node's tag.
    int z = 0;
    // Key into the layer's scroll-ratio map.
    int index = 0;
    // Negative values mirror the sprite.
    float scale = 1.0f;
    // Fractions of the layer width and reference height when relative.
    engine::Vec2 position;
    bool relative = true;
    // Tiled across the terrain window.
    bool repeat = false;
    // How far, in window widths, a sprite that is not tiled travels before it comes round again.
    float reallocationFactor = 0.0f;
    bool cullable = false;
    std::vector<exsp::FX> fxs;
};

}  // namespace morvane
