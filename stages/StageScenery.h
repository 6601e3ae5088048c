#pragma once
#include <vector>

#include "stages/ParallaxGroup.h"

namespace morvane {

// The flags of the stage tables, named for reading.
namespace scenery {
constexpr bool TILED = true;
constexpr bool PLACED = false;
constexpr bool CULLABLE = true;
constexpr bool ALWAYS_DRAWN = false;
}  // namespace scenery

// The scenery of one stage as the tables write it: the back list and the front list, in laying order.
struct StageScenery {
    std::vector<ParallaxGroup> back;
    std::vector<ParallaxGroup> front;
};

}  // namespace morvane
