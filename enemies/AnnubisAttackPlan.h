#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Random.h"

namespace morvane {

// How one cycle of Annubis's hands goes: the order they fire in, the row each sweeps along (one of
// them always the lowest, which only sliding avoids) and, from phase 2 on, whether the upper hands
// stamp instead (the right one first when both do). Drawn from two minimal-standard streams of one
// seed, so a seed fixes the whole cycle.
class AnnubisAttackPlan {
public:
    // Hand types: the upper left and right hands, then the lower left and right ones.
    enum Hand : int { UPPER_LEFT = 0, UPPER_RIGHT = 1, LOWER_LEFT = 2, LOWER_RIGHT = 3 };
    static constexpr int FIRST_STAMP_PHASE = 2;

    // `hands` are the hand types in the order they were summoned.
    static AnnubisAttackPlan make(const std::vector<int>& hands, int phase, uint32_t seed);
    // The same with a seed from the seed source.
    static AnnubisAttackPlan make(const std::vector<int>& hands, int phase);

    // Hand types in firing order.
    std::vector<int> order;
    // Row of each hand type, 0 the lowest; -1 for a type not in the cycle.
    int rows[4] = {-1, -1, -1, -1};
    bool stampLeft = false;
    bool stampRight = false;

    // Whether the hand of the type stamps rather than sweeps.
    bool stamps(int hand) const;
};

}  // namespace morvane
