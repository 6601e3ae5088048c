/*
 * Implements actions that change a node gradually. ActionInterval::step turns elapsed time into
 * progress and passes it to the subclass's update, which computes the new value from a state
 * captured in startWithTarget. An action must therefore be started before it is updated, and
 * starting it again captures the state afresh. Position actions also absorb movement made by
 * others between frames, while the scale, rotation, skew, fade and tint actions write values
 * computed from their captured start, overwriting such changes.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

Vec2 toVec2(const Vec3& v) { return {v.x, v.y}; }

// Blends one colour or opacity channel. The difference is taken in float, so fading downwards
// works, and the result is truncated: 0 to 255 at t = 0.5 gives 127.5, stored as 127. The clamp
// comes before the cast because converting an out-of-range float to a byte is undefined, and t may
// lie outside 0..1 if a curve overshoots.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    float value = from + (static_cast<float>(to) - from) * t;
    return static_cast<uint8_t>(clampf(value, 0.0f, 255.0f));
}

// Evaluates the cubic as an offset from the start. The start point's own term is left out because
// that point is the origin. At t = 0.5 the weights are 0.375, 0.375 and 0.125; at t = 1 only the
// end remains, with weight 1.
Vec2 cubicBezier(const BezierConfig& c, float t) {
    float u = 1 - t;
    float b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return c.controlPoint1 * b1 + c.controlPoint2 * b2 + c.endPosition * b3;
}

}  // namespace

// --- ActionInterval ---

bool ActionInterval::initWithDuration(float duration) {
    // A negative duration becomes 0, which makes the first step deliver t = 1.
    _duration = std::max(0.0f, duration);
    _elapsed = 0;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Resetting the clock and the flag lets the same object run again from the beginning.
    _elapsed = 0;
    _done = false;
}

void ActionInterval::step(float dt) {
    if (_done) return;
    _elapsed += dt;
    // With duration 2, an elapsed 0.5 gives t = 0.25 and an elapsed 2.3 is clamped to 1. Zero
    // duration is handled apart to avoid dividing by it.
    float t = _duration > 0 ? static_cast<float>(std::min(1.0, std::max(0.0, _elapsed / _duration))) : 1.0f;
    // The flag is set before update, so isDone() is already true during the final update and a
    // nested step does nothing.
    if (t >= 1.0f) _done = true;
    update(t);
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) {
    return createAutoreleasedWith<DelayTime>(&DelayTime::initWithDuration, duration);
}

DelayTime* DelayTime::clone() const { return DelayTime::create(_duration); }
DelayTime* DelayTime::reverse() const { return DelayTime::create(_duration); }

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, Vec3(delta.x, delta.y, 0), false);
}
MoveBy* MoveBy::create(float duration, const Vec3& delta) { return createAutoreleased<MoveBy>(duration, delta, true); }

bool MoveBy::init(float duration, const Vec3& delta, bool is3D) {
    initWithDuration(duration);
    _delta = delta;
    _is3D = is3D;
    return true;
}

MoveBy* MoveBy::clone() const { return createAutoreleased<MoveBy>(_duration, _delta, _is3D); }
MoveBy* MoveBy::reverse() const { return createAutoreleased<MoveBy>(_duration, Vec3() - _delta, _is3D); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start out equal to the node's real position, so the first update sees no outside
    // movement.
    _start = _previous = target->getPosition3D();
}

void MoveBy::update(float t) {
    if (!_target) return;
    Vec3 current = _target->getPosition3D();
    // Whatever moved the node since the last frame moves the path too.
    _start = _start + (current - _previous);
    // Suppose the path began at x = 0 with delta 100 and the last frame wrote 20, but the node is
    // now at 25. The start has shifted to 5, so t = 0.4 gives 45 instead of 40.
    Vec3 next = _start + _delta * t;
    if (_is3D) {
        _target->setPosition3D(next);
    } else {
        // A 2D move hands only x and y to the node, so z is taken from the node to keep the
        // remembered position in line with it.
        next.z = current.z;
        _target->setPosition(toVec2(next));
    }
    // Remembers what was written, not what the node reports afterwards. Any difference found in
    // the next frame counts as outside movement.
    _previous = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, Vec3(position.x, position.y, 0), false);
}
MoveTo* MoveTo::create(float duration, const Vec3& position) {
    return createAutoreleased<MoveTo>(duration, position, true);
}

bool MoveTo::init(float duration, const Vec3& position, bool is3D) { return initTo(duration, position, is3D); }

bool MoveTo::initTo(float duration, const Vec3& position, bool is3D) {
    // The zero offset is a placeholder, as the real one depends on where the node stands at the
    // start.
    MoveBy::init(duration, Vec3(), is3D);
    _end = position;
    return true;
}

MoveTo* MoveTo::clone() const { return createAutoreleased<MoveTo>(_duration, _end, _is3D); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Worked out at each start, so a repeated run heads for the same point from wherever the node
    // is. The inherited update still follows outside movement, which shifts the arrival point by
    // the same amount.
    _delta = _end - target->getPosition3D();
    // The 2D form stores 0 in _end.z only as filler. A node at z = 5 would otherwise get a z
    // offset of -5.
    if (!_is3D) _delta.z = 0;
}

// --- Bezier ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    initWithDuration(duration);
    _config = config;
    return true;
}

BezierBy* BezierBy::clone() const { return BezierBy::create(_duration, _config); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, as offsets from its end.
    BezierConfig r;
    // Control points swap places and are measured from the old end. Points (0,10) and (30,10) with
    // end (30,0) become (0,10) and (-30,10) with end (-30,0).
    r.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    r.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    r.endPosition = -_config.endPosition;
    return BezierBy::create(_duration, r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    // Carries outside movement into the path in the same way as MoveBy::update.
    _start += _target->getPosition() - _previous;
    Vec2 next = _start + cubicBezier(_config, t);
    _target->setPosition(next);
    _previous = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = createAutoreleased<BezierTo>(duration, config);
    // init has put the absolute points into _config, which startWithTarget will overwrite with
    // offsets. This separate copy keeps the originals for later starts and for clone.
    if (action) action->_absolute = config;
    return action;
}

BezierTo* BezierTo::clone() const { return BezierTo::create(_duration, _absolute); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 from = target->getPosition();
    // Derived from _absolute each time; working from _config would subtract the start position
    // again on a second run. An end at x = 100 with the node at x = 20 becomes an offset of 80.
    _config.controlPoint1 = _absolute.controlPoint1 - from;
    _config.controlPoint2 = _absolute.controlPoint2 - from;
    _config.endPosition = _absolute.endPosition - from;
}

// --- Scale ---

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createAutoreleased<ScaleTo>(duration, Vec3(scale, scale, scale), true);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    // The z value of 1 is filler, since withZ = false keeps update from writing z.
    return createAutoreleased<ScaleTo>(duration, Vec3(scaleX, scaleY, 1), false);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY, float scaleZ) {
    return createAutoreleased<ScaleTo>(duration, Vec3(scaleX, scaleY, scaleZ), true);
}

bool ScaleTo::init(float duration, const Vec3& scale, bool withZ) {
    initWithDuration(duration);
    _end = scale;
    _withZ = withZ;
    return true;
}

ScaleTo* ScaleTo::clone() const { return createAutoreleased<ScaleTo>(_duration, _end, _withZ); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = Vec3(target->getScaleX(), target->getScaleY(), target->getScaleZ());
    _delta = _end - _start;
}

void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(_start.x + _delta.x * t);
    _target->setScaleY(_start.y + _delta.y * t);
    if (_withZ) _target->setScaleZ(_start.z + _delta.z * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return createAutoreleased<ScaleBy>(duration, Vec3(scale, scale, scale), true);
}
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    // Here 1 is the neutral factor, and it stays 1 when reverse takes reciprocals.
    return createAutoreleased<ScaleBy>(duration, Vec3(scaleX, scaleY, 1), false);
}
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY, float scaleZ) {
    return createAutoreleased<ScaleBy>(duration, Vec3(scaleX, scaleY, scaleZ), true);
}

ScaleBy* ScaleBy::clone() const { return createAutoreleased<ScaleBy>(_duration, _end, _withZ); }

ScaleBy* ScaleBy::reverse() const {
    // Undoes a multiplication by its reciprocal, so a factor of 2 becomes 0.5. Factors have to be
    // nonzero for this to give a finite scale.
    return createAutoreleased<ScaleBy>(_duration, Vec3(1 / _end.x, 1 / _end.y, 1 / _end.z), _withZ);
}

void ScaleBy::startWithTarget(Node* target) {
    // Calls the ActionInterval version and bypasses ScaleTo's, which would treat _end as a final
    // scale. Here _end holds factors: a scale of 2 with factor 1.5 gives a delta of 2 * 1.5 - 2 =
    // 1 and finishes at 3.
    ActionInterval::startWithTarget(target);
    _start = Vec3(target->getScaleX(), target->getScaleY(), target->getScaleZ());
    _delta = Vec3(_start.x * _end.x, _start.y * _end.y, _start.z * _end.z) - _start;
}

// --- Rotate ---

RotateTo* RotateTo::create(float duration, float angle) { return createAutoreleased<RotateTo>(duration, angle); }

bool RotateTo::init(float duration, float angle) {
    initWithDuration(duration);
    _end = angle;
    return true;
}

RotateTo* RotateTo::clone() const { return RotateTo::create(_duration, _end); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // fmod keeps the sign of its first operand, so the result lies between -360 and 360, and the
    // two corrections bring it into -180..180. Going from 10 to 350 gives 340, then -20, so the
    // node finishes at -10, the same direction as 350.
    float diff = std::fmod(_end - _start, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    _delta = diff;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

RotateBy* RotateBy::create(float duration, float angle) { return createAutoreleased<RotateBy>(duration, angle); }

bool RotateBy::init(float duration, float angle) {
    initWithDuration(duration);
    _delta = angle;
    return true;
}

RotateBy* RotateBy::clone() const { return RotateBy::create(_duration, _delta); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(_duration, -_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the captured start, so another rotation running on the same node is
    // overwritten, not added.
    if (_target) _target->setRotation(_start + _delta * t);
}

// --- Skew ---

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return createAutoreleased<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY) {
    initWithDuration(duration);
    _end = Vec2(skewX, skewY);
    return true;
}

SkewTo* SkewTo::clone() const { return SkewTo::create(_duration, _end.x, _end.y); }

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = Vec2(target->getSkewX(), target->getSkewY());
    _delta = _end - _start;
}

void SkewTo::update(float t) {
    if (!_target) return;
    _target->setSkewX(_start.x + _delta.x * t);
    _target->setSkewY(_start.y + _delta.y * t);
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return createAutoreleased<SkewBy>(duration, deltaX, deltaY);
}
SkewBy* SkewBy::clone() const { return SkewBy::create(_duration, _end.x, _end.y); }
SkewBy* SkewBy::reverse() const { return SkewBy::create(_duration, -_end.x, -_end.y); }

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = Vec2(target->getSkewX(), target->getSkewY());
    // SkewBy keeps its offset in _end, filled by the inherited init, so it is used directly as the
    // delta without subtracting the start.
    _delta = _end;
}

// --- Fade ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    initWithDuration(duration);
    _to = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return FadeTo::create(_duration, _to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fades begin at the node's current opacity. A FadeIn on a node already at 255 therefore
    // changes nothing visible.
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration, uint8_t(255)); }
FadeIn* FadeIn::clone() const { return FadeIn::create(_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration, uint8_t(0)); }
FadeOut* FadeOut::clone() const { return FadeOut::create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// --- Tint ---

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return createAutoreleased<TintTo>(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    initWithDuration(duration);
    _to = color;
    return true;
}

TintTo* TintTo::clone() const { return TintTo::create(_duration, _to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B(lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    initWithDuration(duration);
    _delta[0] = deltaRed;
    _delta[1] = deltaGreen;
    _delta[2] = deltaBlue;
    return true;
}

TintBy* TintBy::clone() const { return TintBy::create(_duration, _delta[0], _delta[1], _delta[2]); }

TintBy* TintBy::reverse() const {
    // Negating an int16_t promotes it to int, hence the casts back.
    return TintBy::create(_duration, static_cast<int16_t>(-_delta[0]), static_cast<int16_t>(-_delta[1]),
                          static_cast<int16_t>(-_delta[2]));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B& c = target->getColor();
    _from[0] = c.r;
    _from[1] = c.g;
    _from[2] = c.b;
}

void TintBy::update(float t) {
    if (!_target) return;
    uint8_t channel[3];
    // The sum can leave the byte range, so each channel is clamped: 200 + 100 ends at 255. Running
    // the reverse afterwards gives 155, not 200, because the clamped part is lost.
    for (int i = 0; i < 3; ++i) channel[i] = static_cast<uint8_t>(clampf(_from[i] + _delta[i] * t, 0, 255));
    _target->setColor(Color3B(channel[0], channel[1], channel[2]));
}

}  // namespace engine
