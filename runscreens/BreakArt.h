#pragma once
#include "engine/base/Geometry.h"

namespace morvane {

// How the stage-clear intermission shows each hero: its art, the mirroring of the brush stroke and
// mask, the sparkle point on the art, the art's drift and the corner of the prompt.
class BreakArt {
public:
    // Empty art for a card id outside the ten playable heroes.
    const char* art = "";
    float flipX = 1.0f;
    float flipY = 1.0f;
    engine::Vec2 sparkle;
    // Of the layer's width, over 20 s.
    float drift = 0.0f;
    bool promptOnRight = false;
    bool binaryFlames = false;

    // Null art (with one log line) for any other card id.
    static BreakArt forHero(int cardId);
    // The top slot on the left and the bottom one on the right.
    bool unmirrored() const { return flipX * flipY > 0.0f; }
};

}  // namespace morvane
