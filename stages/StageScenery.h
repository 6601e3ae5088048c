#pragma once
#include <vector>

#include "stages/ParallaxGroup.h"

namespace morvane {

// The scenery of one stage as the tables write it: the back list and the front list, in laying order.
struct StageScenery {
    std::vector<ParallaxGroup> back;
    std::vector<ParallaxGroup> front;
};

}  // namespace morvane
