/*
 * Drives callbacks from one `update` per frame, which walks system updates, then target updates,
 * then timers. The lists own their entries, while the lookup maps hold raw pointers to the live
 * ones. Removal only sets a flag and drops the map entry, so a callback can unschedule or replace
 * things in the middle of a walk; `compact` frees the flagged entries once the walks are over.
 * Pausing is a separate set of targets, consulted for target updates and timers but not for system
 * updates.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

struct Scheduler::Timer {
    Callback callback;
    const void* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned timesFired = 0;
    bool waitingForDelay = false;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    Callback update;
    const void* target = nullptr;
    int priority = 0;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    // Held over all three walks: meanwhile `scheduleUpdate` parks new entries instead of inserting
    // them, and `compact` refuses to run.
    _updating = true;
    _elapsedTime += dt;
    runSystemUpdates(dt);
    runTargetUpdates(dt);
    runTimers(dt);
    _updating = false;
    compact();
}

void Scheduler::runSystemUpdates(float dt) {
    // Walks by index up to the count taken here. A callback may append, which can reallocate the
    // vector and would invalidate iterators, while the entries themselves stay put on the heap.
    size_t count = _systemUpdates.size();
    for (size_t i = 0; i < count; ++i) {
        UpdateEntry* entry = _systemUpdates[i].get();
        if (!entry->removed) entry->update(dt);
    }
}

void Scheduler::runTargetUpdates(float dt) {
    size_t count = _updates.size();
    for (size_t i = 0; i < count; ++i) {
        UpdateEntry* entry = _updates[i].get();
        if (entry->removed || isTargetPaused(entry->target)) continue;
        entry->update(dt);
    }
}

void Scheduler::runTimers(float dt) {
    size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = *_timers[i];
        if (timer.removed || isTargetPaused(timer.target)) continue;
        timer.elapsed += dt;
        if (timer.waitingForDelay) {
            if (timer.elapsed < timer.delay) continue;
            // The overshoot counts towards the interval. With delay 1, interval 0.5 and a first
            // frame of 1.6, 0.6 is left: the delayed call gets 1, the loop below makes one more
            // with 0.5, and 0.1 is kept.
            timer.elapsed -= timer.delay;
            timer.waitingForDelay = false;
            fire(timer, static_cast<float>(timer.delay));
            // Interval 0 stops here, so the delayed call is the only one this frame; dropping the
            // overshoot makes the next call receive just its own frame's time.
            if (timer.removed || timer.interval <= 0) {
                timer.elapsed = 0;
                continue;
            }
        }
        if (timer.interval <= 0) {
            float elapsed = static_cast<float>(timer.elapsed);
            timer.elapsed = 0;
            fire(timer, elapsed);
            continue;
        }
        // A long frame is caught up in steps: 0.35 with interval 0.1 gives three calls and keeps
        // about 0.05. `removed` is rechecked because a callback or the last repeat can end the
        // timer partway.
        while (!timer.removed && timer.elapsed >= timer.interval) {
            timer.elapsed -= timer.interval;
            fire(timer, static_cast<float>(timer.interval));
        }
    }
}

// The timer stays allocated until compaction, so its callback may unschedule or replace it.
void Scheduler::fire(Timer& timer, float elapsed) {
    // With `repeat` 2 the count first exceeds it at 3, so the third call is the last.
    ++timer.timesFired;
    bool last = timer.repeat != REPEAT_FOREVER && timer.timesFired > timer.repeat;
    // Removed before the call, so the callback already finds its key free: `isScheduled` answers
    // false and the key can be scheduled anew.
    if (last) removeTimer(&timer);
    timer.callback(elapsed);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    auto found = _timerByKey.find({target, key});
    if (found != _timerByKey.end()) removeTimer(found->second);
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->waitingForDelay = delay > 0;
    timer->repeat = repeat;
    // The raw pointer outlives the move below, which hands over ownership without moving the timer
    // itself.
    _timerByKey[{target, key}] = timer.get();
    ++_timersPerTarget[target];
    _timers.push_back(std::move(timer));
    // `paused` as false leaves an earlier pause in force; as true it also pauses the target's
    // other timers and its update.
    if (paused) _pausedTargets.insert(target);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto found = _timerByKey.find({target, key});
    if (found != _timerByKey.end()) removeTimer(found->second);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    // The count is tested first, so a target without timers costs no string copy for the key.
    return _timersPerTarget.count(target) > 0 && _timerByKey.count({target, key}) > 0;
}

// Timers are retired here, which keeps the flag, the key map and the per-target count in
// agreement. The early return stops one timer from being counted down twice.
void Scheduler::removeTimer(Timer* timer) {
    if (timer->removed) return;
    timer->removed = true;
    _timerByKey.erase({timer->target, timer->key});
    auto count = _timersPerTarget.find(timer->target);
    if (count != _timersPerTarget.end() && --count->second == 0) _timersPerTarget.erase(count);
    _needsCompaction = true;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback update) {
    auto found = _updateByTarget.find(target);
    if (found != _updateByTarget.end()) removeUpdate(found->second);
    auto entry = std::make_unique<UpdateEntry>();
    entry->update = std::move(update);
    entry->target = target;
    entry->priority = priority;
    _updateByTarget[target] = entry.get();
    if (_updating) {
        // The sorted list is being walked: park the entry at the end, where this frame's walk stops
        // short of it; compaction moves it to its place.
        _updates.push_back(std::move(entry));
        _needsCompaction = true;
    } else {
        // `upper_bound` lands after equals: a new 0 among 0, 0, 5 goes just before the 5. Flagged
        // entries keep their priority, so the list is still sorted with them in it.
        auto at = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                   [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
        _updates.insert(at, std::move(entry));
    }
    if (paused) _pausedTargets.insert(target);
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto found = _updateByTarget.find(target);
    if (found != _updateByTarget.end()) removeUpdate(found->second);
}

bool Scheduler::isUpdateScheduled(const void* target) const { return _updateByTarget.count(target) > 0; }

void Scheduler::removeUpdate(UpdateEntry* entry) {
    if (entry->removed) return;
    entry->removed = true;
    _updateByTarget.erase(entry->target);
    _needsCompaction = true;
}

void Scheduler::scheduleSystemUpdate(const void* owner, Callback update) {
    unscheduleSystemUpdate(owner);
    auto entry = std::make_unique<UpdateEntry>();
    entry->update = std::move(update);
    entry->target = owner;
    _systemUpdates.push_back(std::move(entry));
}

void Scheduler::unscheduleSystemUpdate(const void* owner) {
    for (auto& entry : _systemUpdates) {
        if (entry->target == owner && !entry->removed) {
            entry->removed = true;
            _needsCompaction = true;
        }
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (!target) return;
    unscheduleUpdate(target);
    // Most targets (every node that goes) have no timer: no walk over everyone's.
    if (_timersPerTarget.count(target) == 0) return;
    // Collected first, because `removeTimer` erases from the map being walked.
    std::vector<Timer*> owned;
    for (auto& [timerKey, timer] : _timerByKey) {
        if (timerKey.target == target) owned.push_back(timer);
    }
    for (Timer* timer : owned) removeTimer(timer);
}

void Scheduler::forgetTarget(const void* target) {
    unscheduleAllForTarget(target);
    _pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : _timers) removeTimer(timer.get());
    for (auto& entry : _updates) removeUpdate(entry.get());
    _pausedTargets.clear();
}

void Scheduler::pauseTarget(const void* target) {
    if (target) _pausedTargets.insert(target);
}

void Scheduler::resumeTarget(const void* target) { _pausedTargets.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const {
    return !_pausedTargets.empty() && _pausedTargets.contains(target);
}

void Scheduler::compact() {
    if (!_needsCompaction || _updating) return;
    // Cleared before the dead entries are destroyed at the end of the function, so a removal made
    // by one of their destructors raises it again for the next frame.
    _needsCompaction = false;
    auto dead = [](const auto& entry) { return entry->removed; };
    // Entries are moved out before destruction: a callback's captures may reach back into the scheduler.
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
    auto sweep = [&](auto& list, auto& graveyard) {
        auto keep = std::stable_partition(list.begin(), list.end(), [&](const auto& e) { return !dead(e); });
        for (auto it = keep; it != list.end(); ++it) graveyard.push_back(std::move(*it));
        list.erase(keep, list.end());
    };
    sweep(_timers, deadTimers);
    sweep(_updates, deadUpdates);
    sweep(_systemUpdates, deadUpdates);
    // Brings parked entries to their place, behind older ones of equal priority: 0, 5 and a parked
    // 0 become old 0, new 0, 5.
    std::stable_sort(_updates.begin(), _updates.end(),
                     [](const auto& l, const auto& r) { return l->priority < r->priority; });
}

}  // namespace engine
