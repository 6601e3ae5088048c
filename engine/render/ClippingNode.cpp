/*
 * Brackets the drawing of the stencil and the children with marker commands, and passes the node's
 * life events on to the stencil. The stencil is held apart from the children, so each event has to
 * be forwarded by hand.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAutoreleasedWith<ClippingNode>([stencil](ClippingNode* node) { return node->init(stencil); });
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil.get()) return;
    // On a running node the old stencil gets both exit events while it is still held, and the new
    // one gets both enter events, so neither is left in the wrong state.
    if (_stencil && isRunning()) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    _stencil = stencil;
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The node enters before its stencil; on exit the stencil goes first, in mirrored order.
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    const AffineTransform model = parentTransform * getNodeToParentTransform();
    renderer->addCommand(RenderCommand::forNode(RenderCommandKind::ClippingBegin, this, model));
    // The stencil is placed in this node's space, so it moves with the node.
    if (_stencil) _stencil->visit(renderer, model, parentFlags);
    renderer->addCommand(RenderCommand::forNode(RenderCommandKind::ClippingStencilEnd, this, model));
    // Gets the parent's transform, not the model, because Node::visit handles this node's own
    // transform; passing the model would apply it twice.
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->addCommand(RenderCommand::forNode(RenderCommandKind::ClippingEnd, this, model));
}

}  // namespace engine
