#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A tree read on one thread is copied and changed on others; containers shared between the copies
// must never be changed in place.
TEST(ValueThreaded, CopiesChangedOnSeveralThreadsStayApart) {
    const Value original(ValueMap{{"rows", Value(ValueVector{Value(0)})}, {"name", Value("tree")}});
    std::vector<Value> results(4);  // each thread writes only its own slot
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&original, &results, t] {
            for (int round = 0; round < 200; ++round) {
                Value copy = original;
                ValueVector& rows = copy.asValueMap()["rows"].asValueVector();
                rows.push_back(Value(t));
                rows.push_back(Value(round));
                results[t] = copy;
            }
        });
    }
    for (auto& worker : workers) worker.join();

    EXPECT_EQ(original.asValueMap().at("rows"), Value(ValueVector{Value(0)}));
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(results[t].asValueMap().at("rows"), Value(ValueVector{Value(0), Value(t), Value(199)}));
        EXPECT_EQ(results[t].asValueMap().at("name"), Value("tree"));
    }
}
