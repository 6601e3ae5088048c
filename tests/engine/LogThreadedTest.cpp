#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/Log.h"
#include "tests/support/TestEnvironment.h"

// A thread that took a sink just before it was replaced still calls it: captures must outlive that.
TEST(LogThreaded, CapturesComeAndGoWhileAnotherThreadLogs) {
    testsupport::LogCapture outer;
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread worker([&] {
        while (!stop.load()) {
            engine::Log::line("from the worker");
            ++written;
        }
    });
    size_t caught = 0;
    for (int i = 0; i < 300; ++i) {
        testsupport::LogCapture inner;
        while (written.load() < i) std::this_thread::yield();
        caught += inner.count("from the worker");
    }
    stop.store(true);
    worker.join();
    EXPECT_GT(caught + outer.count("from the worker"), 0u);
}
