#pragma once
#include <vector>

#include "run/ExtendedTouch.h"
#include "run/PlayerAction.h"

namespace morvane {

// Turns the touches of a run into gestures for its observers. A touch belongs to the left half of
// the window when it starts at or left of the middle, else to the right half, for its whole life. It
// becomes a hold once down 0.1 s, a tap when released sooner having moved less than a tenth of the
// window height, and a swipe in either axis whenever it moves faster than a hundredth of the window
// height per frame.
class ControlManager {
public:
    static constexpr float HOLD_TIME = 0.1f;
    static constexpr float TAP_DISTANCE_FACTOR = 0.1f;
    static constexpr float SWIPE_FACTOR = 0.01f;
    // A move this soon after the last one is too short to measure.
    static constexpr float MIN_MOVE_INTERVAL = 0.005f;

    static ControlManager* getInstance();

    // Observers
    void addObserver(ControlManagerObserver* observer);
    // Every occurrence.
    void removeObserver(ControlManagerObserver* observer);
    // While off, touches are still followed but nothing is sent.
    void setIsEnabled(bool enabled) { isEnabled = enabled; }
    bool getIsEnabled() const { return isEnabled; }

    // Touches, from the action layer
    void touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    // Once per simulation step: holds.
    void update(float dt);
    // Forgets every touch without sending anything.
    void clearTouches();
    void clearTouch(engine::Touch* touch);

    const ExtendedTouch::VectorET& getTouches() const { return touches; }
    // The gesture to every observer, in the order they came; nothing while off.
    void send(PlayerAction action, bool first) const;

private:
    ControlManager() = default;

    static bool isLeft(const ExtendedTouch* touch);
    // The half's code: `left` for the left half, that plus 5 for the right.
    static PlayerAction forHalf(PlayerAction left, const ExtendedTouch* touch);
    // A swipe by the speed along one axis: `negative` when below -threshold, `positive` above it.
    void swipe(ExtendedTouch* touch, float speed, float threshold, PlayerAction negative, PlayerAction positive) const;

    bool isEnabled = true;
    std::vector<ControlManagerObserver*> observers;
    ExtendedTouch::VectorET touches;
};

}  // namespace morvane
