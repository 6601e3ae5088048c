#include "runscreens/TutorialSpawnGate.h"

namespace morvane {
namespace {

// The steps of an in-run tutorial during which one category may spawn.
struct Opening {
    int tutorialId;
    int step;
    int category;
};
const Opening kOpenings[] = {
    {1, 7, 5},  // the sushi
    {1, 9, 8},  // the training dummies
    {6, 8, 3},  // the enemies to shoot
};
const int kInRunTutorials[] = {1, 6};

}  // namespace

bool TutorialSpawnGate::allows(bool running, int tutorialId, int step, int category) {
    if (!running) return true;
    bool inRun = false;
    for (int id : kInRunTutorials) inRun = inRun || id == tutorialId;
    if (!inRun) return true;
    for (const Opening& opening : kOpenings) {
        if (opening.tutorialId == tutorialId && opening.step == step && opening.category == category) return true;
    }
    return false;
}

}  // namespace morvane
