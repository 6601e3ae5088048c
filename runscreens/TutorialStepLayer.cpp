/*
 * Blocks input for one step and tells its owner when it leaves the tree unasked.
 */
#include "runscreens/TutorialStepLayer.h"

namespace morvane {

TutorialStepLayer* TutorialStepLayer::create(std::function<void(TutorialStepLayer*)> onLost) {
    return engine::createAutoreleasedWith<TutorialStepLayer>(
        [&](TutorialStepLayer* layer) { return layer->init(std::move(onLost)); });
}

bool TutorialStepLayer::init(std::function<void(TutorialStepLayer*)> onLost) {
    if (!Layer::init()) return false;
    _onLost = std::move(onLost);
    return true;
}

void TutorialStepLayer::onExit() {
    Layer::onExit();
    // Released before the callback, so the owner acts with the input already given back.
    _inputBlock.release();
    if (auto lost = std::move(_onLost)) lost(this);
}

}  // namespace morvane
