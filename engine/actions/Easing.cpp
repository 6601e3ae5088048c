/*
 * Shapes linear progress into eased progress. `ease` picks a row of `kCurves` by the numeric value
 * of the type and calls its function with a parameter, either the caller's or the row's default.
 * All curve functions share one signature so that they fit the table, even where the parameter is
 * unused.
 */
#include "engine/actions/Easing.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

float sineIn(float t, float) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t, float) { return std::sin(t * kPi / 2); }
float sineInOut(float t, float) { return -0.5f * (std::cos(kPi * t) - 1); }

float powerIn(float t, float power) { return std::pow(t, power); }
// The ease-in turned around both axes: 1 - in(1 - t).
float powerOut(float t, float power) { return 1 - std::pow(1 - t, power); }
float powerInOut(float t, float power) {
    // With power 2, 0.25 gives 2 * 0.0625 = 0.125 and 0.75 gives 1 - 0.25 / 2 = 0.875; the halves
    // meet at 0.5.
    return t < 0.5f ? std::pow(2.0f, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

float quadIn(float t, float) { return powerIn(t, 2); }
float quadOut(float t, float) { return powerOut(t, 2); }
float quadInOut(float t, float) { return powerInOut(t, 2); }
float cubicIn(float t, float) { return powerIn(t, 3); }
float cubicOut(float t, float) { return powerOut(t, 3); }
float cubicInOut(float t, float) { return powerInOut(t, 3); }
float quartIn(float t, float) { return powerIn(t, 4); }
float quartOut(float t, float) { return powerOut(t, 4); }
float quartInOut(float t, float) { return powerInOut(t, 4); }

// The bare formula would give 2^-10, about 0.001, at 0, so the ends are set explicitly.
float expoIn(float t, float) { return t <= 0 ? 0 : (t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1))); }
float expoOut(float t, float) { return t >= 1 ? 1 : (t <= 0 ? 0 : 1 - std::pow(2.0f, -10 * t)); }
float expoInOut(float t, float) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

float elasticIn(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter-period shift puts the sine at -1 when `u` is 0, which brings the curve to 1 at the
    // end. The period is a divisor and must not be 0.
    float s = period / 4;
    float u = t - 1;
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / period);
}
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = period / 4;
    // Progress is stretched to -1..1. At `u` = 0 the wave is -1, so both branches give 0.5 and
    // join there.
    float u = 2 * t - 1;
    float wave = std::sin((u - s) * 2 * kPi / period);
    return u < 0 ? -0.5f * std::pow(2.0f, 10 * u) * wave : 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
}

float bounceOut(float t, float) {
    // Four parabolas that meet at height 1. At t = 2 / 2.75 the second is 0.5 / 2.75 from its
    // lowest point, giving 0.25 + 0.75 = 1. Each later arc has a higher low point, so the bounces
    // shrink.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float bounceIn(float t, float p) { return 1 - bounceOut(1 - t, p); }
float bounceInOut(float t, float p) {
    // Each half runs at double speed and half height, the first mirrored, and they meet at 0.5.
    return t < 0.5f ? (1 - bounceOut(1 - 2 * t, p)) / 2 : (1 + bounceOut(2 * t - 1, p)) / 2;
}

// Negative until t passes about 0.63 (1.70158 / 2.70158), so the value first backs away from its
// start.
float backIn(float t, float) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float backOut(float t, float) {
    float u = t - 1;
    return 1 + u * u * ((kBackOvershoot + 1) * u + kBackOvershoot);
}
float backInOut(float t, float) {
    constexpr float s = kBackOvershoot * 1.525f;
    if (t < 0.5f) {
        float u = 2 * t;
        // At t = 0.25, `u` is 0.5 and the result is about -0.1, below the start.
        return u * u * ((s + 1) * u - s) / 2;
    }
    float u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

float linear(float t, float) { return t; }

struct Curve {
    float (*function)(float, float);
    float defaultParameter;
    EaseType reversed;
};

// Indexed by EaseType.
const Curve kCurves[] = {
    {linear, 0, EaseType::Linear},
    {sineIn, 0, EaseType::SineOut},
    {sineOut, 0, EaseType::SineIn},
    {sineInOut, 0, EaseType::SineInOut},
    {quadIn, 0, EaseType::QuadraticOut},
    {quadOut, 0, EaseType::QuadraticIn},
    {quadInOut, 0, EaseType::QuadraticInOut},
    {cubicIn, 0, EaseType::CubicOut},
    {cubicOut, 0, EaseType::CubicIn},
    {cubicInOut, 0, EaseType::CubicInOut},
    {quartIn, 0, EaseType::QuarticOut},
    {quartOut, 0, EaseType::QuarticIn},
    {quartInOut, 0, EaseType::QuarticInOut},
    {expoIn, 0, EaseType::ExponentialOut},
    {expoOut, 0, EaseType::ExponentialIn},
    {expoInOut, 0, EaseType::ExponentialInOut},
    {elasticIn, 0.3f, EaseType::ElasticOut},
    {elasticOut, 0.3f, EaseType::ElasticIn},
    {elasticInOut, 0.45f, EaseType::ElasticInOut},
    {bounceIn, 0, EaseType::BounceOut},
    {bounceOut, 0, EaseType::BounceIn},
    {bounceInOut, 0, EaseType::BounceInOut},
    {backIn, 0, EaseType::BackOut},
    {backOut, 0, EaseType::BackIn},
    {backInOut, 0, EaseType::BackInOut},
    {powerIn, 2, EaseType::RateOut},
    {powerOut, 2, EaseType::RateIn},
    {powerInOut, 2, EaseType::RateInOut},
};
// This checks the number of rows, not their order, and relies on `RateInOut` staying the last
// enumerator.
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == static_cast<size_t>(EaseType::RateInOut) + 1,
              "one curve per ease type");

const Curve& curveOf(EaseType type) { return kCurves[static_cast<size_t>(type)]; }

}  // namespace

float ease(EaseType type, float t, float parameter) {
    // Returning the ends untouched keeps them exact, whatever rounding the formulas would add.
    if (t == 0 || t == 1) return t;
    const Curve& curve = curveOf(type);
    // Only a negative parameter selects the default: RateIn at 0.5 gives 0.25 with the default
    // exponent 2 and 0.125 with 3.
    return curve.function(t, parameter < 0 ? curve.defaultParameter : parameter);
}

float easeDefaultParameter(EaseType type) { return curveOf(type).defaultParameter; }

EaseType easeReversed(EaseType type) { return curveOf(type).reversed; }

}  // namespace engine
