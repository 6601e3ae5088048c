/*
 * Passes the tweened value to a motion streak as its stroke; any other target, null included, is
 * ignored.
 */
#include "ui/MotionStreakScale.h"

#include "engine/render/MotionStreak.h"

namespace morvane {

void MotionStreakScale::apply(engine::Node* target, float stroke) {
    if (auto* streak = dynamic_cast<engine::MotionStreak*>(target)) streak->setStroke(stroke);
}

}  // namespace morvane
