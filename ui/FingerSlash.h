#pragma once
#include <functional>

#include "ui/Slash.h"

namespace morvane {

// A slash that reports every new segment of the finger's stroke and its own clean-up.
class FingerSlash : public Slash {
public:
    // (previous touch point, new touch point, stroke in points).
    using SegmentCallback = std::function<void(const engine::Vec2&, const engine::Vec2&, float)>;
    using CleanupCallback = std::function<void(FingerSlash*)>;

    static FingerSlash* create(const std::string& textureFile, float stroke, int capacity, SegmentCallback onSegment,
                               CleanupCallback onCleanup);

    void autoCleanupPerformed() override;
    void push(const engine::Vec2& point) override;

private:
    SegmentCallback _onSegment;
    CleanupCallback _onCleanup;
    engine::Vec2 _previous;
    bool _hasPrevious = false;
};

}  // namespace morvane
