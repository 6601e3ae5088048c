/*
 * Checks that closures posted to the director are run by mainLoop() on the thread that calls it,
 * and that pausing delays them without losing any. Both tests use the shared director in the same
 * order: pause, post, step a frame and see nothing run, then resume and step again. Each resumes
 * before it ends, so later tests do not find a paused director.
 */
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "engine/scene/Director.h"

TEST(DirectorThreaded, WorkPostedFromFourThreadsRunsOnceEachOnTheMainThreadInPerThreadOrder) {
    auto* director = engine::Director::getInstance();
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kThreads = 4, kPerThread = 250;
    std::vector<std::pair<int, int>> ran;  // touched on the main thread only
    bool allOnMain = true;
    director->pauseMainLoop();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                director->post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    ran.emplace_back(t, i);
                });
            }
        });
    }
    // Frames while paused run nothing.
    for (int frame = 0; frame < 3; ++frame) director->mainLoop(1.0f / 60);
    // All 1000 posts have to be in before the resume, because one single frame is then expected to
    // run them.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(ran.empty());
    director->resumeMainLoop();
    director->mainLoop(1.0f / 60);

    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kPerThread));
    // A thread not yet met starts at 0, so a repeated, skipped or swapped index fails the
    // comparison below.
    std::map<int, int> next;
    for (auto [thread, index] : ran) {
        EXPECT_EQ(index, next[thread]) << "thread " << thread;
        next[thread] = index + 1;
    }
}

TEST(DirectorThreaded, PauseAndResumeFromAnotherThread) {
    auto* director = engine::Director::getInstance();
    int runs = 0;
    std::thread host([&] { director->pauseMainLoop(); });
    host.join();
    director->post([&] { ++runs; });
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(runs, 0);
    std::thread again([&] { director->resumeMainLoop(); });
    again.join();
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(runs, 1);
}
