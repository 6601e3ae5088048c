#pragma once
#include <vector>

#include "engine/base/Geometry.h"
#include "ui/ExtendedSpriteFX.h"

namespace morvane {

// The composition of each world's backdrop on the story map, in drawing order: which stage picture
// goes where, at which scale, in how many copies, with which ambient effects, and the particle
// systems, clouds and dust among them.
class SelectLevelBackdrops {
public:
    enum Kind : int {
        SPRITE,         // a plain picture
        EFFECT,         // a picture that carries ambient effects
        PARTICLES,      // a particle system
        CLOUDS,         // drifting clouds at the given points
        RANDOM_CLOUDS,  // drifting clouds at points drawn anew each time
        DUST,           // world 6's dust over the clipped picture
    };
    enum Copies : int { ONE, ROW, TRIPLE };
    enum ScaleKind : int { PLAIN, WHOLE_WIDTH, BASE_SCALE, STRETCHED };

    // A picture laid on a layer's picture: at a point of it, moved up by a share of its own height.
    struct Child {
        const char* frame = nullptr;
        engine::Vec2 at{0.5f, 0.5f};
        float lift = 0.0f;
    };

    struct Layer {
        Kind kind = SPRITE;
        const char* frame = nullptr;
        std::vector<engine::Vec2> at;
        engine::Vec2 scale{1.0f, 1.0f};
        ScaleKind scaleKind = PLAIN;
        Copies copies = ONE;
        int count = 1;
        std::vector<exsp::FX> effects;
        // Particles: grouped, and a factor on the particle count.
        bool grouped = true;
        float particleFactor = 1.0f;
        // The index of an earlier layer of the world whose place this one takes; -1: none.
        int samePlaceAs = -1;
        // Above 0: every copy drawn additive at this opacity.
        int additiveOpacity = 0;
        // Random clouds: for k = 0 to count - 1, `perStep` clouds at x in [0.2 k, 0.2 k + 0.1] and
        // y in [yLow + yLowStep k, yHigh + yHighStep k].
        int perStep = 0;
        float yLow = 0.0f, yLowStep = 0.0f, yHigh = 0.0f, yHighStep = 0.0f;
        // Dust: its alpha factor before cubing.
        float dust = 0.0f;
        std::vector<Child> children;
        // World 8's two gates on the third copy.
        bool gates = false;
    };

    static constexpr int WORLD_COUNT = 8;

    // Empty for a world outside 1 to 8.
    static const std::vector<Layer>& layersOf(int world);
};

}  // namespace morvane
