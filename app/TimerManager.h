#pragma once
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Node.h"

namespace morvane {

// Repeating timers by id and one-shot alarms on the engine's scheduler. Each is carried by a node
// that never joins the scene graph, so scene switches do not touch it; both follow the scheduler's
// time scale and stop while the engine's animation is stopped.
class TimerManager {
public:
    using Callback = std::function<void(float)>;

    class TimerNode : public engine::Node {
    public:
        static TimerNode* create(float interval, Callback callback);
        bool init(float interval, Callback callback);
        ~TimerNode() override;
        // The callback may remove its own timer: the node, and so the callback, stays alive until the
        // call returns.
        void fire(float elapsed);

    private:
        Callback _callback;
    };

    class AlarmNode : public engine::Node {
    public:
        static AlarmNode* create(float delay, Callback callback);
        bool init(float delay, Callback callback);
        ~AlarmNode() override;

    private:
        Callback _callback;
    };

    static TimerManager* getInstance();
    ~TimerManager();

    // Calls `callback` every `interval` seconds, the first time one interval from now. Ids start at 1.
    int newTimer(float interval, Callback callback);
    // Calls `callback` once after `delay` seconds; it cannot be cancelled.
    void newAlarm(float delay, Callback callback);
    // Calls the timer's callback now with 0 elapsed; its schedule is unchanged. Unknown ids do nothing.
    void executeCallback(int id);
    void removeTimer(int id);
    // Stops every timer; ids start at 1 again.
    void removeAllTimers();

    size_t getTimerCount() const { return _timers.size(); }
    // Alarms that have not rung yet.
    size_t getPendingAlarmCount() const { return _alarms.size(); }

private:
    TimerManager() = default;
    friend class AlarmNode;
    void alarmDidFire(AlarmNode* alarm);

    int _lastId = 0;
    std::unordered_map<int, TimerNode*> _timers;
    std::unordered_set<AlarmNode*> _alarms;
};

}  // namespace morvane
