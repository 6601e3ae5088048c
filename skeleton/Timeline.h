#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "skeleton/Curve.h"

namespace skeleton {

class Skeleton;

// Keys of one property of one bone or slot over an animation's time.
class Timeline {
public:
    enum class Kind : uint8_t { Rotate, Translate, Scale, Shear, Color, Attachment };

    Timeline(Kind kind, int target) : _kind(kind), _target(target) {}

    Kind kind() const { return _kind; }
    // Bone index for bone kinds, slot index for slot kinds.
    int target() const { return _target; }
    static int channelCount(Kind kind);
    int channels() const { return channelCount(_kind); }
    // One number per property and target, so two timelines can tell they drive the same thing.
    uint32_t propertyId() const { return (static_cast<uint32_t>(_kind) << 24) | static_cast<uint32_t>(_target); }

    // Keys must come in ascending time. `curves` holds one curve per channel towards the next key.
    void addKey(float time, const float* values, const Curve* curves);
    void addAttachmentKey(float time, std::string attachmentName);
    size_t keyCount() const { return _times.size(); }
    float lastTime() const { return _times.empty() ? 0.0f : _times.back(); }

    // The property's value at `time`, with alpha 1 setting it and smaller alphas moving the current value
    // part of the way. Before the first key nothing changes.
    void apply(Skeleton& skeleton, float time, float alpha) const;
    // Puts the property back to the setup pose (attachments are left alone).
    void resetToSetup(Skeleton& skeleton) const;

    // Exposed for tests: channel values at `time`; false before the first key.
    bool valuesAt(float time, float* out) const;

private:
    // The last key at or before `time`; -1 before the first.
    int keyAt(float time) const;

    Kind _kind;
    int _target;
    std::vector<float> _times;
    std::vector<float> _values;  // channels() per key
    std::vector<Curve> _curves;  // channels() per key
    std::vector<std::string> _attachmentNames;
};

}  // namespace skeleton
