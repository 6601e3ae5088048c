#pragma once
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The "hit here" marker of bosses and the training dummy: an animated arrow beside or above an
// animated "HIT" text. After the text has played its animation the given number of times, both
// pictures burst (a growing, fading copy in the marker's parent) and the marker removes itself.
class HitLabel : public engine::Node {
public:
    // HORIZONTAL: the arrow lies flat with the text to its left. Any other value turns the arrow to
    // point down, with the text above it.
    enum Orientation : int { HORIZONTAL = 0, DOWNWARD = 1 };

    static constexpr const char* ARROW_FRAME = "misc_arrow.png";
    static constexpr const char* ARROW_ANIMATION = "animation_misc_arrow";
    static constexpr const char* TEXT_FRAME = "misc_hit_label.png";
    static constexpr const char* TEXT_ANIMATION = "animation_misc_hit_label";
    static constexpr float PICTURE_SCALE = 2.0f;
    static constexpr float DOWNWARD_ROTATION = -90.0f;
    static constexpr float TEXT_RAISE = 0.15f;  // of the text's height, above the arrow
    static constexpr float BURST_DURATION = 0.5f;
    static constexpr float BURST_GROWTH = 2.0f;

    // Null when a picture is missing. A repeat count below 1 plays the text once.
    static HitLabel* create(Orientation orientation, int repeats);
    virtual bool init(Orientation orientation, int repeats);

    engine::Sprite* getArrow() const { return _arrow; }
    engine::Sprite* getText() const { return _text; }

private:
    void place(Orientation orientation);
    // Growing, fading copies of both pictures' last frames in the parent; nothing without one.
    void burst();
    void burstCopyOf(engine::Sprite* source, const char* animationName);

    engine::Sprite* _arrow = nullptr;
    engine::Sprite* _text = nullptr;
};

}  // namespace morvane
