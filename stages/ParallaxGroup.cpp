/*
 * Builds runs of scenery entries through chained setters and unrolls them into ParallaxInfo
 * values. A maker in scenery supplies the frames with their counts, the setters store the shared
 * values and return the same group, and expand() combines them without changing the group, so it
 * can be expanded again under another list key. Setters replace what was stored, except the effect
 * calls, which append.
 */
#include "stages/ParallaxGroup.h"

#include <cstdio>
#include <utility>

namespace morvane {

ParallaxGroup& ParallaxGroup::z(int z) {
    _z = z;
    return *this;
}

ParallaxGroup& ParallaxGroup::index(int index) { return indexes({index}); }

ParallaxGroup& ParallaxGroup::indexes(std::vector<int> indexes) {
    _indexes = std::move(indexes);
    return *this;
}

// Replaces any earlier indexes. With (2, 4), five entries get 2, 3, 4, 2, 3; a first above last
// leaves the list empty, so expand() falls back to index 0.
ParallaxGroup& ParallaxGroup::indexRange(int first, int last) {
    _indexes.clear();
    for (int index = first; index <= last; ++index) _indexes.push_back(index);
    return *this;
}

ParallaxGroup& ParallaxGroup::scale(float scale) { return scales({scale}); }

ParallaxGroup& ParallaxGroup::scales(std::vector<float> scales) {
    _scales = std::move(scales);
    return *this;
}

ParallaxGroup& ParallaxGroup::at(float x, float y) {
    _first = {x, y};
    return *this;
}

ParallaxGroup& ParallaxGroup::step(float x, float y) {
    _step = {x, y};
    return *this;
}

ParallaxGroup& ParallaxGroup::tiled() {
    _repeat = true;
    return *this;
}

ParallaxGroup& ParallaxGroup::reallocation(float factor) {
    _reallocationFactor = factor;
    return *this;
}

ParallaxGroup& ParallaxGroup::alwaysDrawn() {
    _cullable = false;
    return *this;
}

// Overwrites the counts the maker gave: a group made with count 3 and then given 2 here expands to
// two entries per frame.
ParallaxGroup& ParallaxGroup::eachFrameTimes(int count) {
    for (Frames& run : _frames) run.count = count;
    return *this;
}

ParallaxGroup& ParallaxGroup::fx(int kind, float value) {
    _fxs.push_back({kind, value});
    return *this;
}

ParallaxGroup& ParallaxGroup::fxs(const std::vector<exsp::FX>& fxs) {
    _fxs.insert(_fxs.end(), fxs.begin(), fxs.end());
    return *this;
}

ParallaxGroup& ParallaxGroup::onLayer(const std::string& key) {
    _layer = key;
    return *this;
}

std::vector<ParallaxInfo> ParallaxGroup::expand(const std::string& listKey) const {
    const std::string& key = _layer.empty() ? listKey : _layer;
    std::vector<ParallaxInfo> entries;
    entries.reserve(size());
    size_t n = 0;
    for (const Frames& run : _frames) {
        for (int copy = 0; copy < run.count; ++copy, ++n) {
            // n runs on from one frame to the next instead of restarting: with frame a twice,
            // frame b once and indexes 4 and 7, a gets 4 and 7, b gets 4. The empty checks also
            // keep the modulo from dividing by zero.
            const int index = _indexes.empty() ? 0 : _indexes[n % _indexes.size()];
            const float scale = _scales.empty() ? 1.0f : _scales[n % _scales.size()];
            entries.emplace_back(key, run.frame, _z, index, scale, _first + _step * static_cast<float>(n), true,
                                 _repeat, _reallocationFactor, _cullable, _fxs);
        }
    }
    return entries;
}

int ParallaxGroup::size() const {
    int count = 0;
    for (const Frames& run : _frames) count += run.count;
    return count;
}

namespace scenery {

ParallaxGroup sprite(std::string frame) { return sprites(std::move(frame), 1); }

ParallaxGroup sprites(std::string frame, int count) {
    return ParallaxGroup({ParallaxGroup::Frames(std::move(frame), count)});
}

ParallaxGroup sprites(std::vector<ParallaxGroup::Frames> frames) { return ParallaxGroup(std::move(frames)); }

ParallaxGroup containers(int count) { return sprites(ParallaxInfo::CONTAINER_FRAME, count).alwaysDrawn(); }

std::vector<ParallaxGroup::Frames> numbered(const std::string& prefix, int first, int last) {
    std::vector<ParallaxGroup::Frames> frames;
    for (int number = first; number <= last; ++number) {
        char suffix[16];
        // The precision pads to at least two digits: 3 gives 03.png, 100 stays 100.png.
        std::snprintf(suffix, sizeof(suffix), "%.2d.png", number);
        frames.emplace_back(prefix + suffix, 1);
    }
    return frames;
}

}  // namespace scenery
}  // namespace morvane
