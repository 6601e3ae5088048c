/*
 * Tracks sounds as timed entries keyed by id. `play` checks the profile's limits and adds an
 * entry, `advance` adds the frame time to each running one, and `finish` removes those that
 * reached their length and calls their callback. Stopping or uncaching removes entries without
 * that callback. Operations are also passed to `record` as text.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {
AudioEngine* s_audioEngine = nullptr;

// A frame's dt is a float: frames adding up to a length may fall short of it by a rounding step.
constexpr double kTimeTolerance = 1e-6;

std::string number(float value) { return Value(value).asString(); }

// 2.5 becomes 1 and -0.3 becomes 0. Both callers deal with non-finite values before calling this.
float clampedVolume(float volume) { return std::min(1.0f, std::max(0.0f, volume)); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!s_audioEngine) {
        s_audioEngine = new AudioEngine();
        registerSingleton(s_audioEngine, "AudioEngine");
    }
    return s_audioEngine;
}

AudioEngine::AudioEngine() {
    // `this` is also the key under which the destructor withdraws the callback, which would
    // otherwise outlive the captured pointer.
    Director::getInstance()->getScheduler()->scheduleSystemUpdate(this, [this](float) { advance(); });
}

AudioEngine::~AudioEngine() {
    // The Director or its scheduler may already be gone at teardown.
    Director* director = Director::peekInstance();
    if (director && director->getScheduler()) director->getScheduler()->unscheduleSystemUpdate(this);
}

// --- one frame ---

void AudioEngine::advance() {
    Director* director = Director::getInstance();
    const double dt = director->getDeltaTime();
    const uint64_t frame = director->getTotalFrames();
    // Ids are collected first because finish callbacks may play or stop sounds, which changes the
    // map being walked.
    std::vector<int> ended;
    for (auto& [id, sound] : _sounds) {
        // A sound started or resumed in this frame gains no time from it, since the frame's dt
        // covers time before it was running.
        if (sound.paused || sound.heldInFrame == frame) continue;
        sound.played += dt;
        if (!sound.loop && sound.played >= sound.duration - kTimeTolerance) ended.push_back(id);
    }
    for (int id : ended) finish(id);
}

void AudioEngine::finish(int audioId) {
    auto it = _sounds.find(audioId);
    // An earlier callback of this frame may have stopped it.
    if (it == _sounds.end()) return;
    // The callback and file name are taken out before the erase, so the callback sees the sound as
    // gone and may freely start or stop others.
    FinishCallback callback = std::move(it->second.onFinish);
    std::string file = it->second.file;
    _sounds.erase(it);
    record("finish " + std::to_string(audioId));
    if (callback) callback(audioId, file);
}

// --- playing ---

int AudioEngine::play(const std::string& file, bool loop, float volume, const AudioProfile* profile) {
    const AudioProfile& limits = profile ? *profile : _defaultProfile;
    // The text is built before the outcome is known and shows the volume as requested, not as
    // clamped.
    std::string call = "play " + file + " loop=" + (loop ? "1" : "0") + " volume=" + number(volume) +
                       " profile=" + limits.name + " -> ";
    if (file.empty()) Log::line("AudioEngine: a play without a file name is refused");
    const char* refused = file.empty() ? "no file" : refusal(limits);
    if (refused) {
        record(call + std::to_string(INVALID_AUDIO_ID) + " (" + refused + ")");
        return INVALID_AUDIO_ID;
    }
    // The result is not used: a missing file is logged, yet still gets an id and runs for its
    // length.
    load(file);
    const int id = _nextId++;
    Sound& sound = _sounds[id];
    sound.file = file;
    sound.profileName = limits.name;
    sound.loop = loop;
    // Infinity or NaN falls back to full volume here, while `setVolume` refuses it and keeps the
    // old value.
    sound.volume = std::isfinite(volume) ? clampedVolume(volume) : 1.0f;
    sound.duration = durationOf(file);
    sound.heldInFrame = Director::getInstance()->getTotalFrames();
    // Only accepted plays restart the minimum delay; refused ones neither extend it nor use up an
    // id.
    _lastPlayByProfile[limits.name] = Director::getInstance()->getElapsedTime();
    record(call + std::to_string(id));
    return id;
}

const char* AudioEngine::refusal(const AudioProfile& profile) const {
    if (_sounds.size() >= _maxSimultaneousSounds) return "engine limit";
    // A maximum of 0 means no limit per profile; paused sounds count as instances.
    if (profile.maxInstances != 0 && instancesOf(profile.name) >= profile.maxInstances) return "max instances";
    auto last = _lastPlayByProfile.find(profile.name);
    if (last != _lastPlayByProfile.end() &&
        Director::getInstance()->getElapsedTime() - last->second < profile.minDelay - kTimeTolerance) {
        return "min delay";
    }
    return nullptr;
}

unsigned AudioEngine::instancesOf(const std::string& profileName) const {
    return static_cast<unsigned>(std::count_if(
        _sounds.begin(), _sounds.end(), [&](const auto& entry) { return entry.second.profileName == profileName; }));
}

// --- one sound ---

AudioEngine::Sound* AudioEngine::find(int audioId) {
    auto it = _sounds.find(audioId);
    return it == _sounds.end() ? nullptr : &it->second;
}

const AudioEngine::Sound* AudioEngine::find(int audioId) const {
    auto it = _sounds.find(audioId);
    return it == _sounds.end() ? nullptr : &it->second;
}

void AudioEngine::stop(int audioId) {
    // An unknown or already finished id is ignored and leaves no record.
    if (_sounds.erase(audioId)) record("stop " + std::to_string(audioId));
}

void AudioEngine::pause(int audioId) {
    Sound* sound = find(audioId);
    if (!sound || sound->paused) return;
    sound->paused = true;
    record("pause " + std::to_string(audioId));
}

void AudioEngine::resume(int audioId) {
    Sound* sound = find(audioId);
    if (!sound || !sound->paused) return;
    sound->paused = false;
    sound->heldInFrame = Director::getInstance()->getTotalFrames();
    record("resume " + std::to_string(audioId));
}

void AudioEngine::setVolume(int audioId, float volume) {
    Sound* sound = find(audioId);
    if (!sound) return;
    if (!std::isfinite(volume)) {
        Log::line("AudioEngine: volume " + number(volume) + " refused for sound " + std::to_string(audioId));
        return;
    }
    sound->volume = clampedVolume(volume);
    record("volume " + std::to_string(audioId) + " " + number(sound->volume));
}

float AudioEngine::getVolume(int audioId) const {
    const Sound* sound = find(audioId);
    return sound ? sound->volume : 0.0f;
}

float AudioEngine::getDuration(int audioId) const {
    const Sound* sound = find(audioId);
    return sound ? static_cast<float>(sound->duration) : TIME_UNKNOWN;
}

AudioEngine::State AudioEngine::getState(int audioId) const {
    const Sound* sound = find(audioId);
    if (!sound) return State::Unknown;
    return sound->paused ? State::Paused : State::Playing;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    // For an unknown id the callback is dropped. Setting it again replaces the earlier one.
    if (Sound* sound = find(audioId)) sound->onFinish = std::move(callback);
}

// --- every sound ---

void AudioEngine::pauseAll() {
    record("pauseAll");
    // Affects only sounds that exist now; one played afterwards starts unpaused.
    for (auto& entry : _sounds) entry.second.paused = true;
}

void AudioEngine::resumeAll() {
    record("resumeAll");
    const uint64_t frame = Director::getInstance()->getTotalFrames();
    for (auto& entry : _sounds) {
        // Sounds that were not paused are skipped, so they do not lose this frame's time by being
        // held.
        if (!entry.second.paused) continue;
        entry.second.paused = false;
        entry.second.heldInFrame = frame;
    }
}

void AudioEngine::stopAll() {
    record("stopAll");
    _sounds.clear();
}

// --- files ---

bool AudioEngine::load(const std::string& file) {
    auto cached = _cache.find(file);
    // A miss is cached as well, so a file that appears later goes unnoticed until it is uncached.
    if (cached != _cache.end()) return cached->second;
    bool found = FileUtils::getInstance()->isFileExist(file);
    // Uncaching does not clear this set, so each missing file is logged once.
    if (!found && _reportedMissing.insert(file).second) Log::line("AudioEngine: sound not found: " + file);
    _cache.emplace(file, found);
    return found;
}

void AudioEngine::preload(const std::string& file, PreloadCallback callback) {
    record("preload " + file);
    bool found = !file.empty() && load(file);
    // Runs before `preload` returns; an empty name reports false.
    if (callback) callback(found);
}

void AudioEngine::uncache(const std::string& file) {
    record("uncache " + file);
    _cache.erase(file);
    for (auto it = _sounds.begin(); it != _sounds.end();) {
        // Sounds still playing this file are removed along with its cache entry; `erase` hands
        // back the next valid iterator.
        it = it->second.file == file ? _sounds.erase(it) : std::next(it);
    }
}

void AudioEngine::uncacheAll() {
    record("uncacheAll");
    _cache.clear();
    _sounds.clear();
}

void AudioEngine::end() {
    record("end");
    _sounds.clear();
    _cache.clear();
    // Forgetting the last plays lets every profile play again without waiting. Registered lengths
    // and the id counter stay, so old ids are not handed out again.
    _lastPlayByProfile.clear();
}

// --- lengths ---

void AudioEngine::setDuration(const std::string& file, float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::line("AudioEngine: length " + number(seconds) + " refused for " + file);
        return;
    }
    // `play` copies the length into the sound, so a change affects later plays only.
    _durations[file] = seconds;
}

double AudioEngine::durationOf(const std::string& file) const {
    auto it = _durations.find(file);
    return it == _durations.end() ? DEFAULT_DURATION : it->second;
}

}  // namespace engine
