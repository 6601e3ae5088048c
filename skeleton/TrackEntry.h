#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "skeleton/Animation.h"

namespace skeleton {

class TrackEntry;

// What advancing an entry found, in time order: an event (index into the skeleton's events) or,
// with event -1, a completion.
struct TrackReport {
    std::shared_ptr<TrackEntry> entry;
    int event;
};

// One animation playing (or queued) on a track of an animation state.
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    using CompletionHandler = std::function<void(TrackEntry&)>;

    TrackEntry(const Animation& animation, int track, bool loop) : _animation(&animation), _track(track), _loop(loop) {}

    const Animation& getAnimation() const { return *_animation; }
    const std::string& getAnimationName() const { return _animation->getName(); }
    // The animation's duration.
    float getAnimationEnd() const { return _animation->getDuration(); }
    int getTrackIndex() const { return _track; }
    bool getLoop() const { return _loop; }

    // Seconds played since the entry started, scaled by the time scales; keeps growing past the end.
    float getTrackTime() const { return _trackTime; }
    // Jumps without reporting the events in between. A one-shot entry set to its end or beyond that has not
    // completed yet completes at the next update; so does a loop set exactly onto a loop end.
    void setTrackTime(float time);
    // The time inside the animation: wrapped for loops, held at the end otherwise.
    float getAnimationTime() const;

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }

    float getMixDuration() const { return _mixDuration; }
    float getMixTime() const { return _mixTime; }
    // Seconds the previous entry's track time must reach before a queued entry starts.
    float getDelay() const { return _delay; }

    // Runs when the track time reaches the animation's end: once for a one-shot entry, at every loop end
    // for a looping one. Never runs for an entry that was replaced or cleared first. Empty removes it.
    void setCompletionHandler(CompletionHandler handler) { _completionHandler = std::move(handler); }
    const CompletionHandler& getCompletionHandler() const { return _completionHandler; }

    // True once the entry was replaced or cleared; it reports nothing after that.
    bool isInterrupted() const { return _interrupted; }

private:
    friend class AnimationState;

    // Moves the track time forward to `to`, appending the events and completions passed on the way.
    void advanceTo(float to, std::vector<TrackReport>& out);
    void reportEvents(float from, float to, bool includeTo, std::vector<TrackReport>& out);

    const Animation* _animation;
    int _track;
    bool _loop;
    float _trackTime = 0;
    float _timeScale = 1;
    float _delay = 0;
    float _mixDuration = 0;
    float _mixTime = 0;
    bool _completed = false;  // one-shot entries
    int64_t _endsPassed = 0;  // looping entries: loop ends already reported
    bool _interrupted = false;
    CompletionHandler _completionHandler;
    std::shared_ptr<TrackEntry> _mixingFrom;  // posed only, reports nothing
    std::shared_ptr<TrackEntry> _next;        // queued after this one
};

}  // namespace skeleton
