/*
 * Wraps an engine touch with two clocks that update advances together; moveEvent resets one of
 * them, while holdTime runs on.
 */
#include "run/ExtendedTouch.h"

namespace morvane {

ExtendedTouch* ExtendedTouch::VectorET::getTouch(const engine::Touch* touch) const {
    if (!touch) return nullptr;
    for (ExtendedTouch* tracked : *this) {
        // Ids are compared, not pointers, so another Touch object with the same id still finds its
        // wrapper.
        if (tracked->touch && tracked->touch->getId() == touch->getId()) return tracked;
    }
    return nullptr;
}

ExtendedTouch* ExtendedTouch::create(engine::Touch* touch) {
    return engine::createAutoreleasedWith<ExtendedTouch>(&ExtendedTouch::initWithTouch, touch);
}

bool ExtendedTouch::initWithTouch(engine::Touch* value) {
    if (!value) return false;
    touch = value;
    holdTime = 0.0f;
    timeSinceMove = 0.0f;
    isActionPerformed = false;
    return true;
}

void ExtendedTouch::update(float dt) {
    holdTime += dt;
    timeSinceMove += dt;
}

engine::Vec2 ExtendedTouch::getStartDelta() const { return touch->getLocation() - touch->getStartLocation(); }

}  // namespace morvane
