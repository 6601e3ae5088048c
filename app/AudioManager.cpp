/*
 * Plays music and sound effects through the audio engine. Music has one id and one recorded fade:
 * a cross-fade, a stop or a ducked effect first removes the recorded fade, then runs a new
 * sequence on the private action node, and a callback in that sequence clears the pointer. Effects
 * go through playSFX, which lists the accepted ids for the sound switch, the loop controls and the
 * destructor. Profiles get their sound names from preloadResources, so a sound played before its
 * row is preloaded gets the engine's default profile.
 */
#include "app/AudioManager.h"

#include <algorithm>

#include "app/BGMFade.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace morvane {
namespace {

AudioManager* instance = nullptr;

// Seconds for the fade out and again for the fade back around a ducked sound.
constexpr float kDuckFadeSeconds = 0.2f;

// Limits of one profile. A 0 means no limit of that kind, so a row with 0 and 0.3 lets any number
// overlap but keeps a gap between starts.
struct ProfileLimits {
    const char* name;
    unsigned maxInstances;
    double minDelay;
};
// Any other profile name plays without limits.
const ProfileLimits kProfileLimits[] = {
    {AudioManager::AUDIO_PROFILE_BGM, 0, 0.0},
    {AudioManager::AUDIO_PROFILE_CURRENCY_HARD_GET, 5, 0.05},
    {AudioManager::AUDIO_PROFILE_CURRENCY_MAIN_GET, 5, 0.05},
    {AudioManager::AUDIO_PROFILE_COIN_COPPER, 5, 0.05},
    {AudioManager::AUDIO_PROFILE_SLASH, 5, 0.05},
    {AudioManager::AUDIO_PROFILE_STEP, 5, 0.05},
    {AudioManager::AUDIO_PROFILE_TEXT, 5, 0.05},
    {AudioManager::AUDIO_PROFILE_CURRENCY_MAIN_REBOUND, 0, 0.15},
    {AudioManager::AUDIO_PROFILE_VOICE, 0, 0.3},
    {AudioManager::AUDIO_PROFILE_EXPLOSION, 0, 0.3},
};

// Compares by text, not by pointer, so names read from resource rows match too. The slash profile
// comes back with 5 and 0.05, an unlisted name with 0 and 0.0.
engine::AudioProfile profileWithLimits(const std::string& name) {
    for (const ProfileLimits& limits : kProfileLimits) {
        if (name == limits.name) return {name, limits.maxInstances, limits.minDelay};
    }
    return {name, 0, 0.0};
}

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

engine::ActionManager* actions() { return engine::Director::getInstance()->getActionManager(); }

// The switches mute by volume and leave playback running, so a sound started while its switch is
// off is still handed to the engine and tracked.
float switchVolume(bool enabled) { return enabled ? 1.0f : 0.0f; }

}  // namespace

AudioManager* AudioManager::getInstance() {
    if (!instance) {
        instance = new AudioManager();
        engine::registerSingleton(instance, "AudioManager");
    }
    return instance;
}

AudioManager::AudioManager() {
    // The engine outlives the manager's callbacks: made first, it is reset after the manager.
    audio();
    _actionNode = engine::Node::create();
}

// The finish callbacks and the queued actions capture this, so both are taken away before the
// members go. The director may be gone already, and then there is no action manager to clear.
AudioManager::~AudioManager() {
    for (const SFXID& sound : _playingSFX) audio()->setFinishCallback(sound.audioId, nullptr);
    audio()->setFinishCallback(_bgmId, nullptr);
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(_actionNode.get());
    }
}

// ---- music ----

void AudioManager::playBGM(const std::string& name, bool loop, StartedCallback onStarted, bool fade) {
    // With no current music, or with the music switch off, there is nothing to hear fading, so the
    // track starts at once even when fade is true. The check for the same name sits only on the
    // fading path: with fade false the current track starts over.
    if (!_currentBGM.empty() && _bgmEnabled && fade) {
        crossFadeBGM(name, loop, std::move(onStarted));
        return;
    }
    audio()->stop(_bgmId);
    // The name is recorded even when the engine refuses the track and the id becomes -1.
    _currentBGM = name;
    _bgmId = audio()->play(name, loop, switchVolume(_bgmEnabled), &getAudioProfileByAudioName(name));
    if (onStarted) onStarted(_bgmId);
}

