#pragma once
#include <functional>
#include <string>

#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace morvane {

// The small action pieces the bosses' fights are built from.

inline engine::Action* tagged(engine::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

inline engine::Action* after(float seconds, std::function<void()> then) {
    return engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then)));
}

// Plays `animation` once on `track`, then `next` there (looping as asked) and `then`; both at once
// when the first cannot be played, so a fight never waits on a completion that cannot come.
inline void playThen(SpineSkeleton* body, int track, const std::string& animation, const std::string& next,
                     bool loopNext, std::function<void()> then = nullptr) {
    if (!body) {
        if (then) then();
        return;
    }
    body->runAnimation(track, animation, false);
    engine::WeakRef<SpineSkeleton> weak(body);
    auto done = [weak, track, next, loopNext, then] {
        if (SpineSkeleton* on = weak.get()) on->runAnimation(track, next, loopNext);
        if (then) then();
    };
    if (!body->executeBlockOnCompletion(track, done, false)) done();
}

}  // namespace morvane
