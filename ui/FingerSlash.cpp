/*
 * Turns the base slash's points into segments: push joins each touch point to the one before it,
 * and the clean-up hook hands the slash itself to its callback.
 */
#include "ui/FingerSlash.h"

namespace morvane {

FingerSlash* FingerSlash::create(const std::string& textureFile, float stroke, int capacity, SegmentCallback onSegment,
                                 CleanupCallback onCleanup) {
    return engine::createAutoreleasedWith<FingerSlash>([&](FingerSlash* slash) {
        if (!slash->init(textureFile, stroke, capacity)) return false;
        slash->_onSegment = std::move(onSegment);
        slash->_onCleanup = std::move(onCleanup);
        return true;
    });
}

void FingerSlash::autoCleanupPerformed() {
    if (_onCleanup) _onCleanup(this);
}

void FingerSlash::push(const engine::Vec2& point) {
    Slash::push(point);
    // The first point has no predecessor and reports nothing; points A, B, C give AB, then BC.
    if (_hasPrevious && _onSegment) _onSegment(_previous, point, getStroke());
    _previous = point;
    _hasPrevious = true;
}

}  // namespace morvane