void AudioManager::crossFadeBGM(const std::string& name, bool loop, StartedCallback onStarted) {
    // The name changes only in switchBGM, so while a fade runs this still compares with the
    // outgoing track. On a match onStarted is dropped without a call.
    if (_currentBGM == name) return;
    removeFadeAction();
    // The volume doubles as the duration, which keeps the rate at one full volume per second: from
    // 1.0 the fade takes 1 second, from 0.4, where an interrupted fade may have left it, 0.4
    // seconds.
    const float volume = audio()->getVolume(_bgmId);
    runFadeAction(engine::Sequence::create(
        BGMFade::create(volume, _bgmId, volume, 0.0f),
        engine::CallFunc::create([this, name, loop, onStarted] { switchBGM(name, loop, onStarted); })));
}

// Runs when the fade out is over. The old track is stopped and uncached while _currentBGM still
// holds its name, so the assignment must stay below both calls.
void AudioManager::switchBGM(const std::string& name, bool loop, const StartedCallback& onStarted) {
    audio()->stop(_bgmId);
    audio()->uncache(_currentBGM);
    _currentBGM = name;
    _bgmId = audio()->play(name, loop, 1.0f, &getAudioProfileByAudioName(name));
    // The switch is read now, not when the fade began, so music turned off during the fade brings
    // in the new track silent.
    audio()->setVolume(_bgmId, switchVolume(_bgmEnabled));
    // Cleared before onStarted, so a fade started by that callback keeps its pointer.
    _fadeAction = nullptr;
    if (onStarted) onStarted(_bgmId);
}

void AudioManager::playBGM(const std::string& introName, const std::string& loopName) {
    if (_currentBGM == introName || _currentBGM == loopName) return;
    // Must be set before playBGM: when nothing is faded, the started callback runs inside that
    // call, and a refused intro reads _nextBGM right there.
    _nextBGM = loopName;
    playBGM(
        introName, false, [this](int introId) { startIntroLoop(introId); }, true);
}

void AudioManager::startIntroLoop(int introId) {
    // A refused intro has no end to wait for: the loop starts at once instead of never.
    if (introId == INVALID_AUDIO_ID) {
        playBGM(_nextBGM, true, nullptr, false);
        return;
    }
    // The loop starts without a fade because the intro has already ended. Its name is read from
    // _nextBGM at that moment, not captured when the intro starts.
    audio()->setFinishCallback(introId, [this](int finishedId, const std::string&) {
        audio()->setFinishCallback(finishedId, nullptr);
        playBGM(_nextBGM, true, nullptr, false);
    });
}

void AudioManager::stopBGM() {
    removeFadeAction();
    // As in a cross-fade, the remaining volume sets the length. The stop and the reset of the id
    // wait for the end of the fade, so until then getBGMId still names the fading track.
    const float volume = audio()->getVolume(_bgmId);
    runFadeAction(
        engine::Sequence::create(BGMFade::create(volume, _bgmId, volume, 0.0f), engine::CallFunc::create([this] {
                                     audio()->stop(_bgmId);
                                     _bgmId = INVALID_AUDIO_ID;
                                     _fadeAction = nullptr;
                                 })));
}

void AudioManager::setBGMEnabled(bool enabled) {
    audio()->setVolume(_bgmId, switchVolume(enabled));
    _bgmEnabled = enabled;
}

// A removed sequence never reaches its later callbacks: a cross-fade replaced midway neither
// starts its track nor calls its onStarted.
void AudioManager::removeFadeAction() {
    if (_fadeAction) actions()->removeAction(_fadeAction.get());
    _fadeAction = nullptr;
}

