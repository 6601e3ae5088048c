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
    if (!_animating) _nextDeltaIsZero = true;
    _animating = true;
}

void Director::stopAnimation() { _animating = false; }

void Director::mainLoop(float dt) {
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
    AutoreleasePool::getInstance()->clear();
}

}  // namespace engine
