#pragma once
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/input/Touch.h"

namespace morvane {

// A touch the controls follow, with how long it has been down, how long since it last moved and
// whether it has already made a gesture.
class ExtendedTouch : public engine::Ref {
public:
    class VectorET : public engine::RefVector<ExtendedTouch*> {
    public:
        // The tracked touch with the same id, or null.
        ExtendedTouch* getTouch(const engine::Touch* touch) const;
    };

    static ExtendedTouch* create(engine::Touch* touch);
    bool initWithTouch(engine::Touch* touch);

    void update(float dt);
    void moveEvent() { timeSinceMove = 0.0f; }
    void actionPerformed() { isActionPerformed = true; }
    // Current location less the start location.
    engine::Vec2 getStartDelta() const;
    engine::Touch* getTouch() const { return touch.get(); }

    engine::RefPtr<engine::Touch> touch;
    float holdTime = 0.0f;
    float timeSinceMove = 0.0f;
    bool isActionPerformed = false;
};

}  // namespace morvane
