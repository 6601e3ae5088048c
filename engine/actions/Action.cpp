/*
 * Holds the target bookkeeping shared by actions and the Speed wrapper, which forwards to an inner
 * action with scaled time.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() { _target = nullptr; }

Speed* Speed::create(Action* inner, float speed) { return createAutoreleased<Speed>(inner, speed); }

bool Speed::init(Action* inner, float speed) {
    if (!inner) return false;
    // Speed owns one reference to the inner action, released in the destructor; a failed init
    // leaves it null.
    inner->retain();
    _inner = inner;
    _speed = speed;
    return true;
}

Speed::~Speed() {
    if (_inner) _inner->release();
}

Speed* Speed::clone() const { return Speed::create(_inner->clone(), _speed); }

Speed* Speed::reverse() const {
    Action* reversed = _inner->reverse();
    return reversed ? Speed::create(reversed, _speed) : nullptr;
}

bool Speed::isDone() const { return _inner->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    // The target doubles as the running mark, so a second stop does not reach the inner action
    // again.
    if (_target) _inner->stop();
    Action::stop();
}

// At speed 2 a step of 0.1 s moves the inner action by 0.2 s.
void Speed::step(float dt) { _inner->step(dt * _speed); }

}  // namespace engine
