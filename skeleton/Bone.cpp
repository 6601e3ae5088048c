/*
 * Turns a bone's local rotation, shear, scale and position into a 2 by 2 matrix and an offset in
 * skeleton space. updateLocalAxes() does the trigonometry when its inputs changed, and
 * updateWorldTransform() multiplies the result by the parent's matrix, read as it stands.
 */
#include "skeleton/Bone.h"

#include <cmath>
#include <cstring>

namespace skeleton {
namespace {
constexpr float kDegrees = static_cast<float>(M_PI) / 180.0f;

// Bitwise, so a signed zero or a NaN never reuses axes computed from another value.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

bool sameAxes(const BoneTransform& a, const BoneTransform& b) {
    return sameBits(a.rotation, b.rotation) && sameBits(a.shearX, b.shearX) && sameBits(a.shearY, b.shearY) &&
           sameBits(a.scaleX, b.scaleX) && sameBits(a.scaleY, b.scaleY);
}

}  // namespace

void Bone::updateLocalAxes() {
    // _applied still holds the values the axes were last computed from. The flag covers the first
    // call, when both transforms equal the setup pose but no axes exist yet. Position is not
    // compared because the axes don't depend on it.
    if (_axesKnown && sameAxes(_local, _applied)) return;
    const BoneTransform& t = _local;
    // Local axes: x at rotation + shearX scaled by scaleX, y at rotation + 90 + shearY scaled by scaleY.
    float rotationX = (t.rotation + t.shearX) * kDegrees;
    // With rotation 90, no shear and scaleY 2, the y axis points to 180 degrees, so (_lb, _ld) is
    // about (-2, 0).
    float rotationY = (t.rotation + 90.0f + t.shearY) * kDegrees;
    _la = std::cos(rotationX) * t.scaleX;
    _lc = std::sin(rotationX) * t.scaleX;
    _lb = std::cos(rotationY) * t.scaleY;
    _ld = std::sin(rotationY) * t.scaleY;
    _axesKnown = true;
}

void Bone::updateWorldTransform(const Bone* parent) {
    updateLocalAxes();
    // Must follow updateLocalAxes(): copied earlier, the comparison there would always match and
    // keep old axes.
    _applied = _local;
    const BoneTransform& t = _applied;
    const float la = _la, lb = _lb, lc = _lc, ld = _ld;
    if (!parent) {
        _a = la;
        _b = lb;
        _c = lc;
        _d = ld;
        _worldX = t.x;
        _worldY = t.y;
        return;
    }
    float pa = parent->_a, pb = parent->_b, pc = parent->_c, pd = parent->_d;
    // The parent's scale stretches the child's offset: an unrotated parent at x 10 with scale 2
    // puts a child with x 5 at 20.
    _worldX = pa * t.x + pb * t.y + parent->_worldX;
    _worldY = pc * t.x + pd * t.y + parent->_worldY;
    _a = pa * la + pb * lc;
    _b = pa * lb + pb * ld;
    _c = pc * la + pd * lc;
    _d = pc * lb + pd * ld;
}

float Bone::getWorldRotationX() const { return std::atan2(_c, _a) / kDegrees; }

// The length of the x axis, so a mirrored bone also gives a positive scale.
float Bone::getWorldScaleX() const { return std::sqrt(_a * _a + _c * _c); }

float Bone::getWorldScaleY() const { return std::sqrt(_b * _b + _d * _d); }

}  // namespace skeleton
