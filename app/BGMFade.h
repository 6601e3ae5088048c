#pragma once
#include "engine/actions/ActionInterval.h"

namespace morvane {

// Moves the engine volume of one sound from one level to another over the action's duration.
// It writes the volume straight to the audio engine, whatever the sound switches say.
class BGMFade : public engine::ActionInterval {
public:
    static BGMFade* create(float duration, int audioId, float fromVolume, float toVolume);
    bool initWithDuration(float duration, int audioId, float fromVolume, float toVolume);

    ~BGMFade() override = default;
    BGMFade* clone() const override;
    BGMFade* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

    int getAudioId() const { return _audioId; }
    float getFromVolume() const { return _fromVolume; }
    float getToVolume() const { return _toVolume; }
    // For a fade that has not started yet whose end depends on what happens before it.
    void setToVolume(float volume) { _toVolume = volume; }

private:
    int _audioId = -1;
    float _fromVolume = 0.0f;
    float _toVolume = 0.0f;
};

}  // namespace morvane
