#pragma once
#include "ui/ShakeAction.h"

namespace morvane {

// Shakes the target's rotation by a random angle within `amplitude` degrees (see ShakeAction).
class AngleShake : public ShakeAction<AngleShake, float> {
public:
    static float read(engine::Node* node) { return node->getRotation(); }
    static void write(engine::Node* node, float degrees) { node->setRotation(degrees); }
};

}  // namespace morvane
