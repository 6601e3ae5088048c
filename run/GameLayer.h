#pragma once
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace morvane {

// The world layer of a run. It measures everything against four windows, computed from the window
// size W x H on every call (so they follow a window that changes size).
class GameLayer : public engine::Layer {
public:
    // (0, 0, W, H): what the player sees.
    static engine::Rect ActionWindow();
    // (-0.5 W, -0.2 H, 1.5 W + 14 m, 1.4 H): where entities are spawned.
    static engine::Rect SpawnWindow();
    // (-0.2 W, -0.5 H, 1.4 W, 1.6 H): an entity that leaves it after having been inside is erased.
    static engine::Rect AliveWindow();
    // (-0.6 W, 0, 2.2 W, H): where scenery and ground pieces are laid and recycled.
    static engine::Rect TerrainWindow();
};

}  // namespace morvane
