#pragma once
#include <vector>

namespace morvane {

// The dragon's choices, drawn from the shared stream: which shot comes next (a high shot at the
// latest once enough shots have been counted, three lanes only from phase 2), the two other lanes
// of a three-lane attack, and the columns of a rain (more drops in later phases, never twice in one
// column running).
class DragonAttacks {
public:
    enum FireType : int { SINGLE = 0, TRIPLE = 1, HIGH = 2 };
    static constexpr int COLUMNS = 5;

    // Shots counted before the high shot must come.
    static int shotsBeforeHighShot(int phase);
    static FireType chooseFire(int phase, int fireCount);
    // Two lanes other than `lane` and each other, of `numLanes` (at least 3).
    static std::vector<int> otherLanes(int lane, int numLanes);
    // The column of each drop of one rain.
    static std::vector<int> rainColumns(int phase);
};

}  // namespace morvane
