#pragma once

#include "stages/StageScenery.h"

namespace morvane {

// The skies of the eight flying stages: a background, most with a sun or a moon, distant cloud
// banks, bands of clouds (some mirrored below the horizon) and front clouds.
class SkyStageScenery {
public:
    // Stage 1 to 8; empty lists for any other number.
    static StageScenery scenery(int stage);
};

}  // namespace morvane
