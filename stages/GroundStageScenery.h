#pragma once

#include "stages/StageScenery.h"

namespace morvane {

// The landscapes of the eight ground stages: numbered planes from the far background (plane 01)
// through the ground (plane 11) to the foreground (planes 12 and 13).
class GroundStageScenery {
public:
    // Stage 1 to 8; empty lists for any other number.
    static StageScenery scenery(int stage);
};

}  // namespace morvane
