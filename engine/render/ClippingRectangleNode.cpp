/*
 * Records a clipping rectangle and brackets the children's commands with markers. Made without a
 * region, the node starts with the zero rectangle.
 */
#include "engine/render/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() { return create(Rect::ZERO); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region) {
    return createAutoreleasedWith<ClippingRectangleNode>(
        [&region](ClippingRectangleNode* node) { return node->init(region); });
}

bool ClippingRectangleNode::init(const Rect& region) {
    if (!Node::init()) return false;
    _region = region;
    return true;
}

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    // Checked after visibility, so a hidden node draws nothing even with clipping off.
    if (!_enabled) return Node::visit(renderer, parentTransform, parentFlags);
    const AffineTransform model = parentTransform * getNodeToParentTransform();
    RenderCommand begin = RenderCommand::forNode(RenderCommandKind::ClippingBegin, this, model);
    // The corners are transformed one by one into a quad, so the region follows the node's
    // rotation and scale.
    begin.quad = Quad::rectangle(_region, Color4B::WHITE).transformed(model);
    renderer->addCommand(std::move(begin));
    // Follows at once, since the rectangle travels in the begin command and no stencil node is
    // drawn.
    renderer->addCommand(RenderCommand::forNode(RenderCommandKind::ClippingStencilEnd, this, model));
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->addCommand(RenderCommand::forNode(RenderCommandKind::ClippingEnd, this, model));
}

}  // namespace engine
