/*
 * Hands work from other threads to the thread that calls runPending(), with one mutex guarding the
 * queue.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back(std::move(work));
}

size_t MainThreadQueue::runPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the whole batch lets the work run unlocked, so it may call post() without
        // deadlock.
        batch.swap(_queue);
    }
    for (auto& work : batch) work();
    return batch.size();
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _queue.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.clear();
}

}  // namespace engine
