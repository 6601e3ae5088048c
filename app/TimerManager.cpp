/*
 * Runs callbacks on the engine's scheduler through nodes that carry one callback and one schedule
 * each. The manager holds a reference to each node in its timer map or alarm set, and when the
 * last reference goes, the node's destructor ends the schedule. Timers stay until they are
 * removed, while an alarm reports back after its callback and is released then.
 */
#include "app/TimerManager.h"

#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace morvane {
namespace {

TimerManager* instance = nullptr;

const char* const kTimerKey = "TIMER_SCHEDULE";
const char* const kAlarmKey = "ALARM_SCHEDULE";

// The scheduled lambdas hold a bare pointer to their node, so both destructors call this before
// the node is gone.
void forgetSchedules(const engine::Node* node) {
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getScheduler()->unscheduleAllForTarget(node);
    }
}

}  // namespace

// ---- TimerNode ----

TimerManager::TimerNode* TimerManager::TimerNode::create(float interval, Callback callback) {
    return engine::createAutoreleased<TimerNode>(interval, std::move(callback));
}

bool TimerManager::TimerNode::init(float interval, Callback callback) {
    if (!Node::init()) return false;
    _callback = std::move(callback);
    scheduler()->schedule([this](float elapsed) { fire(elapsed); }, this, interval, engine::Scheduler::REPEAT_FOREVER,
                          0.0f, false, kTimerKey);
    return true;
}

void TimerManager::TimerNode::fire(float elapsed) {
    if (!_callback) return;
    retain();
    _callback(elapsed);
    release();
}

TimerManager::TimerNode::~TimerNode() {
    forgetSchedules(this);
    _callback = nullptr;
}

// ---- AlarmNode ----

TimerManager::AlarmNode* TimerManager::AlarmNode::create(float delay, Callback callback) {
    return engine::createAutoreleased<AlarmNode>(delay, std::move(callback));
}

bool TimerManager::AlarmNode::init(float delay, Callback callback) {
    if (!Node::init()) return false;
    _callback = std::move(callback);
    // Interval 0 with 0 repeats makes this a single call once the delay is over.
    scheduler()->schedule(
        [this](float elapsed) {
            // Keep the callback alive while it runs: the release below destroys this node.
            Callback callback = _callback;
            if (callback) callback(elapsed);
            // The alarm counts as pending while its callback runs and leaves the set only here.
            TimerManager::getInstance()->alarmDidFire(this);
        },
        this, 0.0f, 0, delay, false, kAlarmKey);
    return true;
}

TimerManager::AlarmNode::~AlarmNode() {
    forgetSchedules(this);
    _callback = nullptr;
}

// ---- TimerManager ----

TimerManager* TimerManager::getInstance() {
    if (!instance) {
        // The director must outlive the manager's nodes, so it is made (and registered) first.
        engine::Director::getInstance();
        instance = new TimerManager();
        engine::registerSingleton(instance, "TimerManager");
    }
    return instance;
}

TimerManager::~TimerManager() {
    removeAllTimers();
    std::unordered_set<AlarmNode*> alarms;
    alarms.swap(_alarms);
    for (AlarmNode* alarm : alarms) alarm->release();
}

int TimerManager::newTimer(float interval, Callback callback) {
    TimerNode* node = TimerNode::create(interval, std::move(callback));
    // 0 is free to mean failure because ids count up from 1.
    if (!node) return 0;
    int id = ++_lastId;
    // This reference keeps the autoreleased node alive; removeTimer or removeAllTimers gives it
    // back.
    node->retain();
    _timers[id] = node;
    return id;
}

void TimerManager::newAlarm(float delay, Callback callback) {
    AlarmNode* node = AlarmNode::create(delay, std::move(callback));
    if (!node) return;
    node->retain();
    _alarms.insert(node);
}

void TimerManager::executeCallback(int id) {
    auto found = _timers.find(id);
    if (found == _timers.end()) return;
    found->second->fire(0.0f);
}

void TimerManager::removeTimer(int id) {
    auto found = _timers.find(id);
    if (found == _timers.end()) return;
    TimerNode* node = found->second;
    _timers.erase(found);
    node->release();
}

void TimerManager::removeAllTimers() {
    std::unordered_map<int, TimerNode*> timers;
    // Swapped out first, so that a callback whose captured objects reach back into the manager on
    // destruction finds an empty map, not one being walked.
    timers.swap(_timers);
    // Ids from before this call must not be kept, since the next timer gets 1 again.
    _lastId = 0;
    for (auto& entry : timers) entry.second->release();
}

void TimerManager::alarmDidFire(AlarmNode* alarm) {
    // Releases only an alarm that was still in the set, so its reference cannot be dropped twice.
    if (_alarms.erase(alarm)) alarm->release();
}

}  // namespace morvane
