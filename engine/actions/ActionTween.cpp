/*
 * Feeds a linearly interpolated value, under its key, to a target that implements the delegate
 * interface.
 */
#include "engine/actions/ActionTween.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    return createAutoreleased<ActionTween>(duration, key, from, to);
}

bool ActionTween::init(float duration, const std::string& key, float from, float to) {
    initWithDuration(duration);
    _key = key;
    _from = from;
    _to = to;
    return true;
}

ActionTween* ActionTween::clone() const { return create(_duration, _key, _from, _to); }
ActionTween* ActionTween::reverse() const { return create(_duration, _key, _to, _from); }

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Looked up once per start; a null result turns every `update` into a no-op.
    _delegate = dynamic_cast<ActionTweenDelegate*>(target);
    if (!_delegate) Log::format("ActionTween: the target of \"%s\" takes no tweens", _key.c_str());
}

void ActionTween::update(float t) {
    // From 10 to 20, a `t` of 0.25 sends 12.5; a `t` beyond 1 overshoots `to`.
    if (_target && _delegate) _delegate->updateTweenAction(_from + (_to - _from) * t, _key);
}

}  // namespace engine
