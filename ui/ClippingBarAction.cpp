/*
 * Moves a bar linearly between two percentages and reports thresholds passed on the way. Each
 * update compares the bar's present percentage with the next one, calls the matching
 * notifications, and only then moves the bar.
 */
#include "ui/ClippingBarAction.h"

#include "ui/ClippingBar.h"

namespace morvane {

ClippingBarAction* ClippingBarAction::create(float duration, float from, float to,
                                             std::vector<Notification> notifications) {
    return engine::createAutoreleasedWith<ClippingBarAction>(&ClippingBarAction::initWithDuration, duration, from, to,
                                                             std::move(notifications));
}

bool ClippingBarAction::initWithDuration(float duration, float from, float to,
                                         std::vector<Notification> notifications) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _from = from;
    _to = to;
    _notifications = std::move(notifications);
    return true;
}

ClippingBarAction* ClippingBarAction::clone() const { return create(getDuration(), _from, _to); }

ClippingBarAction* ClippingBarAction::reverse() const { return create(getDuration(), _to, _from); }

void ClippingBarAction::update(float t) {
    auto* bar = dynamic_cast<ClippingBar*>(getTarget());
    if (!bar) return;
    // Read from the bar, not from the previous step: a bar at 80 whose tween starts at 0 reports a
    // threshold of 50 as falling on its first step.
    const float current = bar->getPercentage();
    const float next = _from + (_to - _from) * t;
    for (const Notification& notification : _notifications) {
        const float threshold = notification.threshold;
        // Reaching the threshold counts, leaving it does not: 48 to 50 reports 50 once, and the
        // following 50 to 52 stays silent.
        const bool rising = current < threshold && threshold <= next;
        const bool falling = next <= threshold && threshold < current;
        if ((rising || falling) && notification.callback) notification.callback(threshold);
    }
    bar->setPercentage(next);
}

}  // namespace morvane
