#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

// The answers the app's other side owes the game, never given inside the call that asked for them.
// Each waits for a frame boundary (`frameBoundary`, called between two frames, also while the main
// loop is paused) and is then delivered:
// - BetweenFrames: on the thread that marks the boundary, in due order;
// - Threaded: by a thread of the queue's own, as a real host thread would;
// - Held: only when a test asks (`deliverNext`, `deliverAll`), frames notwithstanding.
class AnswerQueue {
public:
    enum class Delivery { BetweenFrames, Threaded, Held };

    AnswerQueue() = default;
    ~AnswerQueue();
    AnswerQueue(const AnswerQueue&) = delete;
    AnswerQueue& operator=(const AnswerQueue&) = delete;

    void setDelivery(Delivery delivery);
    Delivery delivery() const;

    // Due at the boundary after `framesLater` further ones (0: the next boundary).
    void queue(std::string label, std::function<void()> answer, uint64_t framesLater = 0);
    // Due at the boundary that starts frame `frame` (frame 0 starts with the queue's first boundary),
    // or at the next boundary when that one has passed.
    void queueAtFrame(std::string label, std::function<void()> answer, uint64_t frame);

    void frameBoundary();
    uint64_t boundaries() const;

    // Held answers, earliest due first, on the caller's thread; deliverAll also delivers what the
    // delivered answers queue. Return what was delivered.
    bool deliverNext();
    size_t deliverAll();

    // Threaded: blocks until every answer that is due has been delivered. Otherwise returns at once.
    void waitUntilDelivered();

    size_t pendingCount() const;
    std::vector<std::string> pendingLabels() const;
    // Stops the delivery thread and drops every pending answer (the process ends).
    void shutDown();

private:
    struct Answer {
        uint64_t due;
        uint64_t order;
        std::string label;
        std::function<void()> deliver;
    };

    void queueLocked(std::string label, std::function<void()> answer, uint64_t framesLater);
    bool hasDueLocked() const;
    Answer popFrontLocked();
    void startThreadLocked();
    void stopThread(std::unique_lock<std::mutex>& lock);
    void threadLoop();

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Answer> _pending;  // sorted by due, then order
    Delivery _delivery = Delivery::BetweenFrames;
    uint64_t _boundaries = 0;
    uint64_t _nextOrder = 0;
    bool _inFlight = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace host
