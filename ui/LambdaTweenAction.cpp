/*
 * Builds the tween, its copies and its reverse through one create call, so they share duration and
 * callback; the span computed at start is what each update scales.
 */
#include "ui/LambdaTweenAction.h"

namespace morvane {

LambdaTweenAction* LambdaTweenAction::create(float duration, float from, float to, Callback callback) {
    return engine::createAutoreleasedWith<LambdaTweenAction>(&LambdaTweenAction::initWithDuration, duration, from, to,
                                                             std::move(callback));
}

bool LambdaTweenAction::initWithDuration(float duration, float from, float to, Callback callback) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _from = from;
    _to = to;
    _callback = std::move(callback);
    return true;
}

LambdaTweenAction* LambdaTweenAction::clone() const { return create(_duration, _from, _to, _callback); }

LambdaTweenAction* LambdaTweenAction::reverse() const { return create(_duration, _to, _from, _callback); }

void LambdaTweenAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _delta = _to - _from;
}

void LambdaTweenAction::update(float t) {
    // Measured back from the end, so t = 1 gives exactly _to: from 2 to 10, t = 0.25 gives 10 -
    // 0.75 * 8 = 4.
    if (_callback) _callback(_to - (1.0f - t) * _delta);
}

}  // namespace morvane
