#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "stages/ParallaxInfo.h"
#include "ui/ExtendedSpriteFX.h"

namespace morvane {

// A run of scenery entries that share their layer key, z, tiling, reallocation, culling and effects,
// written once in the stage tables and expanded into one ParallaxInfo per sprite. A table row starts
// from one of the makers in `scenery` below and names each value it sets:
//
//   sprite("stage01_layer05_01.png").z(4).index(3).scale(2).at(0.465f, 0.63f).reallocation(3)
//
// What a row leaves out: index 0, scale 1, position (0, 0), no step, placed (not tiled), reallocation
// factor 0, cullable, no effects, and the layer key of the list that holds the group.
class ParallaxGroup {
public:
    // A frame and how many consecutive entries use it.
    struct Frames {
        Frames(const char* frame_, int count_ = 1) : frame(frame_), count(count_) {}
        Frames(std::string frame_, int count_) : frame(std::move(frame_)), count(count_) {}
        std::string frame;
        int count = 1;
    };

    // The frames' entries in order.
    explicit ParallaxGroup(std::vector<Frames> frames) : _frames(std::move(frames)) {}

    ParallaxGroup& z(int z);
    // Every entry takes this scroll-ratio index.
    ParallaxGroup& index(int index);
    // Entry n takes indexes[n % size].
    ParallaxGroup& indexes(std::vector<int> indexes);
    // first, first + 1 … last, in turn.
    ParallaxGroup& indexRange(int first, int last);
    ParallaxGroup& scale(float scale);
    // Entry n takes scales[n % size]; a negative scale mirrors the sprite.
    ParallaxGroup& scales(std::vector<float> scales);
    // The relative position of the first entry; entry n sits at first + step × n.
    ParallaxGroup& at(float x, float y);
    ParallaxGroup& step(float x, float y);
    // Tiled across the terrain window.
    ParallaxGroup& tiled();
    ParallaxGroup& reallocation(float factor);
    ParallaxGroup& alwaysDrawn();
    // Each frame of the group takes `count` consecutive entries.
    ParallaxGroup& eachFrameTimes(int count);
    // Appends effects, in order.
    ParallaxGroup& fx(int kind, float value);
    ParallaxGroup& fxs(const std::vector<exsp::FX>& fxs);
    // Another layer key than its list's.
    ParallaxGroup& onLayer(const std::string& key);

    // The entries in order; every position is relative.
    std::vector<ParallaxInfo> expand(const std::string& listKey) const;
    int size() const;

private:
    // Empty: the key of the list that holds the group.
    std::string _layer;
    int _z = 0;
    std::vector<Frames> _frames;
    std::vector<int> _indexes;
    std::vector<float> _scales;
    bool _repeat = false;
    float _reallocationFactor = 0.0f;
    bool _cullable = true;
    std::vector<exsp::FX> _fxs;
    engine::Vec2 _first;
    engine::Vec2 _step;
};

// The makers a stage table row starts from.
namespace scenery {
// One entry of `frame`.
ParallaxGroup sprite(std::string frame);
// `count` consecutive entries of `frame`.
ParallaxGroup sprites(std::string frame, int count);
ParallaxGroup sprites(std::vector<ParallaxGroup::Frames> frames);
// `count` sprites of the container frame, which only carry effects; never culled.
ParallaxGroup containers(int count = 1);
// prefix01.png … from `first` to `last`, once each.
std::vector<ParallaxGroup::Frames> numbered(const std::string& prefix, int first, int last);
}  // namespace scenery

}  // namespace morvane
