#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ResourcesManager.h"
#include "engine/audio/AudioProfile.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

namespace morvane {

// The game's sound service: one piece of music at a time, cross-faded when it changes, and sound
// effects through named profiles that limit how many play at once and how soon they repeat. It
// keeps the sounds it started so the sound switch reaches them and looping ones can be paused,
// resumed and stopped by id. Every sound is named by its file name, ".ogg" included. Timed steps
// run on a node of its own that never joins a scene, so they go on across scene changes.
// Main thread only.
class AudioManager final : public ResourcesManager {
public:
    static constexpr const char* AUDIO_PROFILE_BGM = "AUDIO_PROFILE_BGM";
    static constexpr const char* AUDIO_PROFILE_CURRENCY_HARD_GET = "AUDIO_PROFILE_CURRENCY_HARD_GET";
    static constexpr const char* AUDIO_PROFILE_CURRENCY_MAIN_GET = "AUDIO_PROFILE_CURRENCY_MAIN_GET";
    static constexpr const char* AUDIO_PROFILE_CURRENCY_MAIN_REBOUND = "AUDIO_PROFILE_CURRENCY_MAIN_REBOUND";
    static constexpr const char* AUDIO_PROFILE_COIN_COPPER = "AUDIO_PROFILE_COIN_COPPER";
    static constexpr const char* AUDIO_PROFILE_EXPLOSION = "AUDIO_PROFILE_EXPLOSION";
    static constexpr const char* AUDIO_PROFILE_TEXT = "AUDIO_PROFILE_TEXT";
    static constexpr const char* AUDIO_PROFILE_SLASH = "AUDIO_PROFILE_SLASH";
    static constexpr const char* AUDIO_PROFILE_STEP = "AUDIO_PROFILE_STEP";
    static constexpr const char* AUDIO_PROFILE_VOICE = "AUDIO_PROFILE_VOICE";

    static constexpr int INVALID_AUDIO_ID = -1;

    using StartedCallback = std::function<void(int audioId)>;
    using FinishCallback = std::function<void()>;

    // One sound started by playSFX that has not ended; equal when the ids are.
    struct SFXID {
        std::string name;
        int audioId = INVALID_AUDIO_ID;
        bool looped = false;
        FinishCallback onFinish;

        bool operator==(const SFXID& other) const { return audioId == other.audioId; }
    };

    static AudioManager* getInstance();
    ~AudioManager();

    // ---- music ----
    // With fade, music on and music current, fades the current music out (one second from full
    // volume) and then starts `name`; asking for the current music then does nothing. Otherwise
    // starts `name` at once. `onStarted` gets the new music's id (-1 when refused).
    void playBGM(const std::string& name, bool loop, StartedCallback onStarted, bool fade);
    // `introName` once, then `loopName` looping; nothing when either is the current music.
    void playBGM(const std::string& introName, const std::string& loopName);
    // Fades the music out and stops it; the current music's name stays.
    void stopBGM();
    void setBGMEnabled(bool enabled);

    // ---- sound effects ----
    // The id, or -1 when refused (then `onFinish` never runs). A sound that does not loop is
    // forgotten when it ends, just before `onFinish`; a looping one stays until stopLoopedSFX.
    int playSFX(const std::string& name, bool loop = false, FinishCallback onFinish = nullptr);
    // One of `names`, drawn from the shared random stream; -1 for an empty list.
    int playSFXRandom(const std::vector<std::string>& names, bool loop = false, FinishCallback onFinish = nullptr);
    void playSFXWithDelay(const std::string& name, float delay, StartedCallback onStarted = nullptr, bool loop = false,
                          FinishCallback onFinish = nullptr);
    // Plays one sound with the music faded out around it; the seconds until the music comes back,
    // or 0 when nothing was ducked.
    float playSFXWithoutBGM(const std::string& name, StartedCallback onStarted = nullptr,
                            FinishCallback onFinish = nullptr);
    // Mutes or unmutes every tracked sound and the sounds started later.
    void setSFXEnabled(bool enabled);
    // Only while sound effects are on.
    void setVolume(int audioId, float volume);
    float getVolume(int audioId) const;
    void pauseLoopedSFX(int audioId);
    void resumeLoopedSFX(int audioId);
    // Stops a tracked looping sound, forgets it and runs its finish callback.
    void stopLoopedSFX(int audioId);
    void pauseAllLoopedSFX();
    void resumeAllLoopedSFX();

    // ---- all audio ----
    void pause();
    void resume();
    // The run's time warps; playback stays as it is.
    void enterWarpTime(bool slowDown);
    void exitWarpTime();

    // ---- resources ----
    // Preloads the sound rows of the context and files each under its profile.
    void preloadResources(Context context, bool withShared) override;
    // Sounds stay loaded.
    void unloadResources(Context context) override;
    // None for an empty name; made with its limits on first request and kept.
    const engine::AudioProfile* getAudioProfileByName(const std::string& profileName);
    // The profile a preloaded row files the sound under, else the engine's default profile.
    const engine::AudioProfile& getAudioProfileByAudioName(const std::string& name) const;

    bool isSFXEnabled() const { return _sfxEnabled; }
    bool isBGMEnabled() const { return _bgmEnabled; }
    const std::string& getCurrentBGM() const { return _currentBGM; }
    const std::string& getNextBGM() const { return _nextBGM; }
    int getBGMId() const { return _bgmId; }
    const std::vector<SFXID>& getPlayingSFX() const { return _playingSFX; }
    // The music fade that runs, or null.
    engine::Action* getFadeAction() const { return _fadeAction.get(); }
    engine::Node* getActionNode() const { return _actionNode.get(); }

private:
    struct ProfileNames {
        engine::AudioProfile profile;
        std::vector<std::string> names;
    };

    AudioManager();
    void crossFadeBGM(const std::string& name, bool loop, StartedCallback onStarted);
    void switchBGM(const std::string& name, bool loop, const StartedCallback& onStarted);
    void startIntroLoop(int introId);
    void removeFadeAction();
    void runFadeAction(engine::Action* sequence);
    void runOnActionNode(engine::Action* action);
    void forgetSFX(int audioId);
    const SFXID* findSFX(int audioId) const;

    bool _sfxEnabled = true;
    bool _bgmEnabled = true;
    std::string _currentBGM;
    std::string _nextBGM;
    int _bgmId = INVALID_AUDIO_ID;
    engine::RefPtr<engine::Action> _fadeAction;
    std::vector<SFXID> _playingSFX;
    std::map<std::string, ProfileNames> _profileNames;
    engine::RefPtr<engine::Node> _actionNode;
};

}  // namespace morvane
