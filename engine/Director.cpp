/*
 * Steps the application one frame at a time and keeps its frame count and clock. Between-frames
 * hooks run first, then the pause check decides whether the clock, the posted work and the pool
 * drain happen at all.
 */
#include "engine/Director.h"

#include "engine/AutoreleasePool.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {
Director* s_director = nullptr;
}

Director* Director::getInstance() {
    if (!s_director) {
        s_director = new Director();
        registerSingleton(s_director, "Director");
    }
    return s_director;
}

void Director::startAnimation() {
    // Only a real restart zeroes the next dt, so the time spent stopped does not arrive as one
    // large step.
    if (!_animating) _nextDeltaIsZero = true;
    _animating = true;
}

void Director::stopAnimation() { _animating = false; }

int Director::addBetweenFramesHook(std::function<void()> hook) {
    // Ids only count up, so a removed hook's id is not handed to a later one.
    int id = _nextHookId++;
    _betweenFramesHooks.emplace_back(id, std::move(hook));
    return id;
}

void Director::removeBetweenFramesHook(int id) {
    for (auto it = _betweenFramesHooks.begin(); it != _betweenFramesHooks.end(); ++it) {
        if (it->first == id) {
            _betweenFramesHooks.erase(it);
            return;
        }
    }
}

void Director::runBetweenFramesHooks() {
    // A copy, so a hook may add or remove hooks.
    auto hooks = _betweenFramesHooks;
    // A hook removed during this round still runs in it, and one added waits for the next.
    for (auto& hook : hooks) hook.second();
}

void Director::mainLoop(float dt) {
    runBetweenFramesHooks();
    // Checked after the hooks, so a hook can resume the loop within the same frame. While paused,
    // posted work stays queued and a pending zero dt is kept.
    if (isMainLoopPaused()) return;
    if (_nextDeltaIsZero) {
        dt = 0.0f;
        _nextDeltaIsZero = false;
    }
    _deltaTime = dt;
    _elapsedTime += dt;
    ++_totalFrames;

    _posted.runPending();
    if (_animating) {
        // The scheduler step and the draw of the running scene hang here.
    }
    // Last, so autoreleased objects made during the frame stay valid until its end.
    AutoreleasePool::getInstance()->clear();
}

}  // namespace engine
