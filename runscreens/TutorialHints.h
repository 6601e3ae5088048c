#pragma once

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

// What a tutorial step draws to show a gesture: an endless hint of a hand that taps, double-taps,
// swipes, holds or lifts, on one half of the screen or on the whole of it, and dashed guide lines
// that pulse softly. Everything is added to the step layer given, so it goes with the step.
class TutorialHints {
public:
    static constexpr const char* HAND_FRAME = "tutorial_hand.png";
    static constexpr const char* TOUCH_FRAME = "tutorial_touch.png";
    static constexpr const char* SWIPE_UP_FRAME = "tutorial_swipe_up.png";
    static constexpr const char* SWIPE_DOWN_FRAME = "tutorial_swipe_down.png";
    static constexpr const char* HALO_FRAME = "tutorial_halo.png";
    static constexpr const char* LINE_FRAME = "tutorial_line.png";
    static constexpr float DASH_SCALE = 0.5f;

    // `action` is a gesture code (0 to 4 on the left half, 5 to 9 on the right, 10 and 11 touch
    // began, 12 and 13 touch ended). Off the whole screen the hint takes its half, with a guide line
    // down the middle, and is mirrored on the left half. Answers the hint's sprite, or null for the
    // sideways swipes, which show none.
    static engine::Sprite* gestureAnimation(engine::Layer* stepLayer, int action, bool wholeScreen, bool twice);
    // A vertical dashed line at x = `position` filling the layer's height with equal gaps, each dash
    // with a pulsing glow. Answers the number of dashes.
    static int addLine(engine::Layer* stepLayer, float position, bool vertical);

    static constexpr const char* ARROW_FRAME = "misc_arrow.png";
    static constexpr const char* ARROW_ANIMATION = "animation_misc_arrow";
    // An arrow added to `parent` beside `target`, pointing at it: `direction` 0 left of it, 1 above,
    // 2 right of it, 3 below; it plays the arrow animation for ever (without one it stays still, with
    // one log line). Null when the arrow picture is missing.
    static engine::Sprite* addArrow(engine::Node* parent, engine::Node* target, int direction);
};

}  // namespace morvane
