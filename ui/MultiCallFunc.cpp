/*
 * Carries one callback through creation, cloning and updates; with an empty callback the action
 * just lasts its duration.
 */
#include "ui/MultiCallFunc.h"

namespace morvane {

MultiCallFunc* MultiCallFunc::create(float duration, Callback callback) {
    return engine::createAutoreleasedWith<MultiCallFunc>(
        [&](MultiCallFunc* action) { return action->initWithDuration(duration, std::move(callback)); });
}

bool MultiCallFunc::initWithDuration(float duration, Callback callback) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _callback = std::move(callback);
    return true;
}

MultiCallFunc* MultiCallFunc::clone() const { return create(_duration, _callback); }

void MultiCallFunc::update(float t) {
    // Calling an empty std::function throws, hence the check.
    if (_callback) _callback(t);
}

}  // namespace morvane
