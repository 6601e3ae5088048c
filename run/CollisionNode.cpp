#include "run/CollisionNode.h"

#include "app/ScreenMetrics.h"

namespace morvane {

CollisionNode* CollisionNode::create() { return engine::createAutoreleased<CollisionNode>(); }

void CollisionNode::setCollisionRadius(float radius) { _collisionRadius = radius * getPTMRatio(); }

}  // namespace morvane
