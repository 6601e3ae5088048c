#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skeleton/MixTable.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/TrackEntry.h"

namespace skeleton {

class Skeleton;

// Plays animations on numbered tracks (0 at the bottom, higher tracks applied over lower ones).
//
// One update: every track's time advances by dt × the state's time scale × the entry's time scale, in
// float, once; the skeleton is posed and its world transforms computed; then the events and completions
// passed are reported, tracks in ascending order, each track in time order. An event at time t fires in
// the update whose [previous time, new time) holds t, at most once per loop; an event at the very end
// fires with the end. A completion follows the events up to the end it marks. Reports of an entry that a
// listener replaces or clears are dropped, and an entry being mixed out reports nothing.
// Listeners may start, queue and clear animations; what they start advances from the next update.
class AnimationState {
public:
    using EventListener = std::function<void(TrackEntry& entry, const EventData& event)>;
    using CompletionListener = std::function<void(TrackEntry& entry)>;
    static constexpr int kMaxTracks = 32;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces the track's entry, cross-fading from it for the mix table's duration. Null (nothing
    // changes) for an unknown animation, logged once per name, or a track outside 0..kMaxTracks-1.
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track: `delay` seconds after that entry starts, or with a delay
    // of 0 or less, that much after its end (the end of its loop in progress for a loop). On an empty
    // track it starts at once.
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay);
    // Null when the track plays nothing.
    std::shared_ptr<TrackEntry> getCurrent(int track) const;
    // The track keeps its last pose; its entries report nothing more.
    void clearTrack(int track);
    void clearTracks();
    int getTrackCount() const { return static_cast<int>(_tracks.size()); }

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }
    MixTable& getMixTable() { return _mixes; }
    const MixTable& getMixTable() const { return _mixes; }

    // Set, replace or (with an empty function) clear.
    void setEventListener(EventListener listener) { _eventListener = std::move(listener); }
    void setCompletionListener(CompletionListener listener) { _completionListener = std::move(listener); }

    // A call made from inside one of its own listeners does nothing.
    void update(float dt, Skeleton& skeleton);
    // Poses the skeleton at the tracks' current times without advancing them (no world transforms).
    void apply(Skeleton& skeleton) const;

private:
    const Animation* findAnimation(const std::string& name) const;
    std::shared_ptr<TrackEntry>* trackSlot(int track);
    void advanceTrack(size_t track, float delta);
    static void advanceMix(TrackEntry& entry, float delta);
    void mixInto(TrackEntry& entry, const std::shared_ptr<TrackEntry>& previous);
    static void interrupt(const std::shared_ptr<TrackEntry>& entry);
    void report();

    std::shared_ptr<const SkeletonData> _data;
    std::vector<std::shared_ptr<TrackEntry>> _tracks;
    MixTable _mixes;
    float _timeScale = 1;
    EventListener _eventListener;
    CompletionListener _completionListener;
    std::vector<TrackReport> _reports;    // found by the update in progress
    std::vector<TrackReport> _reporting;  // being handed to the listeners
    bool _updating = false;
};

}  // namespace skeleton
