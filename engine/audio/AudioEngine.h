#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioProfile.h"

namespace engine {

// The sound service, headless: nothing is heard, but every sound has an id, a volume, a profile and
// a length, and ends on the virtual time of the director's frames. Main thread only.
//
// Time: sounds advance in a system update of the director's scheduler by the frame's own dt (the
// director's time scale does not slow sounds). A sound advances from the first frame after the one
// it was started or resumed in; a sound started between two frames advances from the next frame.
// Paused sounds do not advance and a looping sound never ends. Because a frame's dt is a float, a
// sound ends once it is within a microsecond of its length, so frames that add up to the length
// end it on the right frame.
//
// Lengths come from a table (file → seconds), 1 s for a file not in it, fixed when the play starts.
// A file is loaded at its first play or preload. A file found under none of the search paths is
// logged once by name and still plays like any other (silently, for its table length): the game's
// flow never depends on whether a sound's stand-in file is there.
//
// Every call that reaches a sound or a file is written to a journal for tests; calls on an unknown
// id (-1 included) change nothing and are not written.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;
    static constexpr float DEFAULT_DURATION = 1.0f;
    static constexpr unsigned DEFAULT_MAX_SIMULTANEOUS_SOUNDS = 32;

    enum class State { Unknown, Playing, Paused };
    using FinishCallback = std::function<void(int audioId, const std::string& file)>;
    using PreloadCallback = std::function<void(bool found)>;

    static AudioEngine* getInstance();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    // The id of the new sound, or INVALID_AUDIO_ID when refused: the engine's own limit of sounds
    // (playing or paused) is reached, the profile's maximum instances play already, or less than the
    // profile's minimum delay has passed since its last accepted play. No profile means the default.
    // The volume is clamped to [0, 1].
    int play(const std::string& file, bool loop = false, float volume = 1.0f, const AudioProfile* profile = nullptr);

    // Stopping never calls the finish callback.
    void stop(int audioId);
    void pause(int audioId);
    void resume(int audioId);
    void setVolume(int audioId, float volume);
    // 0 for an unknown id: a sound that is not there is silent.
    float getVolume(int audioId) const;
    // The length of one pass in seconds; TIME_UNKNOWN for an unknown id.
    float getDuration(int audioId) const;
    State getState(int audioId) const;
    // Called once, on the main thread, when a sound that does not loop reaches its end; it may set
    // callbacks, play, stop, or clear its own callback. Never called for a stop.
    void setFinishCallback(int audioId, FinishCallback callback);

    void pauseAll();
    // Resumes every paused sound, also those paused one by one.
    void resumeAll();
    void stopAll();

    // Loads a file ahead of its first play; headless loading is instant, so the callback runs before
    // this returns, telling whether the file was found.
    void preload(const std::string& file, PreloadCallback callback = nullptr);
    bool isCached(const std::string& file) const { return _cache.count(file) != 0; }
    // Drops a loaded file; its sounds stop (without finish callbacks).
    void uncache(const std::string& file);
    void uncacheAll();

    const AudioProfile& getDefaultProfile() const { return _defaultProfile; }

    // Shuts the engine down: every sound stops without callbacks, loaded files and the profiles'
    // last plays are forgotten. The engine plays again on the next call.
    void end();

    // For the host and tests.
    // A length must be a positive number of seconds; anything else is refused with a log line.
    void setDuration(const std::string& file, float seconds);
    void setMaxSimultaneousSounds(unsigned count) { _maxSimultaneousSounds = count; }
    unsigned getMaxSimultaneousSounds() const { return _maxSimultaneousSounds; }
    const std::vector<std::string>& getJournal() const { return _journal; }
    void clearJournal() { _journal.clear(); }

private:
    struct Sound {
        std::string file;
        std::string profileName;
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        double duration = DEFAULT_DURATION;
        double played = 0.0;
        // The frame in which the sound started or was resumed: it does not advance in that frame.
        uint64_t heldInFrame = 0;
        FinishCallback onFinish;
    };

    AudioEngine();
    void advance();
    void finish(int audioId);
    // Why a play with this profile is refused, or null when it may play.
    const char* refusal(const AudioProfile& profile) const;
    unsigned instancesOf(const std::string& profileName) const;
    // Loads the file when it is not yet loaded; false when it is under none of the search paths.
    bool load(const std::string& file);
    double durationOf(const std::string& file) const;
    Sound* find(int audioId);
    const Sound* find(int audioId) const;
    void record(const std::string& entry) { _journal.push_back(entry); }

    AudioProfile _defaultProfile{"default", 0, 0.0};
    std::map<int, Sound> _sounds;
    int _nextId = 1;
    unsigned _maxSimultaneousSounds = DEFAULT_MAX_SIMULTANEOUS_SOUNDS;
    std::unordered_map<std::string, double> _lastPlayByProfile;
    std::unordered_map<std::string, double> _durations;
    // Loaded files, each with whether it was found.
    std::unordered_map<std::string, bool> _cache;
    std::set<std::string> _reportedMissing;
    std::vector<std::string> _journal;
};

}  // namespace engine
