/*
 * Steps the engine one frame per mainLoop call and manages the scene stack. Scene requests edit
 * the stack at once but only note the switch in _nextScene or _endRequested; the next frame that
 * is not paused turns the note into exit and enter calls, before posted work, the scheduler and
 * drawing. Until then the top of the stack and _runningScene can differ. _sendCleanupToScene
 * carries from the request to the switch whether the scene being left is finished or may come
 * back.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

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

Director* Director::peekInstance() { return s_director; }

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _renderer(std::make_unique<Renderer>()) {
    ActionManager* actions = _actionManager.get();
    // The scheduler drives the actions, so they follow the time scale and stand still while the
    // animation is stopped.
    _scheduler->scheduleSystemUpdate(actions, [actions](float dt) { actions->update(dt); });
}

// Only tests destroy the director. Scenes go first, quietly (no exit hooks: whatever they would
// reach may be gone), while every manager still stands; then each manager is emptied and dropped,
// so node destructors running late find either a working manager or none.
Director::~Director() {
    _nextScene.reset();
    if (_runningScene) _runningScene->cleanup();
    _runningScene.reset();
    _sceneStack.clear();
    _view.reset();
    // Nodes waiting in the pool are released here, while their destructors can still reach the
    // managers.
    AutoreleasePool::getInstance()->clear();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher.reset();
    _actionManager.reset();
    _scheduler.reset();
    _renderer.reset();
    // Catches what was autoreleased while the managers were being dropped; the manager getters
    // return null by now.
    AutoreleasePool::getInstance()->clear();
}

void Director::startAnimation() {
    // After a stop, the next frame runs with dt 0 whatever the host passes, so no jump reaches the
    // scheduler. A call while already animating leaves the timing alone.
    if (!_animating) _nextDeltaIsZero = true;
    _animating = true;
}

void Director::stopAnimation() { _animating = false; }

int Director::addBetweenFramesHook(std::function<void()> hook) {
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
    // Because of the copy, a hook removed by an earlier one still runs this time, and a hook added
    // now first runs at the next frame.
    for (auto& hook : hooks) hook.second();
}

void Director::mainLoop(float dt) {
    runBetweenFramesHooks();
    // Tested after the hooks, so a hook can resume the loop and have this same frame go on. A
    // paused frame counts neither in the elapsed time nor in the total frames.
    if (isMainLoopPaused()) return;
    if (_nextDeltaIsZero) {
        dt = 0.0f;
        _nextDeltaIsZero = false;
    }
    _deltaTime = dt;
    _elapsedTime += dt;
    ++_totalFrames;

    // An end request wins over a pending switch, which endScenes discards.
    if (_endRequested) {
        endScenes();
    } else if (_nextScene) {
        setNextScene();
    }
    _posted.runPending();
    if (_animating && !_ended) {
        // With dt 0.016 and a time scale of 2 the scheduler gets 0.032, while the elapsed time has
        // grown by 0.016.
        _scheduler->update(dt * _timeScale);
        drawScene();
    }
    // Drained last, so objects autoreleased during the frame live through its drawing; this also
    // happens while the animation is stopped.
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
    _renderer->beginFrame();
    if (_runningScene) _runningScene->visit(_renderer.get(), AffineTransform::identity(), 0);
    _renderer->flush();
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (_runningScene || !_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    _sendCleanupToScene = true;
    _sceneStack.popBack();
    _sceneStack.pushBack(scene);
    _nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    _ended = false;
    // The covered scene stays on the stack and may return, so it exits without cleanup. From [A],
    // pushing B gives [A, B] and A only exits; a later pop leaves [A], and B exits and is cleaned
    // up.
    _sendCleanupToScene = false;
    _sceneStack.pushBack(scene);
    _nextScene = scene;
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    _sceneStack.popBack();
    // Popping the last scene ends the run at the next frame instead of leaving an empty stack with
    // a scene still showing.
    if (_sceneStack.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _sceneStack.back();
}

void Director::popToRootScene() {
    if (_sceneStack.size() <= 1) return;
    while (_sceneStack.size() > 1) {
        Scene* top = _sceneStack.back();
        // The running scene is left to setNextScene; the others would never pass through it, so
        // they are finished here. With [A, B, C] and C running, B is cleaned up now, and C exits
        // at the next frame when A enters.
        if (top != _runningScene.get()) {
            if (top->isRunning()) top->onExit();
            top->cleanup();
        }
        _sceneStack.popBack();
    }
    _sendCleanupToScene = true;
    _nextScene = _sceneStack.back();
}

// A transition handles the exit of the scene it leaves and the entry of the scene it brings, so the
// director skips those calls on either side of one.
void Director::setNextScene() {
    // The local references keep both scenes alive through their hooks. _nextScene is cleared
    // before the hooks run, so a switch requested inside one is kept for the next frame.
    RefPtr<Scene> next = _nextScene;
    _nextScene.reset();
    RefPtr<Scene> previous = _runningScene;
    // Happens when a push is popped again before the frame: the running scene carries on with no
    // exit or enter calls.
    if (previous == next.get()) return;
    bool previousIsTransition = dynamic_cast<TransitionScene*>(previous.get()) != nullptr;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;

    if (previous && !nextIsTransition) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (_sendCleanupToScene) previous->cleanup();
    }
    // Set between the two sets of hooks: exit hooks still see the old scene as running, enter
    // hooks see the new one.
    _runningScene = next;
    if (next && !previousIsTransition) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::endScenes() {
    _endRequested = false;
    _nextScene.reset();
    if (_runningScene) {
        RefPtr<Scene> running = _runningScene;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        _runningScene.reset();
    }
    _sceneStack.clear();
    // Stays set until the next pushScene, and meanwhile mainLoop neither updates the scheduler nor
    // draws.
    _ended = true;
}

// --- window ---

void Director::setOpenGLView(GLView* view) { _view = view; }

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size(GLView::DEFAULT_WIDTH, GLView::DEFAULT_HEIGHT);
}

Size Director::getWinSizeInPixels() const { return getWinSize() * _contentScaleFactor; }

Size Director::getVisibleSize() const { return getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return Vec2::ZERO; }

void Director::setContentScaleFactor(float factor) {
    if (factor > 0) _contentScaleFactor = factor;
}

}  // namespace engine
