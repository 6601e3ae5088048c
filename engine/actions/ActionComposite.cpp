/*
 * Combines actions into one: in a row, side by side, a set number of times or without end. The
 * first three receive a progress t, turn it into time and hand each child its own share, while the
 * endless one works directly from dt. The composites retain their children and start and stop them
 * themselves. A child may stop its composite from inside a call, which clears _target, so the
 * loops test _target again before going on.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// At t = 1 the time is infinite, so rounding in the float duration cannot leave the last child
// just short of its end.
constexpr double kEverything = std::numeric_limits<double>::infinity();

// Progress t as time into an action of `duration`; t = 1 reaches past every child.
double timeAt(float t, float duration) { return t >= 1.0f ? kEverything : static_cast<double>(t) * duration; }

std::vector<FiniteTimeAction*> retainedCopy(std::vector<FiniteTimeAction*> actions) {
    // Null entries are dropped, so optional steps may be passed as null. The retained references
    // are given back by releaseAll.
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    for (FiniteTimeAction* action : actions) action->retain();
    return actions;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) action->release();
    actions.clear();
}

std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    // The copies are not retained here; the new composite does that in its init.
    for (FiniteTimeAction* action : actions) copies.push_back(action->clone());
    return copies;
}

// Null when any child has no reverse.
bool reverses(const std::vector<FiniteTimeAction*>& actions, std::vector<FiniteTimeAction*>& out) {
    for (FiniteTimeAction* action : actions) {
        FiniteTimeAction* reversed = action->reverse();
        // `out` may be partly filled at this point, so callers must use it only on true.
        if (!reversed) return false;
        out.push_back(reversed);
    }
    return true;
}

}  // namespace

// --- Sequence ---

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = retainedCopy(actions);
    double total = 0;
    _ends.reserve(_actions.size());
    for (FiniteTimeAction* action : _actions) {
        // Each entry is the time at which that child ends: durations 1, 0 and 2 give 1, 1 and 3.
        // Summing in double keeps rounding errors small over long lists.
        total += action->getDuration();
        _ends.push_back(total);
    }
    initWithDuration(static_cast<float>(total));
    return true;
}

Sequence::~Sequence() { releaseAll(_actions); }

Sequence* Sequence::clone() const { return createWithArray(clones(_actions)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reverses(_actions, reversed)) return nullptr;
    // Playing backwards needs both the reversed children and the reversed order.
    std::reverse(reversed.begin(), reversed.end());
    return createWithArray(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    // The first child is started by the first update, not here, so each child sees the node as its
    // predecessor left it.
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped in update and later ones
    // have not started.
    if (_target && _currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    double time = timeAt(t, _duration);
    // One update may finish several children. With durations 1, 0 and 2, t = 0.5 means time 1.5:
    // the first two run to their end, and the third starts and gets (1.5 - 1) / 2 = 0.25. The loop
    // only moves forward, so a later, smaller t does not reopen finished children.
    while (_target && _current < _actions.size()) {
        FiniteTimeAction* child = _actions[_current];
        if (!_currentStarted) {
            _currentStarted = true;
            child->startWithTarget(_target);
            // Goes round again so that _target is tested after the start, which may have stopped
            // the sequence.
            continue;
        }
        double start = _current ? _ends[_current - 1] : 0.0;
        if (time >= _ends[_current]) {
            child->update(1);
            if (!_target) return;  // stopped from inside the child
            // The sequence moves on before stopping the child, so a stop of the sequence from
            // inside that call does not stop the child a second time.
            _currentStarted = false;
            ++_current;
            child->stop();
            continue;
        }
        float duration = child->getDuration();
        // The guard avoids a division by zero for an instant child, reached when progress falls
        // back below that child's end.
        child->update(duration > 0 ? static_cast<float>((time - start) / duration) : 1.0f);
        return;
    }
}

// --- Spawn ---

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = retainedCopy(actions);
    float longest = 0;
    // The spawn lasts as long as its longest child; shorter ones finish early and are marked in
    // _finished.
    for (FiniteTimeAction* action : _actions) longest = std::max(longest, action->getDuration());
    _finished.assign(_actions.size(), false);
    initWithDuration(longest);
    return true;
}

Spawn::~Spawn() { releaseAll(_actions); }

Spawn* Spawn::clone() const { return createWithArray(clones(_actions)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    return reverses(_actions, reversed) ? createWithArray(reversed) : nullptr;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions) {
        // Starting one child can stop the spawn, in which case the others must not start.
        if (!_target) return;
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    if (_target) {
        for (size_t i = 0; i < _actions.size(); ++i) {
            // Children that reached their end were already stopped by update, so they are skipped.
            if (!_finished[i]) _actions[i]->stop();
            _finished[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double time = timeAt(t, _duration);
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        // Finished children get no more updates and keep their end state while longer ones go on.
        // With durations 1 and 3, t = 0.5 is time 1.5: the first is completed and the second gets
        // 0.5.
        if (_finished[i]) continue;
        FiniteTimeAction* child = _actions[i];
        double duration = child->getDuration();
        if (time >= duration) {
            _finished[i] = true;
            child->update(1);
            if (!_target) return;
            child->stop();
        } else {
            child->update(static_cast<float>(time / duration));
        }
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) { return createAutoreleased<Repeat>(inner, times); }

bool Repeat::init(FiniteTimeAction* inner, unsigned times) {
    if (!inner) return false;
    inner->retain();
    _inner = inner;
    _times = times;
    // Zero repetitions give a duration of 0, and update then never starts the inner action.
    initWithDuration(static_cast<float>(static_cast<double>(inner->getDuration()) * times));
    return true;
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = _inner->reverse();
    return reversed ? create(reversed, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Restarting begins again at round 0, so the same repeat can be run more than once.
    _completed = 0;
    _innerRunning = false;
}

void Repeat::stop() {
    if (_target && _innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    double time = timeAt(t, _duration);
    double round = _inner->getDuration();
    while (_target && _completed < _times) {
        if (!_innerRunning) {
            _innerRunning = true;
            _inner->startWithTarget(_target);
            continue;
        }
        // The end of a round is computed from the count and not added up. With a 2 s inner action
        // repeated 3 times, t = 0.75 is time 4.5: two rounds complete and the third gets (4.5 - 4)
        // / 2 = 0.25. An instant inner action meets this test at time 0, so its rounds all run in
        // one update and the division below is not reached.
        if (time >= round * (_completed + 1)) {
            _inner->update(1);
            if (!_target) return;
            // Cleared before the inner stop, so a stop of the repeat from inside it does not stop
            // the inner action twice.
            _innerRunning = false;
            ++_completed;
            _inner->stop();
            continue;
        }
        _inner->update(static_cast<float>((time - round * _completed) / round));
        return;
    }
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* inner) { return createAutoreleased<RepeatForever>(inner); }

bool RepeatForever::init(ActionInterval* inner) {
    if (!inner) return false;
    inner->retain();
    _inner = inner;
    initWithDuration(0);
    return true;
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed ? create(reversed) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _roundElapsed = 0;
    // The inner action is started at once and restarted after each round, so it is running between
    // steps and stop can forward to it.
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    double round = _inner->getDuration();
    _roundElapsed += dt;
    if (round <= 0) _roundElapsed = 0;
    // A round of length 0 still runs once per step; longer rounds run as often as the step covers.
    bool runEmptyRound = round <= 0;
    while (_target && (runEmptyRound || _roundElapsed >= round)) {
        // Completes the round at exactly 1 before restarting, so a large step does not skip the
        // end state. With a 1 s round and dt = 2.5, two rounds complete and the new one continues
        // at 0.5.
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        // Subtracting the length instead of resetting to 0 carries the surplus over, so rounds do
        // not drift from the clock.
        if (!runEmptyRound) _roundElapsed -= round;
        _inner->startWithTarget(_target);
        // A round without length uses up no time, so without this return the loop would not end.
        if (runEmptyRound) return;
    }
    if (_target) _inner->update(static_cast<float>(_roundElapsed / round));
}

}  // namespace engine
