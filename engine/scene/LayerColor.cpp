/*
 * Builds a layer of one colour and submits it as a rectangle. The init overloads all end in the
 * three-argument initWithColor, which splits the colour into the node's colour and opacity. draw
 * joins them again from the displayed values, so it reflects their state at the time of drawing.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleasedWith<LayerColor>(
        static_cast<bool (LayerColor::*)(const Color4B&)>(&LayerColor::initWithColor), color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith<LayerColor>(
        static_cast<bool (LayerColor::*)(const Color4B&, float, float)>(&LayerColor::initWithColor), color, width,
        height);
}

// Alpha 0 makes a layer created without a colour transparent until its opacity is raised.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size window = Director::getInstance()->getWinSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Named explicitly, since a plain init() would dispatch to LayerColor::init and recurse back
    // here without end.
    if (!Layer::init()) return false;
    // The colour is not multiplied by its alpha here, so the blending has to do it.
    setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the size to the whole window.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

Color4B LayerColor::getDisplayedColor4B() const { return Color4B(Node::getDisplayedColor(), getDisplayedOpacity()); }

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    RenderCommand command;
    command.kind = RenderCommandKind::ColorRect;
    command.node = this;
    command.globalZ = getGlobalZOrder();
    command.transform = transform;
    // The corners start as a rectangle at the local origin and are transformed here, so the quad
    // already includes command.transform.
    command.quad =
        Quad::rectangle(Rect(Vec2::ZERO, getContentSize()), Color4B(getDisplayedColor(), getDisplayedOpacity()))
            .transformed(transform);
    renderer->addCommand(std::move(command));
}

}  // namespace engine
