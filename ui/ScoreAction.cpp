/*
 * Counts by turning the action's progress into a whole number and writing it to the target label.
 * startWithTarget records the label's type and shows the first value; each update then passes
 * through valueAt to show. The type must be recorded before the first show, which relies on it for
 * an unchecked cast.
 */
#include "ui/ScoreAction.h"

#include <algorithm>
#include <cmath>

#include "engine/base/SafeFormat.h"
#include "ui/GameLabel.h"
#include "ui/ScoreLabel.h"

namespace morvane {

ScoreAction* ScoreAction::create(float duration, const std::string& prefix, const std::string& suffix, int from,
                                 int to) {
    return engine::createAutoreleasedWith<ScoreAction>(&ScoreAction::initWithDuration, duration, prefix, suffix, from,
                                                       to);
}

bool ScoreAction::initWithDuration(float duration, const std::string& prefix, const std::string& suffix, int from,
                                   int to) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _prefix = prefix;
    _suffix = suffix;
    _from = from;
    _to = to;
    return true;
}

ScoreAction* ScoreAction::clone() const { return create(_duration, _prefix, _suffix, _from, _to); }

ScoreAction* ScoreAction::reverse() const { return create(_duration, _prefix, _suffix, _to, _from); }

void ScoreAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _targetIsScoreLabel = dynamic_cast<ScoreLabel*>(target) != nullptr;
    show(_from);
}

void ScoreAction::update(float t) { show(valueAt(t)); }

int ScoreAction::valueAt(float t) const {
    // In floats throughout, so that no difference of two ints overflows.
    const float from = static_cast<float>(_from);
    // From 10 to 0 at t = 0.25 gives 7.5, shown as 7. A float holds every whole number only up to
    // 16777216, so larger values may show rounded.
    const float value = from + (static_cast<float>(_to) - from) * t;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    // Casting a float outside the int range is undefined, hence the clamp. The lower bound is
    // exactly -2147483648; an end value of 2147483647 shows as 2147483520.
    return static_cast<int>(std::clamp(std::trunc(value), -kLimit - 128.0f, kLimit));
}

void ScoreAction::show(int value) {
    if (_targetIsScoreLabel) {
        static_cast<ScoreLabel*>(_target)->setScore(value);
    } else if (auto* label = dynamic_cast<GameLabel*>(_target)) {
        label->setString(engine::SafeFormat::format("%s%d%s", {_prefix, value, _suffix}, _prefix + _suffix));
    }
}

}  // namespace morvane
