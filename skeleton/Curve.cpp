/*
 * Maps a time fraction between two keys to a value fraction. bezier() samples the curve once when
 * it is built, and apply() interpolates linearly between those samples, so playback solves no
 * cubic.
 */
#include "skeleton/Curve.h"

namespace skeleton {

Curve Curve::stepped() {
    Curve curve;
    curve._kind = Kind::Stepped;
    return curve;
}

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve curve;
    curve._kind = Kind::Bezier;
    for (int i = 1; i < kSegments; ++i) {
        float u = static_cast<float>(i) / kSegments;
        float v = 1.0f - u;
        // Cubic Bernstein form with P0 = (0, 0) and P3 = (1, 1).
        float b1 = 3.0f * v * v * u, b2 = 3.0f * v * u * u, b3 = u * u * u;
        curve._x[i - 1] = b1 * cx1 + b2 * cx2 + b3;
        curve._y[i - 1] = b1 * cy1 + b2 * cy2 + b3;
    }
    return curve;
}

float Curve::apply(float percent) const {
    switch (_kind) {
        case Kind::Linear:
            return percent;
        case Kind::Stepped:
            // Holds the earlier key's value for the whole interval.
            return 0.0f;
        case Kind::Bezier:
            break;
    }
    float prevX = 0.0f, prevY = 0.0f;
    for (int i = 0; i < kSegments - 1; ++i) {
        if (_x[i] >= percent) {
            float span = _x[i] - prevX;
            // Between samples (0.2, 0.1) and (0.4, 0.5), a percent of 0.3 gives 0.1 + 0.4 * 0.1 /
            // 0.2 = 0.3. Samples sharing one x would divide by zero, so the later y is taken.
            return span > 0.0f ? prevY + (_y[i] - prevY) * (percent - prevX) / span : _y[i];
        }
        prevX = _x[i];
        prevY = _y[i];
    }
    // Beyond the last sample the segment runs to the fixed end (1, 1), which the table doesn't
    // store.
    float span = 1.0f - prevX;
    return span > 0.0f ? prevY + (1.0f - prevY) * (percent - prevX) / span : 1.0f;
}

}  // namespace skeleton
