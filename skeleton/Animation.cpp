/*
 * Prepares a loaded animation for playback and poses a skeleton from it. finish() puts the events
 * in time order and collects the driven property ids; eventsBetween() and drives() search those
 * lists by bisection, so finish() has to run after the last timeline or event is added. apply()
 * walks the timelines in list order and picks a weight for each.
 */
#include "skeleton/Animation.h"

#include <algorithm>

namespace skeleton {

void Animation::finish() {
    // Stable, so events keyed at the same time keep the order they were added in.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
    _duration = 0;
    for (const auto& timeline : _timelines) _duration = std::max(_duration, timeline.lastTime());
    if (!_events.empty()) _duration = std::max(_duration, _events.back().time);
    _properties.clear();
    for (const auto& timeline : _timelines) {
        // Attachment timelines stay out of the list: they switch rather than blend, so drives()
        // has no use for them.
        if (timeline.kind() != Timeline::Kind::Attachment) _properties.push_back(timeline.propertyId());
    }
    std::sort(_properties.begin(), _properties.end());
}

std::pair<size_t, size_t> Animation::eventsBetween(float from, float to, bool includeTo) const {
    auto timeBelow = [](const EventKey& key, float t) { return key.time < t; };
    auto first = std::lower_bound(_events.begin(), _events.end(), from, timeBelow);
    auto last = includeTo ? std::upper_bound(_events.begin(), _events.end(), to,
                                             [](float t, const EventKey& key) { return t < key.time; })
                          : std::lower_bound(_events.begin(), _events.end(), to, timeBelow);
    size_t begin = static_cast<size_t>(first - _events.begin());
    // When `to` lies before `from`, `last` can fall before `first`; the range is then empty
    // instead of reversed.
    size_t end = std::max(begin, static_cast<size_t>(last - _events.begin()));
    return {begin, end};
}

void Animation::apply(Skeleton& skeleton, float time, float alpha, bool withAttachments,
                      const Animation* heldBy) const {
    for (const auto& timeline : _timelines) {
        if (timeline.kind() == Timeline::Kind::Attachment) {
            if (withAttachments) timeline.apply(skeleton, time, 1.0f);
            continue;
        }
        // A property that `heldBy` drives too is not weakened here, since that animation is
        // applied over it with its own weight.
        bool held = heldBy && heldBy->drives(timeline.propertyId());
        timeline.apply(skeleton, time, held ? 1.0f : alpha);
    }
}

void Animation::resetToSetup(Skeleton& skeleton) const {
    for (const auto& timeline : _timelines) timeline.resetToSetup(skeleton);
}

bool Animation::drives(uint32_t propertyId) const {
    return std::binary_search(_properties.begin(), _properties.end(), propertyId);
}

}  // namespace skeleton
