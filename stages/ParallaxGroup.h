#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "stages/ParallaxInfo.h"
#include "ui/ExtendedSpriteFX.h"

namespace morvane {

// A run of scenery entries that share their layer key, z, tiling, reallocation, culling and effects,
// written once in the stage tables and expanded into one ParallaxInfo per sprite.
struct ParallaxGroup {
    // A frame and how many consecutive entries use it.
    struct Frames {
        Frames(const char* frame_, int count_ = 1) : frame(frame_), count(count_) {}
        Frames(std::string frame_, int count_) : frame(std::move(frame_)), count(count_) {}
        std::string frame;
        int count = 1;
    };

    // Empty: the key of the list that holds the group.
    std::string layer;
    int z = 0;
    std::vector<Frames> frames;
    // Entry n takes indexes[n % size] and scales[n % size].
    std::vector<int> indexes;
    std::vector<float> scales;
    bool repeat = false;
    float reallocationFactor = 0.0f;
    bool cullable = true;
    std::vector<exsp::FX> fxs;
    // Entry n sits at first + step × n.
    engine::Vec2 first;
    engine::Vec2 step;

    static ParallaxGroup sprites(int z, std::vector<Frames> frames, std::vector<int> indexes, std::vector<float> scales,
                                 bool repeat, float reallocationFactor, bool cullable, std::vector<exsp::FX> fxs,
                                 engine::Vec2 first, engine::Vec2 step = {});
    static ParallaxGroup sprite(const char* frame, int z, int index, float scale, engine::Vec2 position, bool repeat,
                                float reallocationFactor, bool cullable, std::vector<exsp::FX> fxs = {});
    // Effect carriers: never tiled, never culled.
    static ParallaxGroup containers(int z, int count, int index, float reallocationFactor, std::vector<exsp::FX> fxs,
                                    engine::Vec2 first, engine::Vec2 step = {}, float scale = 1.0f);
    static std::vector<int> indexRange(int first, int last);
    // prefix01.png … prefixNN.png, each `count` times.
    static std::vector<Frames> numberedFrames(const std::string& prefix, int first, int last, int count = 1);

    // The same group with another layer key than its list's.
    ParallaxGroup onLayer(const std::string& key) const;

    // The entries in order; every position is relative.
    std::vector<ParallaxInfo> expand(const std::string& listKey) const;
    int size() const;
};

}  // namespace morvane
