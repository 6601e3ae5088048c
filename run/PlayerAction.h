#pragma once

namespace morvane {

// The gesture codes the touch controls send: a set per half of the screen, chosen by where the
// touch started.
enum PlayerAction : int {
    TAP_LEFT = 0,
    SWIPE_UP_LEFT = 1,
    SWIPE_DOWN_LEFT = 2,
    SWIPE_LEFT_LEFT = 3,
    SWIPE_RIGHT_LEFT = 4,
    TAP_RIGHT = 5,
    SWIPE_UP_RIGHT = 6,
    SWIPE_DOWN_RIGHT = 7,
    SWIPE_LEFT_RIGHT = 8,
    SWIPE_RIGHT_RIGHT = 9,
    TOUCH_BEGAN_LEFT = 10,
    TOUCH_BEGAN_RIGHT = 11,
    TOUCH_ENDED_LEFT = 12,
    TOUCH_ENDED_RIGHT = 13,
};

// What hears the gestures: `first` is true for the first tap, hold or swipe of a touch, false for
// later ones and for the began and ended codes.
class ControlManagerObserver {
public:
    virtual ~ControlManagerObserver() = default;
    virtual void performAction(PlayerAction action, bool first) = 0;
};

}  // namespace morvane
