#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"

TEST(Director, PostedWorkRunsInOrderAndWaitsWhileMainLoopPaused) {
    auto* director = engine::Director::getInstance();
    std::vector<int> order;
    director->pauseMainLoop();
    director->post([&] { order.push_back(1); });
    director->post([&] { order.push_back(2); });
    director->mainLoop(1.0f / 60);
    EXPECT_TRUE(order.empty());
    director->resumeMainLoop();
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Director, FirstFrameAfterRestartHasZeroDelta) {
    auto* director = engine::Director::getInstance();
    director->mainLoop(0.5f);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.5f);
    director->stopAnimation();
    director->startAnimation();
    director->mainLoop(3.0f);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);
    director->mainLoop(1.0f / 60);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);
}
