/*
 * Passes submitted answers through up to two queues to the one thread that runs them. submit()
 * puts an answer in _held during manual release and in _handed otherwise; releaseNext() and
 * leaving manual release move held answers across, and loop() takes them from the front of
 * _handed. One mutex guards queues and flags, and one condition variable serves every waiter, so
 * each wait checks its own condition.
 */
#include "gamekit/KitThread.h"

namespace gamekit {

// _thread is the last member declared, so the mutex, queues and flags loop() uses exist before it
// starts.
KitThread::KitThread() : _thread([this] { loop(); }) {}

KitThread::~KitThread() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _held.clear();
    }
    _changed.notify_all();
    _thread.join();
}

void KitThread::setDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(_mutex);
    _delay = delay;
}

void KitThread::setManualRelease(bool manual) {
    std::lock_guard<std::mutex> lock(_mutex);
    _manual = manual;
    if (manual) return;
    for (Task& task : _held) _handed.push_back(std::move(task));
    _held.clear();
    _changed.notify_all();
}

bool KitThread::isManualRelease() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _manual;
}

void KitThread::submit(std::function<void()> answer) {
    std::lock_guard<std::mutex> lock(_mutex);
    Task task{std::chrono::steady_clock::now() + _delay, ++_nextTicket, std::move(answer)};
    if (_manual) {
        _held.push_back(std::move(task));
        return;
    }
    _handed.push_back(std::move(task));
    _changed.notify_all();
}

bool KitThread::releaseNext() {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_held.empty()) return false;
    Task task = std::move(_held.front());
    _held.pop_front();
    const uint64_t ticket = task.ticket;
    task.due = std::chrono::steady_clock::now();
    _handed.push_back(std::move(task));
    _changed.notify_all();
    // Tickets enter _handed in rising order, so _lastDone reaching this one means the answer has
    // run. Must not be called from an answer, which would wait for its own thread.
    _changed.wait(lock, [&] { return _stopping || _lastDone >= ticket; });
    return true;
}

size_t KitThread::releaseAll() {
    size_t released = 0;
    while (releaseNext()) ++released;
    return released;
}

size_t KitThread::heldCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _held.size();
}

void KitThread::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    _changed.wait(lock, [&] { return _stopping || (_handed.empty() && !_running); });
}

void KitThread::loop() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _changed.wait(lock, [&] { return _stopping || !_handed.empty(); });
        if (_stopping) return;
        // Only the front is checked, so an answer with a shorter delay still waits behind an
        // earlier one.
        const auto due = _handed.front().due;
        if (std::chrono::steady_clock::now() < due) {
            _changed.wait_until(lock, due);
            continue;
        }
        Task task = std::move(_handed.front());
        _handed.pop_front();
        _running = true;
        // Runs unlocked so that the answer can call submit() itself.
        lock.unlock();
        task.run();
        lock.lock();
        _running = false;
        _lastDone = task.ticket;
        _changed.notify_all();
    }
}

}  // namespace gamekit
