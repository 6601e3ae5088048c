#include "ui/RadiusAction.h"

#include "run/CollisionNode.h"

namespace morvane {

void RadiusAction::apply(engine::Node* target, float radius) {
    if (auto* node = dynamic_cast<CollisionNode*>(target)) node->setCollisionRadius(radius);
}

}  // namespace morvane
