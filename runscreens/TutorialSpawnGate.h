#pragma once

namespace morvane {

// Whether the run may draw its next spawn of a category while a tutorial runs: the in-run tutorials
// hold back the level's own spawning but in the steps that need it.
class TutorialSpawnGate {
public:
    // `category` is an entity category (3 enemies, 5 collectibles, 6 obstacles, 8 others).
    static bool allows(bool running, int tutorialId, int step, int category);
};

}  // namespace morvane
