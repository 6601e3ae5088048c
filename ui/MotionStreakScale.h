#pragma once
#include "ui/FloatTween.h"

namespace morvane {

// Tweens a motion streak's stroke width.
class MotionStreakScale : public FloatTween<MotionStreakScale> {
public:
    static void apply(engine::Node* target, float stroke);
};

}  // namespace morvane
