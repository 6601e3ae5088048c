/*
 * Samples keyed values at a given time and writes them into a skeleton's bones or slots. For
 * numeric kinds, apply finds the last key reached, interpolates each channel along that key's
 * curve and passes the result to a function picked from a table by kind. Attachment timelines skip
 * the sampling and switch names instead. Bone kinds change local transforms only, so world
 * transforms have to be recomputed after the timelines have run.
 */
#include "skeleton/Timeline.h"

#include <algorithm>
#include <cmath>

#include "skeleton/Skeleton.h"

namespace skeleton {
namespace {

// An alpha of 1 or more returns the target itself, with no rounding and no overshoot.
float blend(float current, float target, float alpha) {
    return alpha >= 1.0f ? target : current + (target - current) * alpha;
}

// Rotations blend the short way round.
float blendAngle(float current, float target, float alpha) {
    if (alpha >= 1.0f) return target;
    // From 350 to 10 the plain difference is -340, but the remainder is 20, so an alpha of 0.5
    // gives 360 and not 180. The result is not wrapped back into one turn.
    float delta = std::remainder(target - current, 360.0f);
    return current + delta * alpha;
}

using Apply = void (*)(Skeleton&, int target, const float* v, float alpha);
using Reset = void (*)(Skeleton&, int target);

BoneTransform& local(Skeleton& s, int bone) { return s.getBones()[static_cast<size_t>(bone)].getLocal(); }
const BoneTransform& setup(Skeleton& s, int bone) { return s.getData().bones[static_cast<size_t>(bone)].setup; }
engine::Color4F& color(Skeleton& s, int slot) { return s.getSlots()[static_cast<size_t>(slot)].getColor(); }

// Two channels of a bone transform: keys are offsets from the setup pose, or factors of it for scale.
template <float BoneTransform::*First, float BoneTransform::*Second, bool kFactor>
void applyPair(Skeleton& s, int bone, const float* v, float alpha) {
    BoneTransform& pose = local(s, bone);
    const BoneTransform& base = setup(s, bone);
    // A setup scale of 2 with a key of 1.5 aims at 3, while a setup x of 10 with a key of 5 aims
    // at 15. If x is now 11, an alpha of 0.5 moves it to 13.
    pose.*First = blend(pose.*First, kFactor ? base.*First * v[0] : base.*First + v[0], alpha);
    pose.*Second = blend(pose.*Second, kFactor ? base.*Second * v[1] : base.*Second + v[1], alpha);
}

template <float BoneTransform::*First, float BoneTransform::*Second>
void resetPair(Skeleton& s, int bone) {
    local(s, bone).*First = setup(s, bone).*First;
    local(s, bone).*Second = setup(s, bone).*Second;
}

void applyRotate(Skeleton& s, int bone, const float* v, float alpha) {
    local(s, bone).rotation = blendAngle(local(s, bone).rotation, setup(s, bone).rotation + v[0], alpha);
}

void resetRotate(Skeleton& s, int bone) { local(s, bone).rotation = setup(s, bone).rotation; }

// Colour keys are absolute.
void applyColor(Skeleton& s, int slot, const float* v, float alpha) {
    engine::Color4F& c = color(s, slot);
    c = {blend(c.r, v[0], alpha), blend(c.g, v[1], alpha), blend(c.b, v[2], alpha), blend(c.a, v[3], alpha)};
}

void resetColor(Skeleton& s, int slot) { color(s, slot) = s.getData().slots[static_cast<size_t>(slot)].color; }

void resetNothing(Skeleton&, int) {}

// What differs between kinds: the floats stored per key, how they reach the pose and how the pose
// is restored. The attachment row has no channels and a null apply, so Timeline::apply must handle
// that kind before it uses the table.
struct KindRules {
    int channels;
    Apply apply;
    Reset reset;
};

using T = BoneTransform;
// Indexed by Timeline::Kind.
const KindRules kRules[] = {
    {1, applyRotate, resetRotate},
    {2, applyPair<&T::x, &T::y, false>, resetPair<&T::x, &T::y>},
    {2, applyPair<&T::scaleX, &T::scaleY, true>, resetPair<&T::scaleX, &T::scaleY>},
    {2, applyPair<&T::shearX, &T::shearY, false>, resetPair<&T::shearX, &T::shearY>},
    {4, applyColor, resetColor},
    {0, nullptr, resetNothing},
};

const KindRules& rules(Timeline::Kind kind) { return kRules[static_cast<size_t>(kind)]; }

}  // namespace

int Timeline::channelCount(Kind kind) { return rules(kind).channels; }

// Both arrays must hold channels() entries. Values and curves grow in step with the times, because
// sampling finds a key's data at key index times channel count.
void Timeline::addKey(float time, const float* values, const Curve* curves) {
    _times.push_back(time);
    int n = channels();
    _values.insert(_values.end(), values, values + n);
    _curves.insert(_curves.end(), curves, curves + n);
}

void Timeline::addAttachmentKey(float time, std::string attachmentName) {
    _times.push_back(time);
    _attachmentNames.push_back(std::move(attachmentName));
}

int Timeline::keyAt(float time) const {
    // Finds the first key later than the time, then steps back one. With keys at 0, 1, 1 and 2,
    // time 1 gives index 2, so the later of two equal keys wins.
    auto after = std::upper_bound(_times.begin(), _times.end(), time);
    return static_cast<int>(after - _times.begin()) - 1;
}

bool Timeline::valuesAt(float time, float* out) const {
    int key = keyAt(time);
    if (key < 0) return false;
    size_t n = static_cast<size_t>(channels());
    size_t here = static_cast<size_t>(key) * n;
    // The last key has no successor to interpolate towards, so its values are held.
    if (static_cast<size_t>(key) + 1 >= _times.size()) {
        std::copy_n(_values.begin() + static_cast<long>(here), n, out);
        return true;
    }
    float start = _times[static_cast<size_t>(key)], end = _times[static_cast<size_t>(key) + 1];
    // Keys at 1 and 3 seconds give 0.25 for time 1.5; on a linear curve, values 10 and 20 then
    // yield 12.5. The test keeps equal key times from dividing by zero.
    float percent = end > start ? (time - start) / (end - start) : 0.0f;
    for (size_t c = 0; c < n; ++c) {
        float from = _values[here + c], to = _values[here + n + c];
        out[c] = from + (to - from) * _curves[here + c].apply(percent);
    }
    return true;
}

void Timeline::apply(Skeleton& skeleton, float time, float alpha) const {
    if (_kind == Kind::Attachment) {
        int key = keyAt(time);
        if (key < 0) return;
        const std::string& name = _attachmentNames[static_cast<size_t>(key)];
        // Names cannot be blended, so alpha plays no part, and the slot is set only when its name
        // differs.
        if (skeleton.getSlots()[static_cast<size_t>(_target)].getAttachmentName() != name) {
            skeleton.setAttachment(_target, name);
        }
        return;
    }
    // Four is the largest channel count in the table, used by colour.
    float values[4];
    if (valuesAt(time, values)) rules(_kind).apply(skeleton, _target, values, alpha);
}

void Timeline::resetToSetup(Skeleton& skeleton) const { rules(_kind).reset(skeleton, _target); }

}  // namespace skeleton
