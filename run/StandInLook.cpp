/*
 * Adds a translucent square, twice the collider's radius on each side, as a child of the node.
 */
#include "run/StandInLook.h"

#include "engine/scene/LayerColor.h"
#include "run/CollisionNode.h"

namespace morvane {
namespace {

// Indexed by Kind, so the order must follow the enum.
const engine::Color4B COLORS[] = {
    engine::Color4B(60, 110, 230, 160),
    engine::Color4B(220, 60, 50, 160),
    engine::Color4B(150, 150, 150, 160),
};

}  // namespace

void StandInLook::addTo(CollisionNode* node, Kind kind) {
    // A null node reads as radius 0 and leaves below.
    const float radius = node ? node->getCollisionRadius() : 0.0f;
    if (radius <= 0.0f || kind < HERO || kind > OTHER) return;
    engine::LayerColor* box = engine::LayerColor::create(COLORS[kind], 2.0f * radius, 2.0f * radius);
    if (!box) return;
    box->setPosition(node->getCollisionCenter() - engine::Vec2(radius, radius));
    node->addChild(box);
}

}  // namespace morvane
