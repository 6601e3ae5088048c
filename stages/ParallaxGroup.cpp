#include "stages/ParallaxGroup.h"

#include <cstdio>
#include <utility>

namespace morvane {

ParallaxGroup ParallaxGroup::sprites(int z, std::vector<Frames> frames, std::vector<int> indexes,
                                     std::vector<float> scales, bool repeat, float reallocationFactor, bool cullable,
                                     std::vector<exsp::FX> fxs, engine::Vec2 first, engine::Vec2 step) {
    ParallaxGroup group;
    group.z = z;
    group.frames = std::move(frames);
    group.indexes = std::move(indexes);
    group.scales = std::move(scales);
    group.repeat = repeat;
    group.reallocationFactor = reallocationFactor;
    group.cullable = cullable;
    group.fxs = std::move(fxs);
    group.first = first;
    group.step = step;
    return group;
}

ParallaxGroup ParallaxGroup::sprite(const char* frame, int z, int index, float scale, engine::Vec2 position,
                                    bool repeat, float reallocationFactor, bool cullable, std::vector<exsp::FX> fxs) {
    return sprites(z, {Frames(frame)}, {index}, {scale}, repeat, reallocationFactor, cullable, std::move(fxs),
                   position);
}

ParallaxGroup ParallaxGroup::containers(int z, int count, int index, float reallocationFactor,
                                        std::vector<exsp::FX> fxs, engine::Vec2 first, engine::Vec2 step, float scale) {
    return sprites(z, {Frames(ParallaxInfo::CONTAINER_FRAME, count)}, {index}, {scale}, false, reallocationFactor,
                   false, std::move(fxs), first, step);
}

std::vector<int> ParallaxGroup::indexRange(int first, int last) {
    std::vector<int> indexes;
    for (int index = first; index <= last; ++index) indexes.push_back(index);
    return indexes;
}

std::vector<ParallaxGroup::Frames> ParallaxGroup::numberedFrames(const std::string& prefix, int first, int last,
                                                                 int count) {
    std::vector<Frames> frames;
    for (int number = first; number <= last; ++number) {
        char suffix[16];
        std::snprintf(suffix, sizeof(suffix), "%.2d.png", number);
        frames.emplace_back(prefix + suffix, count);
    }
    return frames;
}

ParallaxGroup ParallaxGroup::onLayer(const std::string& key) const {
    ParallaxGroup group = *this;
    group.layer = key;
    return group;
}

std::vector<ParallaxInfo> ParallaxGroup::expand(const std::string& listKey) const {
    const std::string& key = layer.empty() ? listKey : layer;
    std::vector<ParallaxInfo> entries;
    entries.reserve(size());
    size_t n = 0;
    for (const Frames& run : frames) {
        for (int copy = 0; copy < run.count; ++copy, ++n) {
            const int index = indexes.empty() ? 0 : indexes[n % indexes.size()];
            const float scale = scales.empty() ? 1.0f : scales[n % scales.size()];
            entries.emplace_back(key, run.frame, z, index, scale, first + step * static_cast<float>(n), true, repeat,
                                 reallocationFactor, cullable, fxs);
        }
    }
    return entries;
}

int ParallaxGroup::size() const {
    int count = 0;
    for (const Frames& run : frames) count += run.count;
    return count;
}

}  // namespace morvane
