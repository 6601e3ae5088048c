#pragma once

namespace engine {

// The standard easing curves on [0, 1]; every one maps 0 to 0 and 1 to 1 exactly.
// `parameter` is the period of the elastic curves (0.3 by default, 0.45 for in-out) and the
// exponent of the rate curves; the other curves ignore it.
enum class EaseType {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuarticIn,
    QuarticOut,
    QuarticInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    BackIn,
    BackOut,
    BackInOut,
    RateIn,
    RateOut,
    RateInOut,
};

// A negative parameter stands for the curve's default.
float ease(EaseType type, float t, float parameter = -1.0f);
float easeDefaultParameter(EaseType type);
// The curve that plays this one backwards in time (in ↔ out).
EaseType easeReversed(EaseType type);

}  // namespace engine
