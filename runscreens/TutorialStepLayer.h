#pragma once
#include <functional>

#include "app/InputBlock.h"
#include "engine/scene/Layer.h"

namespace morvane {

// The window-sized layer that holds everything one tutorial step shows. It has no touch listener of
// its own. It holds the step's input block, given back when the layer leaves the tree, and tells
// its owner when it leaves the tree other than by the owner's hand (its scene went away).
class TutorialStepLayer : public engine::Layer {
public:
    static TutorialStepLayer* create(std::function<void(TutorialStepLayer*)> onLost);

    virtual bool init(std::function<void(TutorialStepLayer*)> onLost);
    void onExit() override;

    // The step blocks the game's input until it releases it or the layer goes.
    void holdInput() { _inputBlock.hold(); }
    void releaseInput() { _inputBlock.release(); }
    bool isHoldingInput() const { return _inputBlock.isHeld(); }
    // The owner removes the layer itself: no word of it.
    void forget() { _onLost = nullptr; }

private:
    std::function<void(TutorialStepLayer*)> _onLost;
    InputBlock _inputBlock;
};

}  // namespace morvane
