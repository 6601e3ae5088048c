#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Work posted from any thread, run on the main thread in posting order.
class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Runs what was queued before the call; work posted while running waits for the next call.
    size_t runPending();
    size_t pendingCount() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _queue;
};

}  // namespace engine
