/*
 * Draws a blob shadow for each registered node and keeps it in step with that node. Adding a node
 * creates a sprite that carries the node as its user object, and that link is how later calls find
 * the node again. Each update first drops the sprites whose node nobody else holds, then places
 * the rest: position from the ground height, size and opacity from the node's height, and a
 * dimming factor from the ground on both sides.
 */
#include "ui/ShadowLayer.h"

#include "app/ScreenMetrics.h"
#include "app/Utilities.h"
#include "run/CollisionNode.h"
#include "ui/LowByte.h"

namespace morvane {
namespace {

constexpr float kSinkShare = 0.2f;      // of the shadow's height, below the ground line
constexpr float kFadeHeight = 20.0f;    // metres above the ground where the shadow is gone
constexpr float kBuriedDepth = -10.0f;  // metres below it where the shadow is gone too
constexpr float kEdgeReach = 1.5f;      // shadow widths to each side looked at for a ground edge

CollisionNode* nodeOf(engine::Sprite* shadow) { return static_cast<CollisionNode*>(shadow->getUserObject()); }

struct Blob {
    float scale;
    float opacity;
};

// Size and opacity by the node's height above its shadow, in metres.
Blob blobAt(float h, float k) {
    if (h <= kBuriedDepth) return {0.2f, 0};
    if (h <= 0) return {0.6f * k, 255};
    // The middle branch meets both neighbours without a jump: near 0 it gives 0.6k and 255, near
    // 20 m it gives 0.2k and 0. At 10 m with k = 1, f is 0.5, so the scale is 0.4 and the opacity
    // 127.5.
    if (h >= kFadeHeight) return {0.2f * k, 0};
    const float f = 1 - h / kFadeHeight;
    return {(0.2f + 0.4f * f) * k, f * 255};
}

}  // namespace

ShadowLayer* ShadowLayer::create() { return engine::createAutoreleased<ShadowLayer>(); }

bool ShadowLayer::init() { return engine::Layer::init(); }

void ShadowLayer::addShadowForCollisionNode(CollisionNode* node) {
    if (!node) return;
    // Keeps one shadow per node, which removeShadowForCollisionNode relies on when it stops at its
    // first match.
    removeShadowForCollisionNode(node);
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("shadow.png");
    if (!shadow) return;
    shadow->setUserObject(node);
    shadow->setColor(node->getShadowColor());
    _shadows.pushBack(shadow);
    addChild(shadow);
}

void ShadowLayer::removeShadowForCollisionNode(CollisionNode* node) {
    for (size_t i = 0; i < _shadows.size(); ++i) {
        engine::Sprite* shadow = _shadows.at(i);
        if (nodeOf(shadow) != node) continue;
        removeChild(shadow, true);
        _shadows.erase(i);
        return;
    }
}

void ShadowLayer::dropOrphans() {
    // Runs backwards so that erasing an entry does not shift one still to be visited. With an
    // empty list the test fails before i is used.
    for (size_t i = _shadows.size(); i-- > 0;) {
        engine::Sprite* shadow = _shadows.at(i);
        // A count of 1 is the shadow's own hold on the node.
        if (nodeOf(shadow)->getReferenceCount() > 1) continue;
        removeChild(shadow, true);
        _shadows.erase(i);
    }
}

void ShadowLayer::update(float) {
    dropOrphans();
    for (engine::Sprite* shadow : _shadows) place(shadow, nodeOf(shadow));
}

void ShadowLayer::place(engine::Sprite* shadow, CollisionNode* node) {
    shadow->setColor(node->getShadowColor());
    if (!node->getParent() || !node->isVisible()) {
        shadow->setVisible(false);
        return;
    }
    shadow->setVisible(true);
    const float x = node->getShadowPositionX();
    const float ground = groundAt(x);
    shadow->setPosition(x, ground - kSinkShare * Utilities::quickBoundingBox(shadow).size.height);

    // The height is measured from the sunken shadow rather than the ground line, and divided by
    // the ratio to turn points into metres.
    const Blob blob = blobAt((node->getPositionY() - shadow->getPositionY()) / getPTMRatio(), node->getShadowScale());
    shadow->setScale(blob.scale);
    // Measured again after setScale, so the reach to each side follows the size just set.
    const float width = Utilities::quickBoundingBox(shadow).size.width;
    float edge = 1.0f;
    if (ground < 0) edge = 0.0f;
    else if (groundAt(x - kEdgeReach * width) < 0 || groundAt(x + kEdgeReach * width) < 0) edge = 0.5f;
    shadow->setOpacity(lowByte(lowByte(blob.opacity) * edge));
}

}  // namespace morvane
