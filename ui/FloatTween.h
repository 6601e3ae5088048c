#pragma once
#include "engine/actions/ActionInterval.h"

namespace morvane {

// A tween of one float property from `from` to `to`, linear in the progress; its reverse swaps the
// two. `Tweened::apply(target, value)` writes the value; a target of the wrong kind is left alone.
template <typename Tweened>
class FloatTween : public engine::ActionInterval {
public:
    static Tweened* create(float duration, float from, float to) {
        return engine::createAutoreleasedWith<Tweened>(&Tweened::initWithDuration, duration, from, to);
    }

    bool initWithDuration(float duration, float from, float to) {
        if (!ActionInterval::initWithDuration(duration)) return false;
        _from = from;
        _to = to;
        return true;
    }

    engine::ActionInterval* clone() const override { return create(_duration, _from, _to); }
    engine::ActionInterval* reverse() const override { return create(_duration, _to, _from); }
    void update(float t) override {
        if (_target) Tweened::apply(_target, _from + (_to - _from) * t);
    }

    float getFrom() const { return _from; }
    float getTo() const { return _to; }

protected:
    float _from = 0.0f;
    float _to = 0.0f;
};

}  // namespace morvane
