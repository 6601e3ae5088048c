#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/DragonAttacks.h"
#include "engine/base/Random.h"

namespace morvane {
namespace {

// Over many draws: phase 1 never fires across three lanes; with 2 shots counted in phase 1 the high
// shot comes about one time in four, and at 5 or more always; later phases mix in the three lanes.
TEST(DragonAttacksTest, TheShotByPhaseAndCount) {
    engine::random::seedAll(7);
    constexpr int DRAWS = 4000;
    int high = 0;
    int triples = 0;
    for (int i = 0; i < DRAWS; ++i) {
        const DragonAttacks::FireType fire = DragonAttacks::chooseFire(1, 2);
        high += fire == DragonAttacks::HIGH ? 1 : 0;
        triples += fire == DragonAttacks::TRIPLE ? 1 : 0;
        EXPECT_EQ(DragonAttacks::chooseFire(1, 0), DragonAttacks::SINGLE);
    }
    EXPECT_EQ(triples, 0);
    EXPECT_NEAR(static_cast<double>(high) / DRAWS, 0.25, 0.03);
    for (int count : {5, 9}) EXPECT_EQ(DragonAttacks::chooseFire(1, count), DragonAttacks::HIGH);
    EXPECT_EQ(DragonAttacks::chooseFire(3, 16), DragonAttacks::HIGH);
    int phase3Triples = 0;
    for (int i = 0; i < DRAWS; ++i) phase3Triples += DragonAttacks::chooseFire(3, 0) == DragonAttacks::TRIPLE;
    EXPECT_NEAR(static_cast<double>(phase3Triples) / DRAWS, 0.75, 0.03);
}

// The three lanes are all different; a rain has 5-6 drops in phase 1, 8-10 in phase 2 and 11-14
// in phase 3, and never the same column twice running.
TEST(DragonAttacksTest, LanesAndRain) {
    engine::random::seedAll(11);
    for (int i = 0; i < 200; ++i) {
        const int lane = i % 4;
        const std::vector<int> others = DragonAttacks::otherLanes(lane, 4);
        ASSERT_EQ(others.size(), 2u);
        EXPECT_NE(others[0], lane);
        EXPECT_NE(others[1], lane);
        EXPECT_NE(others[0], others[1]);
    }
    const struct { int phase, least, most; } sizes[] = {{1, 5, 6}, {2, 8, 10}, {3, 11, 14}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.phase);
        for (int i = 0; i < 200; ++i) {
            const std::vector<int> columns = DragonAttacks::rainColumns(s.phase);
            EXPECT_GE(static_cast<int>(columns.size()), s.least);
            EXPECT_LE(static_cast<int>(columns.size()), s.most);
            EXPECT_EQ(std::adjacent_find(columns.begin(), columns.end()), columns.end());
            for (int c : columns) EXPECT_TRUE(c >= 0 && c < DragonAttacks::COLUMNS);
        }
    }
}

}  // namespace
}  // namespace morvane
