#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "skeleton/Timeline.h"

namespace skeleton {

class Skeleton;

// A named set of timelines plus the events keyed in it. Its duration is its last key.
class Animation {
public:
    struct EventKey {
        float time;
        int event;  // index into the skeleton data's events
    };

    explicit Animation(std::string name) : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }
    float getDuration() const { return _duration; }
    const std::vector<Timeline>& getTimelines() const { return _timelines; }
    const std::vector<EventKey>& getEvents() const { return _events; }

    // Called while loading; `finish` sorts the events, settles the duration and the property list.
    void addTimeline(Timeline timeline) { _timelines.push_back(std::move(timeline)); }
    void addEvent(float time, int event) { _events.push_back({time, event}); }
    void finish();

    // The events with from <= time < to, or from <= time <= to when `includeTo`, as a range of getEvents().
    std::pair<size_t, size_t> eventsBetween(float from, float to, bool includeTo) const;

    // Poses the skeleton at `time` (0..duration). Timelines whose property `heldBy` also drives are applied
    // in full; the others with `alpha`. Attachment timelines only when `withAttachments`.
    void apply(Skeleton& skeleton, float time, float alpha, bool withAttachments,
               const Animation* heldBy = nullptr) const;
    void resetToSetup(Skeleton& skeleton) const;
    bool drives(uint32_t propertyId) const;

private:
    std::string _name;
    float _duration = 0;
    std::vector<Timeline> _timelines;
    std::vector<EventKey> _events;
    std::vector<uint32_t> _properties;  // sorted
};

}  // namespace skeleton
