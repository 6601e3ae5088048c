/*
 * Advances the entry on each track, poses the skeleton from the new times and then tells the
 * listeners what was passed. update() keeps these stages apart: advanceTrack() only collects
 * reports, apply() resets and poses, and report() calls out last, so listeners see the finished
 * pose and can change tracks without disturbing the advance. Queued entries hang off the current
 * one through _next, and an entry being faded out is kept by its successor in _mixingFrom.
 */
#include "skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "skeleton/Skeleton.h"

namespace skeleton {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

const Animation* AnimationState::findAnimation(const std::string& name) const {
    const Animation* animation = _data->findAnimation(name);
    if (!animation && _data->firstReportOfMissingAnimation(name)) {
        engine::Log::line("skeleton: " + _data->name + " has no animation \"" + name + "\"");
    }
    return animation;
}

std::shared_ptr<TrackEntry>* AnimationState::trackSlot(int track) {
    if (track < 0 || track >= kMaxTracks) {
        engine::Log::line("skeleton: " + _data->name + " has no track " + std::to_string(track));
        return nullptr;
    }
    // Growing may move the slots, so the pointer returned here holds only until a higher track is
    // first used.
    if (_tracks.size() <= static_cast<size_t>(track)) _tracks.resize(static_cast<size_t>(track) + 1);
    return &_tracks[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = findAnimation(name);
    auto* slot = animation ? trackSlot(track) : nullptr;
    if (!slot) return nullptr;
    auto entry = std::make_shared<TrackEntry>(*animation, track, loop);
    if (std::shared_ptr<TrackEntry> previous = std::move(*slot)) {
        // Runs whether or not a fade follows: it marks the old entry and its whole queue, then
        // cuts the queue off, so a fading entry does not keep it alive.
        interrupt(previous);
        mixInto(*entry, previous);
    }
    *slot = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* animation = findAnimation(name);
    auto* slot = animation ? trackSlot(track) : nullptr;
    if (!slot) return nullptr;
    auto entry = std::make_shared<TrackEntry>(*animation, track, loop);
    if (!*slot) {
        *slot = entry;
        return entry;
    }
    TrackEntry* last = slot->get();
    while (last->_next) last = last->_next.get();
    if (delay <= 0) {
        float duration = last->getAnimationEnd();
        // An entry still waiting in the queue has not started, so its end is simply its length,
        // even for a loop.
        if (last != slot->get()) {
            delay += duration;
        } else if (last->_loop && duration > 0) {
            // With a 2 s loop at track time 5 this gives 2 * (floor(2.5) + 1) = 6, the end of the
            // third pass; a delay of -0.5 then makes it 5.5.
            delay += duration * (std::floor(last->_trackTime / duration) + 1);
        } else {
            // A one-shot may have run past its end. With a length of 1 and a track time of 3, a
            // delay of 0 becomes 3, so the new entry takes over in the next update.
            delay += std::max(duration, last->_trackTime);
        }
    }
    entry->_delay = delay;
    last->_next = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(track)];
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    auto& slot = _tracks[static_cast<size_t>(track)];
    if (slot) interrupt(slot);
    slot.reset();
}

void AnimationState::clearTracks() {
    for (size_t track = 0; track < _tracks.size(); ++track) clearTrack(static_cast<int>(track));
}

void AnimationState::interrupt(const std::shared_ptr<TrackEntry>& entry) {
    for (TrackEntry* e = entry.get(); e; e = e->_next.get()) e->_interrupted = true;
    entry->_next.reset();
}

void AnimationState::mixInto(TrackEntry& entry, const std::shared_ptr<TrackEntry>& previous) {
    float mix = _mixes.getMix(previous->getAnimationName(), entry.getAnimationName());
    // Without a fade length the change is a hard cut and `entry` keeps no hold on the old one.
    if (mix <= 0) return;
    previous->_mixingFrom.reset();  // only the latest fade is kept
    entry._mixingFrom = previous;
    entry._mixDuration = mix;
}

void AnimationState::advanceMix(TrackEntry& entry, float delta) {
    if (!entry._mixingFrom) return;
    // Dropped one update after the fade completes, so that update still puts what only the old entry
    // drove back to the setup pose.
    if (entry._mixTime >= entry._mixDuration) {
        entry._mixingFrom.reset();
        return;
    }
    TrackEntry& from = *entry._mixingFrom;
    // The outgoing time is moved directly rather than through advanceTo(), which is why a fading
    // entry records no events or completions.
    from._trackTime += delta * std::max(0.0f, from._timeScale);
    entry._mixTime += delta;
}

// Plain pointers while the track holds the entry: advancing only records reports, it calls nothing.
void AnimationState::advanceTrack(size_t track, float delta) {
    TrackEntry* entry = _tracks[track].get();
    if (!entry) return;
    advanceMix(*entry, delta);
    // One step can run through several queued entries; each pass either ends on the current entry
    // or hands the rest of the step to the next.
    for (;;) {
        float scale = std::max(0.0f, entry->_timeScale);
        float to = entry->_trackTime + delta * scale;
        TrackEntry* next = entry->_next.get();
        if (!next || to < next->_delay) {
            entry->advanceTo(to, _reports);
            return;
        }
        // The queued entry takes over at its delay; the rest of the step is its own.
        float switchAt = std::max(entry->_trackTime, next->_delay);
        entry->advanceTo(switchAt, _reports);
        // Reports stop at the switch, but the old entry's time covers the full step, so its pose
        // is right if it fades out.
        entry->_trackTime = to;
        // Divides by the old scale to get plain seconds, which the next entry scales by its own.
        // At track time 0.9, delta 0.2, scale 2 and a delay of 1.1, `to` is 1.3 and (1.3 - 1.1) /
        // 2 leaves 0.1 s.
        delta = scale > 0 ? (to - switchAt) / scale : 0.0f;
        // Keeps the old entry alive while its _next is moved into the slot; otherwise the
        // assignment could destroy the entry being read.
        const std::shared_ptr<TrackEntry> previous = std::move(_tracks[track]);
        _tracks[track] = std::move(entry->_next);
        // advanceMix() has already run for this track, so the new fade first moves in the next
        // update.
        mixInto(*next, previous);
        entry = next;
    }
}

void AnimationState::update(float dt, Skeleton& skeleton) {
    // A nested call would swap and clear the list that report() is still walking.
    if (_updating) return;
    _updating = true;
    float delta = dt * _timeScale;
    // Written as a negation so that a NaN is stopped as well as a negative step. The pose is still
    // applied with a delta of 0.
    if (!(delta > 0)) delta = 0;
    for (size_t track = 0; track < _tracks.size(); ++track) advanceTrack(track, delta);
    apply(skeleton);
    skeleton.updateWorldTransform();
    report();
    _updating = false;
}

void AnimationState::apply(Skeleton& skeleton) const {
    // All resets come before any posing; a reset inside the second loop would wipe what lower
    // tracks had just written.
    for (const auto& entry : _tracks) {
        if (!entry) continue;
        entry->_animation->resetToSetup(skeleton);
        if (entry->_mixingFrom) entry->_mixingFrom->_animation->resetToSetup(skeleton);
    }
    for (const auto& entry : _tracks) {
        if (!entry) continue;
        const TrackEntry* from = entry->_mixingFrom.get();
        if (!from) {
            entry->_animation->apply(skeleton, entry->getAnimationTime(), 1.0f, true);
            continue;
        }
        float mix = entry->_mixDuration > 0 ? std::min(1.0f, entry->_mixTime / entry->_mixDuration) : 1.0f;
        // The outgoing animation goes first so the incoming one blends over it. At a mix of 0.25,
        // properties only the old one drives get 0.75, shared ones 1, and the new animation then
        // gets 0.25.
        from->_animation->apply(skeleton, from->getAnimationTime(), 1.0f - mix, false, entry->_animation);
        entry->_animation->apply(skeleton, entry->getAnimationTime(), mix, true);
    }
}

void AnimationState::report() {
    // The list cleared last time becomes the next one to fill, so both keep their storage between
    // updates.
    _reporting.swap(_reports);
    for (const auto& found : _reporting) {
        TrackEntry& entry = *found.entry;
        // Tested for each report, because a listener called earlier in this loop may have replaced
        // or cleared the entry.
        if (entry._interrupted) continue;
        // Copies: a listener may replace itself or the handler while it runs.
        if (found.event >= 0) {
            if (EventListener listener = _eventListener)
                listener(entry, _data->events[static_cast<size_t>(found.event)]);
            continue;
        }
        if (TrackEntry::CompletionHandler handler = entry._completionHandler) handler(entry);
        if (CompletionListener listener = _completionListener) listener(entry);
    }
    _reporting.clear();
}

}  // namespace skeleton
