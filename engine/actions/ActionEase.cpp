/*
 * Wraps an interval action and keeps the clock for it: the wrapper's own step computes linear
 * progress, and update hands the eased value to the inner action, which is retained until
 * destruction.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

EaseAction* EaseAction::create(ActionInterval* inner, EaseType type, float parameter) {
    return createAutoreleased<EaseAction>(inner, type, parameter);
}

bool EaseAction::init(ActionInterval* inner, EaseType type, float parameter) {
    if (!inner) return false;
    inner->retain();
    _inner = inner;
    _type = type;
    _parameter = parameter;
    // Taking the inner action's duration makes both span the same time.
    return initWithDuration(inner->getDuration());
}

EaseAction::~EaseAction() {
    if (_inner) _inner->release();
}

EaseAction* EaseAction::clone() const { return create(_inner->clone(), _type, _parameter); }

EaseAction* EaseAction::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    // The curve is reversed along with the motion; an inner action without a reverse yields
    // nullptr here too.
    return reversed ? create(reversed, easeReversed(_type), _parameter) : nullptr;
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void EaseAction::stop() {
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    if (_target) _inner->update(ease(_type, t, _parameter));
}

}  // namespace engine
