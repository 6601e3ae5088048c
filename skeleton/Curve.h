#pragma once
#include <array>

namespace skeleton {

// How a key's value moves towards the next key. Bezier curves are normalised to the unit square
// (time and value both 0..1 between the two keys) and evaluated through a fixed table of samples.
class Curve {
public:
    enum class Kind { Linear, Stepped, Bezier };
    static constexpr int kSegments = 10;

    static Curve linear() { return Curve(); }
    static Curve stepped();
    // Control points (cx1, cy1) and (cx2, cy2) of a curve from (0, 0) to (1, 1).
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    Kind kind() const { return _kind; }
    // The value fraction at time fraction `percent` (0..1).
    float apply(float percent) const;

private:
    Kind _kind = Kind::Linear;
    // Points on the curve at parameter i / kSegments for i = 1 .. kSegments - 1 (the ends are fixed).
    std::array<float, kSegments - 1> _x{};
    std::array<float, kSegments - 1> _y{};
};

}  // namespace skeleton
