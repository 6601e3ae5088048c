/*
 * Deals the hands their rows and decides whether the upper ones stamp. One stream shuffles the
 * firing order; the other, started from the same seed, shuffles the rows, places the lowest one
 * and then draws the stamps, so these draws must keep their sequence for a seed to give the same
 * cycle.
 */
#include "enemies/AnnubisAttackPlan.h"

#include <algorithm>

#include "enemies/LehmerShuffle.h"

namespace morvane {

AnnubisAttackPlan AnnubisAttackPlan::make(const std::vector<int>& hands, int phase, uint32_t seed) {
    engine::random::MinStd handStream(seed);
    engine::random::MinStd rowStream(seed);
    AnnubisAttackPlan plan;
    plan.order = hands;
    lehmerShuffle(plan.order, handStream);
    std::vector<int> rows{1, 2, 3};
    lehmerShuffle(rows, rowStream);
    const int last = std::max(0, static_cast<int>(plan.order.size()) - 1);
    // Row 0 goes in no later than the last hand's index, so it is among the rows dealt: with two
    // hands the rows may become 2, 0, 1, 3, of which 2 and 0 are used.
    rows.insert(rows.begin() + rowStream.uniformInt(0, std::min(last, static_cast<int>(rows.size()))), 0);
    for (size_t k = 0; k < plan.order.size() && k < rows.size(); ++k) {
        const int hand = plan.order[k];
        if (hand >= 0 && hand < 4) plan.rows[hand] = rows[k];
    }
    if (phase < FIRST_STAMP_PHASE) return plan;
    plan.stampLeft = rowStream.uniformInt(0, 1) == 0;
    plan.stampRight = rowStream.uniformInt(0, 1) == 0;
    if (plan.stampLeft && plan.stampRight) {
        const auto left = std::find(plan.order.begin(), plan.order.end(), UPPER_LEFT);
        const auto right = std::find(plan.order.begin(), plan.order.end(), UPPER_RIGHT);
        // A hand that is not in the cycle gives end(), which must not be swapped.
        if (left < right && right != plan.order.end()) std::iter_swap(left, right);
    }
    return plan;
}

AnnubisAttackPlan AnnubisAttackPlan::make(const std::vector<int>& hands, int phase) {
    return make(hands, phase, static_cast<uint32_t>(engine::random::nextSeedFromSource()));
}

bool AnnubisAttackPlan::stamps(int hand) const {
    return (hand == UPPER_LEFT && stampLeft) || (hand == UPPER_RIGHT && stampRight);
}

}  // namespace morvane
