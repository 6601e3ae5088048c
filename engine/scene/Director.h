#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Owns the frame. One frame, in this order: (1) the scene switch requested during the last frame,
// (2) work posted from other threads, (3) the scheduler with dt × time scale (the action manager is
// its first system update), (4) visit and draw of the running scene, (5) the autorelease pool
// drains. The host (or a test) steps it with an explicit dt. While the animation is stopped, steps
// 3 and 4 are skipped; while the main loop is paused nothing runs at all.
class Director {
public:
    static Director* getInstance();
    // The director if one exists; never creates one (for destructors running late).
    static Director* peekInstance();
    ~Director();

    void mainLoop(float dt);

    // Posting from any thread; runs at step 2 of a frame that is not paused.
    void post(std::function<void()> work) { _posted.post(std::move(work)); }
    MainThreadQueue& mainThreadQueue() { return _posted; }

    // Thread-safe: a paused main loop runs nothing until resumed.
    void pauseMainLoop() { _mainLoopPaused.store(true); }
    void resumeMainLoop() { _mainLoopPaused.store(false); }
    bool isMainLoopPaused() const { return _mainLoopPaused.load(); }

    // Runs at the start of every frame, also while the main loop is paused: the outside world the
    // host stands in for (answers of the app's other side) gets its turn between two frames.
    // Main thread only; returns an id for the removal.
    int addBetweenFramesHook(std::function<void()> hook);
    void removeBetweenFramesHook(int id);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return _animating; }

    void setAnimationInterval(float interval) { _animationInterval = interval; }
    float getAnimationInterval() const { return _animationInterval; }

    // dt of the last frame before the time scale was applied.
    float getDeltaTime() const { return _deltaTime; }
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    uint64_t getTotalFrames() const { return _totalFrames; }
    // Virtual time stepped so far, unscaled.
    double getElapsedTime() const { return _elapsedTime; }

    // Scenes. Every switch takes effect at step 1 of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return _runningScene.get(); }
    Scene* getNextScene() const { return _nextScene.get(); }
    // Bottom first; callers may take scenes out of it (the running scene stays alive until replaced).
    RefVector<Scene*>& getScenesStack() { return _sceneStack; }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }
    // Ends the run of scenes at the next frame: the running scene exits and is cleaned up.
    void end() { _endRequested = true; }
    bool hasEnded() const { return _ended; }

    // Window.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view.get(); }
    // Points: the design resolution of the view (its frame size unless set).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    Renderer* getRenderer() const { return _renderer.get(); }

private:
    Director();
    void setNextScene();
    void endScenes();
    void drawScene();

    void runBetweenFramesHooks();

    MainThreadQueue _posted;
    std::vector<std::pair<int, std::function<void()>>> _betweenFramesHooks;
    int _nextHookId = 1;
    std::atomic<bool> _mainLoopPaused{false};
    bool _animating = true;
    bool _nextDeltaIsZero = false;
    float _animationInterval = 1.0f / 60.0f;
    float _deltaTime = 0.0f;
    float _timeScale = 1.0f;
    uint64_t _totalFrames = 0;
    double _elapsedTime = 0.0;

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Renderer> _renderer;

    RefVector<Scene*> _sceneStack;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    bool _sendCleanupToScene = false;
    bool _endRequested = false;
    bool _ended = false;

    RefPtr<GLView> _view;
    float _contentScaleFactor = 1.0f;
};

}  // namespace engine
