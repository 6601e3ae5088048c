#pragma once
#include "engine/base/RefVector.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Frames shown one after another, each for the same delay.
class Animation : public Ref {
public:
    static Animation* create(const RefVector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init(const RefVector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    const RefVector<SpriteFrame*>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // How often one play runs through the frames.
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops; }
    // Whether the sprite shows its earlier frame again when the animation stops.
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    // One run through the frames: frame count × delay.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }

private:
    RefVector<SpriteFrame*> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine
