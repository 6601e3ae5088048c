#pragma once
#include "ui/ShakeAction.h"

namespace morvane {

// Shakes the target's position by a random offset within `amplitude` points (see ShakeAction).
class Shake : public ShakeAction<Shake, engine::Vec2> {
public:
    static engine::Vec2 read(engine::Node* node) { return node->getPosition(); }
    static void write(engine::Node* node, const engine::Vec2& position) { node->setPosition(position); }
};

}  // namespace morvane
