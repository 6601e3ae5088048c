#pragma once
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace morvane {

// A transparent layer that eats touches under loading screens, tutorials and developer panels: all
// of them, or those on one half of the layer (the middle line belongs to both halves). Any other
// type claims nothing.
class SwallowTouchesLayer : public engine::Layer {
public:
    enum SwallowType : int { ALL = 0, LEFT_HALF = 1, RIGHT_HALF = 2 };

    static SwallowTouchesLayer* create();
    bool init() override;
    // Applies from the next touch on.
    virtual void setSwallowType(SwallowType type) { _swallowType = type; }
    SwallowType getSwallowType() const { return _swallowType; }

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch*, engine::Event*) {}
    void touchEnded(engine::Touch*, engine::Event*) {}
    void touchCancelled(engine::Touch*, engine::Event*) {}

private:
    SwallowType _swallowType = ALL;
};

}  // namespace morvane
