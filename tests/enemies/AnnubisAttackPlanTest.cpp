#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/AnnubisAttackPlan.h"

namespace morvane {
namespace {

std::vector<int> summoned(int phase) {
    std::vector<int> hands;
    for (int i = 0; i <= phase; ++i) hands.push_back(i);
    return hands;
}

// Over many seeds and every phase: the cycle fires every summoned hand once, gives each its own row
// with one on the lowest, never stamps in phase 1, and when both upper hands stamp the right one
// fires first; both stamping happens in the later phases.
TEST(AnnubisAttackPlanTest, EveryCycleKeepsItsRules) {
    for (int phase = 1; phase <= 3; ++phase) {
        SCOPED_TRACE(phase);
        const std::vector<int> hands = summoned(phase);
        int bothStamped = 0;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            const AnnubisAttackPlan plan = AnnubisAttackPlan::make(hands, phase, seed);
            std::vector<int> fired = plan.order;
            std::sort(fired.begin(), fired.end());
            EXPECT_EQ(fired, hands);
            std::vector<int> rows;
            for (int hand : hands) rows.push_back(plan.rows[hand]);
            std::sort(rows.begin(), rows.end());
            EXPECT_EQ(rows.front(), 0) << "one hand on the lowest row";
            EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "no two on one row";
            EXPECT_LE(rows.back(), 3);
            EXPECT_TRUE(phase > 1 || !(plan.stampLeft || plan.stampRight));
            EXPECT_FALSE(plan.stamps(AnnubisAttackPlan::LOWER_LEFT) || plan.stamps(AnnubisAttackPlan::LOWER_RIGHT));
            if (plan.stampLeft && plan.stampRight) {
                ++bothStamped;
                const auto left = std::find(plan.order.begin(), plan.order.end(), 0);
                const auto right = std::find(plan.order.begin(), plan.order.end(), 1);
                EXPECT_LT(right, left);
            }
        }
        EXPECT_TRUE(phase == 1 || bothStamped > 0);
    }
}

// A seed fixes the cycle; the seed source gives the seed when none is passed.
TEST(AnnubisAttackPlanTest, TheSeedFixesTheCycle) {
    const std::vector<int> hands = summoned(3);
    const AnnubisAttackPlan a = AnnubisAttackPlan::make(hands, 3, 4242);
    const AnnubisAttackPlan b = AnnubisAttackPlan::make(hands, 3, 4242);
    EXPECT_EQ(a.order, b.order);
    EXPECT_TRUE(std::equal(std::begin(a.rows), std::end(a.rows), std::begin(b.rows)));
    EXPECT_EQ(a.stampLeft, b.stampLeft);
    EXPECT_EQ(a.stampRight, b.stampRight);
    engine::random::setSeedSource([] { return uint64_t{4242}; });
    const AnnubisAttackPlan c = AnnubisAttackPlan::make(hands, 3);
    engine::random::setSeedSource(nullptr);
    EXPECT_EQ(c.order, a.order);
    bool differs = false;
    for (uint32_t seed = 1; seed < 10 && !differs; ++seed)
        differs = AnnubisAttackPlan::make(hands, 3, seed).order != a.order;
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace morvane
