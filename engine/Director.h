#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/MainThreadQueue.h"

namespace engine {

// Owns the frame. One frame, in this order: (1) the scene switch requested during the last frame,
// (2) work posted from other threads, (3) the scheduler with dt × time scale, (4) visit and draw,
// (5) the autorelease pool drains. The host (or a test) steps it with an explicit dt.
class Director {
public:
    static Director* getInstance();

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

private:
    Director() = default;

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
};

}  // namespace engine
