/*
 * Scrolls the children by shifting them against the translation, except those listed in
 * _nonUpdatable; both removal overrides keep that list in step with the children.
 */
#include "run/FXLayer.h"

namespace morvane {

FXLayer* FXLayer::create() { return engine::createAutoreleased<FXLayer>(); }

void FXLayer::addNonUpdatableChild(engine::Node* node) {
    if (!node) return;
    addChild(node);
    _nonUpdatable.pushBack(node);
}

void FXLayer::removeChild(engine::Node* child, bool cleanup) {
    // Holds the child until eraseObject has used its pointer.
    engine::RefPtr<engine::Node> keep(child);
    Layer::removeChild(child, cleanup);
    _nonUpdatable.eraseObject(child);
}

void FXLayer::removeAllChildrenWithCleanup(bool cleanup) {
    Layer::removeAllChildrenWithCleanup(cleanup);
    _nonUpdatable.clear();
}

void FXLayer::updateWithTraslation(const engine::Vec2& translation) {
    for (engine::Node* child : getChildren()) {
        if (!_nonUpdatable.contains(child)) child->setPosition(child->getPosition() - translation);
    }
}

}  // namespace morvane
