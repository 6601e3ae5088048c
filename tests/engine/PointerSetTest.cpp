/*
 * Runs PointerSet and std::set through the same inserts and erases and compares them after each
 * step.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/PointerSet.h"

namespace engine {
namespace {

// A run of inserts and erases, checked step by step against an ordinary set.
TEST(PointerSet, AnswersAsAnOrdinarySetDoes) {
    // Only the six distinct addresses matter; the values are never read.
    int objects[6] = {};
    // Includes a repeated insert, erasing absent objects, and inserting again after an erase.
    const struct {
        bool insert;
        int object;
    } steps[] = {{true, 3}, {true, 0},  {true, 5},  {true, 3}, {false, 1}, {false, 0}, {true, 1},
                 {true, 0}, {false, 5}, {false, 5}, {true, 4}, {false, 3}, {false, 1}, {true, 2}};
    PointerSet set;
    std::set<const void*> expected;
    for (const auto& step : steps) {
        const void* object = &objects[step.object];
        const bool changed = step.insert ? set.insert(object) : set.erase(object);
        const bool expectedChange = step.insert ? expected.insert(object).second : expected.erase(object) > 0;
        EXPECT_EQ(changed, expectedChange) << step.object;
        ASSERT_EQ(set.size(), expected.size());
        // Asks about all six objects, so an erase that loses a different one is noticed.
        for (const int& other : objects) EXPECT_EQ(set.contains(&other), expected.count(&other) > 0);
    }
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains(&objects[2]));
}

}  // namespace
}  // namespace engine
