#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace morvane {

// What a position shake and an angle shake share: a random offset renewed about `steps` times over
// the duration (at every update when steps is 0), its amplitude shrinking linearly to nothing at the
// end. The node's value becomes value − previous offset + new offset, so the shake composes with
// other movement, and stopping takes the last offset off again. `Shaken` reads and writes the value.
template <typename Shaken, typename Amount>
class ShakeAction : public engine::ActionInterval {
public:
    static Shaken* create(float duration, const Amount& amplitude, int steps) {
        return engine::createAutoreleased<Shaken>(duration, amplitude, steps);
    }

    bool init(float duration, const Amount& amplitude, int steps) {
        if (!initWithDuration(duration)) return false;
        _amplitude = amplitude;
        _steps = steps;
        _stepInterval = steps != 0 ? 1.0f / static_cast<float>(steps) : 0.0f;
        return true;
    }

    engine::ActionInterval* clone() const override { return create(_duration, _amplitude, _steps); }
    // A shake has no reverse.
    engine::ActionInterval* reverse() const override { return nullptr; }

    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        _currentAmplitude = _amplitude;
        _lastOffset = Amount();
        _nextRenewal = 0.0f;
    }

    void stop() override {
        if (_target) Shaken::write(_target, Shaken::read(_target) - _lastOffset);
        ActionInterval::stop();
    }

    void update(float t) override {
        if (!_target || (_stepInterval != 0.0f && t < _nextRenewal)) return;
        _nextRenewal += _stepInterval;
        _currentAmplitude = _amplitude * (1.0f - t);
        const Amount offset = drawOffset(_currentAmplitude);
        Shaken::write(_target, Shaken::read(_target) - _lastOffset + offset);
        _lastOffset = offset;
    }

    const Amount& getAmplitude() const { return _amplitude; }
    int getSteps() const { return _steps; }
    float getStepInterval() const { return _stepInterval; }
    float getNextRenewal() const { return _nextRenewal; }
    const Amount& getCurrentAmplitude() const { return _currentAmplitude; }
    const Amount& getLastOffset() const { return _lastOffset; }

private:
    // amplitude × (2r − 1), r uniform in [0, 1) from the shared 48-bit stream; x before y.
    static float drawOffset(float amplitude) {
        return amplitude * (2.0f * static_cast<float>(engine::random::rand48().nextUnit()) - 1.0f);
    }
    static engine::Vec2 drawOffset(const engine::Vec2& amplitude) {
        const float x = drawOffset(amplitude.x);
        const float y = drawOffset(amplitude.y);
        return {x, y};
    }

    Amount _amplitude{};
    int _steps = 0;
    float _stepInterval = 0.0f;
    float _nextRenewal = 0.0f;
    Amount _currentAmplitude{};
    Amount _lastOffset{};
};

}  // namespace morvane
