#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/PointerSet.h"

namespace engine {

// Runs, once per frame and in this order: system updates (registration order), per-target updates
// (lower priority first, then registration order), keyed timers (registration order).
//
// Timers: an interval timer fires at most floor(elapsed / interval) times in one frame and keeps
// the remainder; interval 0 fires once per frame. A delay postpones the first call; delay 0 means
// the next frame. `repeat` counts the calls after the first (0: once). Scheduling a key that is
// already scheduled for the target replaces it. A callback may unschedule itself, schedule other
// keys or destroy its own target; entries added during a frame start on the next one.
//
// A target's paused state lasts until it is resumed or forgotten (a node's destructor does that).
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void update(float dt);

    // Keyed timers.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-target update, called every frame with dt.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback update);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // System updates run before everything else (action manager, skeleton animation).
    void scheduleSystemUpdate(const void* owner, Callback update);
    void unscheduleSystemUpdate(const void* owner);

    // Keyed timers and the update of one target.
    void unscheduleAllForTarget(const void* target);
    // The same, and its paused state: for a target that is going away.
    void forgetTarget(const void* target);
    // Every timer and target update (system updates stay).
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Scaled time handed to the scheduler so far.
    double getElapsedTime() const { return _elapsedTime; }

private:
    struct Timer;
    struct UpdateEntry;
    struct TimerKey {
        const void* target;
        std::string key;
        bool operator==(const TimerKey& o) const { return target == o.target && key == o.key; }
    };
    struct TimerKeyHash {
        size_t operator()(const TimerKey& k) const {
            return std::hash<const void*>()(k.target) ^ (std::hash<std::string>()(k.key) * 31u);
        }
    };

    void runSystemUpdates(float dt);
    void runTargetUpdates(float dt);
    void runTimers(float dt);
    void fire(Timer& timer, float elapsed);
    void removeTimer(Timer* timer);
    void removeUpdate(UpdateEntry* entry);
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> _systemUpdates;
    std::vector<std::unique_ptr<UpdateEntry>> _updates;  // sorted by priority, stable
    std::unordered_map<const void*, UpdateEntry*> _updateByTarget;
    std::vector<std::unique_ptr<Timer>> _timers;
    std::unordered_map<TimerKey, Timer*, TimerKeyHash> _timerByKey;
    // How many live timers each target has; a target with none is absent.
    std::unordered_map<const void*, int> _timersPerTarget;
    PointerSet _pausedTargets;
    bool _updating = false;
    bool _needsCompaction = false;
    double _elapsedTime = 0;
};

}  // namespace engine
