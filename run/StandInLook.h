#pragma once

namespace morvane {

class CollisionNode;

// What the stand-in kinds look like until their own art and skeletons come: a translucent box over
// their collider, blue for the hero, red for enemies and grey for anything else, so a snapshot of a
// run shows where every entity is.
class StandInLook {
public:
    enum Kind : int { HERO = 0, ENEMY = 1, OTHER = 2 };
    // Adds the box as a child of `node`, centred on its collider (a collider of radius 0 gets none).
    static void addTo(CollisionNode* node, Kind kind);
};

}  // namespace morvane