void AudioManager::runFadeAction(engine::Action* sequence) {
    _fadeAction = sequence;
    runOnActionNode(sequence);
}

void AudioManager::runOnActionNode(engine::Action* action) {
    if (action) actions()->addAction(action, _actionNode.get(), false);
}

// ---- sound effects ----

int AudioManager::playSFX(const std::string& name, bool loop, FinishCallback onFinish) {
    const int id = audio()->play(name, loop, switchVolume(_sfxEnabled), &getAudioProfileByAudioName(name));
    if (id == INVALID_AUDIO_ID) return INVALID_AUDIO_ID;
    // The entry keeps a copy of onFinish because a looping sound gets no finish callback from the
    // engine; stopLoopedSFX runs the copy instead.
    _playingSFX.push_back({name, id, loop, onFinish});
    if (!loop) {
        audio()->setFinishCallback(id, [this, onFinish](int finishedId, const std::string&) {
            forgetSFX(finishedId);
            if (onFinish) onFinish();
        });
    }
    return id;
}

int AudioManager::playSFXRandom(const std::vector<std::string>& names, bool loop, FinishCallback onFinish) {
    if (names.empty()) return INVALID_AUDIO_ID;
    // Both bounds are inclusive, so three names draw 0, 1 or 2. The test for an empty list must
    // come first, or the range would be 0 to -1.
    const int index = engine::random::uniformInt(0, static_cast<int32_t>(names.size()) - 1);
    return playSFX(names[static_cast<size_t>(index)], loop, std::move(onFinish));
}

void AudioManager::playSFXWithDelay(const std::string& name, float delay, StartedCallback onStarted, bool loop,
                                    FinishCallback onFinish) {
    // The sound switch and the profile limits apply when the delay is over, because playSFX runs
    // only then. The sequence is not recorded as a fade, so a change of music does not cancel it.
    runOnActionNode(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFunc::create([this, name, onStarted, loop, onFinish] {
                                                 const int id = playSFX(name, loop, onFinish);
                                                 if (onStarted) onStarted(id);
                                             })));
}

// Starts the sound, holds it while the music fades out, then lets it play and brings the music
// back. For a sound of 1.5 seconds the music is silent after 0.2 seconds and begins to return at
// 1.7, the value returned.
float AudioManager::playSFXWithoutBGM(const std::string& name, StartedCallback onStarted, FinishCallback onFinish) {
    const bool duck = !_currentBGM.empty() && _bgmEnabled;
    const int id = playSFX(name, false, std::move(onFinish));
    // A refused sound has no length to duck the music for.
    if (!duck || id == INVALID_AUDIO_ID) {
        if (onStarted) onStarted(id);
        return 0.0f;
    }
    removeFadeAction();
    // Paused right after the start, so it is not heard over the fade out; the first callback of
    // the sequence resumes it.
    audio()->pause(id);
    const float duration = audio()->getDuration(id);
    // The music comes back to what the switch says when the sound is over, not when it began.
    BGMFade* fadeBack = BGMFade::create(kDuckFadeSeconds, _bgmId, 0.0f, switchVolume(_bgmEnabled));
    // The callback after the delay changes the end volume of an action that sits later in the same
    // sequence. The captured reference keeps that action alive for it.
    engine::RefPtr<BGMFade> keptFadeBack(fadeBack);
    runFadeAction(engine::Sequence::create(
        BGMFade::create(kDuckFadeSeconds, _bgmId, audio()->getVolume(_bgmId), 0.0f),
        engine::CallFunc::create([this, id, onStarted] {
            audio()->resume(id);
            if (onStarted) onStarted(id);
            _fadeAction = nullptr;
        }),
        engine::DelayTime::create(duration),
        engine::CallFunc::create([this, keptFadeBack] { keptFadeBack->setToVolume(switchVolume(_bgmEnabled)); }),
        fadeBack));
    return duration + kDuckFadeSeconds;
}

