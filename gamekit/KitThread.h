#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace gamekit {

// The kit's own thread: every answer of the kit runs on it. Answers go out after the set delay, or,
// in manual release (deterministic tests), only when released, one at a time or all.
class KitThread {
public:
    KitThread();
    ~KitThread();
    KitThread(const KitThread&) = delete;
    KitThread& operator=(const KitThread&) = delete;

    void setDelay(std::chrono::milliseconds delay);
    void setManualRelease(bool manual);
    bool isManualRelease() const;

    void submit(std::function<void()> answer);

    // Manual release: hands the oldest held answer to the thread and waits until it has run.
    bool releaseNext();
    // Until no answer is held, including those the released ones lead to.
    size_t releaseAll();
    size_t heldCount() const;
    // Waits until the thread has run everything handed to it.
    void waitUntilIdle();

private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        uint64_t ticket;
        std::function<void()> run;
    };

    void loop();

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Task> _held;
    std::deque<Task> _handed;
    std::chrono::milliseconds _delay{0};
    bool _manual = true;
    bool _stopping = false;
    uint64_t _nextTicket = 0;
    uint64_t _lastDone = 0;
    bool _running = false;
    std::thread _thread;
};

}  // namespace gamekit
