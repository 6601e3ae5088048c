/*
 * Holds answers in a list sorted by due boundary and gives them out according to the delivery
 * mode. frameBoundary() advances the count that decides what is due, then either runs the due
 * answers itself, wakes the thread, or leaves them for deliverNext(). All state is guarded by one
 * mutex, which is released while an answer runs so that answers can queue further ones. Switching
 * modes keeps pending answers, while shutDown() drops them.
 */
#include "host/AnswerQueue.h"

#include <algorithm>

namespace host {

AnswerQueue::~AnswerQueue() { shutDown(); }

void AnswerQueue::setDelivery(Delivery delivery) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (delivery == _delivery) return;
    // stopThread() releases the lock while it joins, so the old thread has ended before the mode
    // changes.
    if (_delivery == Delivery::Threaded) stopThread(lock);
    _delivery = delivery;
    if (_delivery == Delivery::Threaded) startThreadLocked();
}

AnswerQueue::Delivery AnswerQueue::delivery() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _delivery;
}

void AnswerQueue::queue(std::string label, std::function<void()> answer, uint64_t framesLater) {
    std::lock_guard<std::mutex> lock(_mutex);
    queueLocked(std::move(label), std::move(answer), framesLater);
}

void AnswerQueue::queueAtFrame(std::string label, std::function<void()> answer, uint64_t frame) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Frame f starts at boundary f + 1. With 3 boundaries passed, frame 5 gives 2 frames later,
    // and queueLocked() makes it due at 3 + 1 + 2 = 6. The comparison also keeps the unsigned
    // subtraction from wrapping for a frame already past.
    queueLocked(std::move(label), std::move(answer), frame > _boundaries ? frame - _boundaries : 0);
}

void AnswerQueue::queueLocked(std::string label, std::function<void()> answer, uint64_t framesLater) {
    // The extra 1 puts the due boundary after the current one, so nothing queued now is due before
    // the next boundary.
    Answer entry{_boundaries + 1 + framesLater, _nextOrder++, std::move(label), std::move(answer)};
    // _nextOrder rises with each entry, so answers due at the same boundary stay in the order they
    // were queued.
    auto at = std::upper_bound(_pending.begin(), _pending.end(), entry, [](const Answer& a, const Answer& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    _pending.insert(at, std::move(entry));
}

bool AnswerQueue::hasDueLocked() const { return !_pending.empty() && _pending.front().due <= _boundaries; }

AnswerQueue::Answer AnswerQueue::popFrontLocked() {
    Answer front = std::move(_pending.front());
    _pending.erase(_pending.begin());
    return front;
}

void AnswerQueue::frameBoundary() {
    std::vector<Answer> due;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_boundaries;
        if (_delivery == Delivery::Threaded) {
            _changed.notify_all();
            return;
        }
        // The boundary has been counted all the same, so held answers become due as usual if the
        // mode changes later.
        if (_delivery == Delivery::Held) return;
        while (hasDueLocked()) due.push_back(popFrontLocked());
    }
    // Only the answers collected above run here; one queued by them is due at a later boundary.
    for (Answer& answer : due) answer.deliver();
}

uint64_t AnswerQueue::boundaries() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _boundaries;
}

// Takes the front answer whether or not it is due, and in whichever mode the queue is.
bool AnswerQueue::deliverNext() {
    Answer next;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_pending.empty()) return false;
        next = popFrontLocked();
    }
    next.deliver();
    return true;
}

size_t AnswerQueue::deliverAll() {
    size_t delivered = 0;
    while (deliverNext()) ++delivered;
    return delivered;
}

void AnswerQueue::waitUntilDelivered() {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_delivery != Delivery::Threaded) return;
    // _inFlight covers the answer already taken off the list but still running; an empty list
    // alone would end the wait too early.
    _changed.wait(lock, [this] { return _stopping || (!hasDueLocked() && !_inFlight); });
}

size_t AnswerQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

std::vector<std::string> AnswerQueue::pendingLabels() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> labels;
    for (const Answer& answer : _pending) labels.push_back(answer.label);
    return labels;
}

void AnswerQueue::shutDown() {
    std::unique_lock<std::mutex> lock(_mutex);
    stopThread(lock);
    _pending.clear();
    _delivery = Delivery::Held;
}

void AnswerQueue::startThreadLocked() {
    _stopping = false;
    _thread = std::thread([this] { threadLoop(); });
}

// Expects the lock held and returns with it held again. The thread needs the mutex to see
// _stopping, so joining under the lock would block forever. Moving _thread out first makes a
// second caller find nothing to join. Must not run on the delivery thread, which cannot join
// itself.
void AnswerQueue::stopThread(std::unique_lock<std::mutex>& lock) {
    if (!_thread.joinable()) return;
    _stopping = true;
    _changed.notify_all();
    std::thread thread = std::move(_thread);
    lock.unlock();
    thread.join();
    lock.lock();
    // Cleared so that later waits and a newly started thread do not take the queue for one that is
    // stopping.
    _stopping = false;
}

void AnswerQueue::threadLoop() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || hasDueLocked(); });
        // Stopping comes before due answers, so those not yet taken stay in _pending for the
        // caller to keep or drop.
        if (_stopping) return;
        Answer answer = popFrontLocked();
        _inFlight = true;
        lock.unlock();
        answer.deliver();
        lock.lock();
        _inFlight = false;
        _changed.notify_all();
    }
}

}  // namespace host
