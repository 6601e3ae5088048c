/*
 * Moves the volume of one audio id along a straight line and writes it to the audio engine at each
 * update, without using the action's target.
 */
#include "app/BGMFade.h"

#include "engine/audio/AudioEngine.h"

namespace morvane {

BGMFade* BGMFade::create(float duration, int audioId, float fromVolume, float toVolume) {
    return engine::createAutoreleasedWith<BGMFade>(&BGMFade::initWithDuration, duration, audioId, fromVolume, toVolume);
}

bool BGMFade::initWithDuration(float duration, int audioId, float fromVolume, float toVolume) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _audioId = audioId;
    _fromVolume = fromVolume;
    _toVolume = toVolume;
    return true;
}

BGMFade* BGMFade::clone() const { return create(_duration, _audioId, _fromVolume, _toVolume); }

BGMFade* BGMFade::reverse() const { return create(_duration, _audioId, _toVolume, _fromVolume); }

void BGMFade::startWithTarget(engine::Node* target) { ActionInterval::startWithTarget(target); }

void BGMFade::update(float t) {
    // From 1.0 to 0.0, t = 0.25 gives 0.75. The end level is read at each update, so setToVolume
    // works without a restart.
    engine::AudioEngine::getInstance()->setVolume(_audioId, _fromVolume + (_toVolume - _fromVolume) * t);
}

}  // namespace morvane
