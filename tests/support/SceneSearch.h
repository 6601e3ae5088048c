#pragma once
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// The first node of that kind in `node`'s tree, depth first; null when there is none.
template <typename Screen>
Screen* findIn(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* screen = dynamic_cast<Screen*>(node)) return screen;
    for (engine::Node* child : node->getChildren()) {
        if (Screen* found = findIn<Screen>(child)) return found;
    }
    return nullptr;
}

// The first node of that kind anywhere on the running scene.
template <typename Screen>
Screen* onScreen() {
    return findIn<Screen>(engine::Director::getInstance()->getRunningScene());
}

}  // namespace testsupport