void AudioManager::setSFXEnabled(bool enabled) {
    // Replaces volumes set one by one through setVolume: a sound set to 0.3 comes back at 1.0
    // after the switch goes off and on.
    for (const SFXID& sound : _playingSFX) audio()->setVolume(sound.audioId, switchVolume(enabled));
    _sfxEnabled = enabled;
}

void AudioManager::setVolume(int audioId, float volume) {
    if (_sfxEnabled) audio()->setVolume(audioId, volume);
}

float AudioManager::getVolume(int audioId) const { return audio()->getVolume(audioId); }

// The pointer leads into _playingSFX and holds only until an entry is added or removed.
const AudioManager::SFXID* AudioManager::findSFX(int audioId) const {
    auto found = std::find_if(_playingSFX.begin(), _playingSFX.end(),
                              [audioId](const SFXID& sound) { return sound.audioId == audioId; });
    return found == _playingSFX.end() ? nullptr : &*found;
}

void AudioManager::forgetSFX(int audioId) {
    _playingSFX.erase(std::remove_if(_playingSFX.begin(), _playingSFX.end(),
                                     [audioId](const SFXID& sound) { return sound.audioId == audioId; }),
                      _playingSFX.end());
}

void AudioManager::pauseLoopedSFX(int audioId) {
    const SFXID* sound = findSFX(audioId);
    if (sound && sound->looped) audio()->pause(audioId);
}

void AudioManager::resumeLoopedSFX(int audioId) { audio()->resume(audioId); }

void AudioManager::stopLoopedSFX(int audioId) {
    const SFXID* sound = findSFX(audioId);
    if (!sound || !sound->looped) return;
    // Copied out first, because forgetSFX destroys the entry that sound points to. The callback
    // runs last, when the list is already up to date.
    FinishCallback onFinish = sound->onFinish;
    audio()->stop(audioId);
    forgetSFX(audioId);
    if (onFinish) onFinish();
}

void AudioManager::pauseAllLoopedSFX() {
    for (const SFXID& sound : _playingSFX) {
        if (sound.looped) pauseLoopedSFX(sound.audioId);
    }
}

void AudioManager::resumeAllLoopedSFX() {
    for (const SFXID& sound : _playingSFX) {
        if (sound.looped) resumeLoopedSFX(sound.audioId);
    }
}

// ---- all audio ----

void AudioManager::pause() { audio()->pauseAll(); }

void AudioManager::resume() { audio()->resumeAll(); }

void AudioManager::enterWarpTime(bool /*slowDown*/) {}

void AudioManager::exitWarpTime() {}

// ---- resources ----

void AudioManager::preloadResources(Context context, bool withShared) {
    for (Resource::Type type : {Resource::SFX, Resource::BGM}) {
        for (Resource* row : resourcesByTypeAndContext(type, context, withShared)) {
            audio()->preload(row->name);
            // The call also creates the map entry with its limits; without it, operator[] would
            // make one with a default profile. A row with an empty profile name is preloaded but
            // filed nowhere.
            if (getAudioProfileByName(row->stringValue)) _profileNames[row->stringValue].names.push_back(row->name);
        }
    }
}

void AudioManager::unloadResources(Context) {}

const engine::AudioProfile* AudioManager::getAudioProfileByName(const std::string& profileName) {
    if (profileName.empty()) return nullptr;
    auto found = _profileNames.find(profileName);
    if (found == _profileNames.end()) {
        // Entries are never erased and a std::map does not move them, so the returned pointer
        // stays valid while other profiles are added.
        found = _profileNames.emplace(profileName, ProfileNames{profileWithLimits(profileName), {}}).first;
    }
    return &found->second.profile;
}

// Searches the name lists in map order, so a sound filed under two profiles gets the one whose
// name sorts first.
const engine::AudioProfile& AudioManager::getAudioProfileByAudioName(const std::string& name) const {
    if (!name.empty()) {
        for (const auto& [profileName, entry] : _profileNames) {
            if (std::find(entry.names.begin(), entry.names.end(), name) != entry.names.end()) return entry.profile;
        }
    }
    return audio()->getDefaultProfile();
}

}  // namespace morvane
