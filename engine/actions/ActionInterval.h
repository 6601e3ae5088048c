/*
 * Declares the timed actions and the clock they share. The base class owns elapsed time and
 * completion; a subclass records the node's state when started and turns progress into a property
 * value in update. The absolute variants work out their change from the node's state at each
 * start, whereas the relative ones hold an offset or factor from creation, which is what lets them
 * be reversed without a target.
 */
#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// An action over a duration. Each step adds dt to the elapsed time and calls update(t) with
// t = elapsed / duration clamped to 1; t = 1 is delivered exactly once, then the action is done.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    ActionInterval* clone() const override = 0;
    // nullptr means that no reverse exists, so callers must check for it. Actions with an absolute
    // goal get this answer because they don't know beforehand where they will start.
    ActionInterval* reverse() const override { return nullptr; }
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    // Can exceed the duration, since the last step adds its full dt and only the progress is
    // clamped.
    float getElapsed() const { return static_cast<float>(_elapsed); }

protected:
    // Kept in double so that adding many small frame times loses little precision.
    double _elapsed = 0;
    bool _done = false;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    // Overrides no update, so its only effect is the time that passes before it is done.
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Moves by an offset. Moves running together on one node add up: each frame starts from where the
// node actually is.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    static MoveBy* create(float duration, const Vec3& delta);
    bool init(float duration, const Vec3& delta, bool is3D);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The total offset, fixed for MoveBy but recomputed by MoveTo at each start.
    Vec3 _delta;
    // Origin of the path; it shifts during the run when something else moves the node.
    Vec3 _start;
    // Position written by the last update, compared with the node's current one to detect outside
    // movement.
    Vec3 _previous;
    bool _is3D = false;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    static MoveTo* create(float duration, const Vec3& position);
    bool init(float duration, const Vec3& position, bool is3D);
    bool initTo(float duration, const Vec3& position, bool is3D);

    MoveTo* clone() const override;
    // Has to be overridden: MoveBy's version would negate _delta, which holds no meaningful offset
    // until the action has started.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec3 _end;
};

// Cubic Bezier path relative to the start: control points and end are offsets.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Always read as offsets by update; BezierTo refills it at each start.
    BezierConfig _config;
    Vec2 _start;
    Vec2 _previous;
};

// Absolute control points and end.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    // Blocks the inherited reverse, whose result would depend on offsets that are known only after
    // a start.
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    BezierConfig _absolute;
};

class ScaleTo : public ActionInterval {
public:
    // The uniform form scales z as well, as `Node::setScale` does.
    static ScaleTo* create(float duration, float scale);
    // Leaves the node's z scale untouched.
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    static ScaleTo* create(float duration, float scaleX, float scaleY, float scaleZ);
    bool init(float duration, const Vec3& scale, bool withZ);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The final scale in ScaleTo, but the factors in ScaleBy, which replaces startWithTarget to
    // interpret them.
    Vec3 _end;
    Vec3 _start;
    Vec3 _delta;
    bool _withZ = false;
};

// Multiplies the scale.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    static ScaleBy* create(float duration, float scaleX, float scaleY, float scaleZ);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

// Degrees, clockwise. RotateTo takes the shorter way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // _delta is the signed shortest turn from _start, so the final rotation can differ from _end
    // by whole turns.
    float _end = 0, _start = 0, _delta = 0;
};

// Turns by the full angle without reducing it, so 720 makes two complete turns and a negative
// angle turns the other way.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    bool init(float duration, float angle);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _delta = 0, _start = 0;
};

// Degrees on both axes.
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    bool init(float duration, float skewX, float skewY);
    SkewTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // _end is the final skew in SkewTo and the offset to add in SkewBy.
    Vec2 _end, _start, _delta;
};

// Adds to the skew found at the start, reusing SkewTo's init and update and changing only how the
// delta is formed.
class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    SkewBy* clone() const override;
    SkewBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

// Goes through the node's (virtual) opacity setter.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _to = 0;
    uint8_t _from = 0;
};

// Fades to 255 from the current opacity; it does not set the node to 0 first.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // Typed as FadeTo because FadeOut is not yet defined at this point, and a covariant return
    // needs a complete class.
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _to, _from;
};

// Shifts each colour channel by a signed amount, starting from the colour found when the action
// starts.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    // Signed and wider than a byte, since a channel may change by anything from -255 to 255.
    int16_t _delta[3] = {0, 0, 0};
    int16_t _from[3] = {0, 0, 0};
};

}  // namespace engine
