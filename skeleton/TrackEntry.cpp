/*
 * Moves an entry's track time and collects the events and completions passed on the way. An
 * advance splits its step at the loop ends and appends reports to the caller's list; no handler
 * runs here. A jump reports nothing but adjusts the completion state that the next advance starts
 * from. Reports share ownership of the entry, so it must already be held by a shared_ptr.
 */
#include "skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace skeleton {
namespace {
// A huge step over a very short loop must still end; the loop ends beyond this are skipped unreported.
constexpr int kMaxLoopEndsPerAdvance = 100000;
}  // namespace

void TrackEntry::setTrackTime(float time) {
    // Written as a negated test so that NaN also becomes 0.
    if (!(time >= 0)) time = 0;
    _trackTime = time;
    float duration = getAnimationEnd();
    // A one-shot entry set back before its end can complete again. For a loop of 2 seconds set to
    // 4, ceil(2) - 1 counts one end as passed, so the end at 4 is still due.
    if (!_loop) {
        if (time < duration) _completed = false;
    } else if (duration > 0) {
        // Loop ends strictly before the new time count as passed.
        _endsPassed = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(time / duration)) - 1);
    }
}

float TrackEntry::getAnimationTime() const {
    float duration = getAnimationEnd();
    if (_loop) return duration > 0 ? std::fmod(_trackTime, duration) : 0.0f;
    return std::min(_trackTime, duration);
}

void TrackEntry::reportEvents(float from, float to, bool includeTo, std::vector<TrackReport>& out) {
    auto [begin, end] = _animation->eventsBetween(from, to, includeTo);
    const auto& events = _animation->getEvents();
    for (size_t i = begin; i < end; ++i) out.push_back({shared_from_this(), events[i].event});
}

void TrackEntry::advanceTo(float to, std::vector<TrackReport>& out) {
    float from = _trackTime;
    _trackTime = to;
    float duration = getAnimationEnd();
    if (!_loop) {
        if (to < duration) {
            // The upper bound is left out, leaving an event exactly at `to` for the next advance;
            // the final stretch below includes it, as nothing follows.
            reportEvents(from, to, false, out);
        } else if (!_completed) {
            reportEvents(from, duration, true, out);
            out.push_back({shared_from_this(), -1});
            _completed = true;
        }
        return;
    }
    if (duration <= 0) {
        // Every advance that moves time passes the end of an empty loop once.
        if (to > from) {
            reportEvents(0, 0, true, out);
            out.push_back({shared_from_this(), -1});
        }
        return;
    }
    // With a duration of 2, going from 1.5 to 4.5 reports 1.5 to 2, a completion, 0 to 2, a
    // completion, then 0 to 0.5. The clamp absorbs rounding in the subtraction.
    float local = std::clamp(from - static_cast<float>(_endsPassed) * duration, 0.0f, duration);
    for (int passed = 0; to >= static_cast<float>(_endsPassed + 1) * duration; ++passed) {
        if (passed == kMaxLoopEndsPerAdvance) {
            _endsPassed = static_cast<int64_t>(std::floor(to / duration));
            local = 0;
            break;
        }
        reportEvents(local, duration, true, out);
        out.push_back({shared_from_this(), -1});
        ++_endsPassed;
        local = 0;
    }
    float end = std::max(0.0f, to - static_cast<float>(_endsPassed) * duration);
    reportEvents(local, end, false, out);
}

}  // namespace skeleton
