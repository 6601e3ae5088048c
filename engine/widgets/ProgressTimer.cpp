/*
 * Shows the part of a sprite's area that corresponds to a percentage, for bars that grow from a
 * midpoint. Setters clamp and store their values, and the visible rectangle is worked out from
 * them at each draw. The sprite supplies size and blend function when it is set, but texture,
 * frame name and colour at draw time.
 */
#include "engine/widgets/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

Vec2 clamped01(const Vec2& v) { return Vec2(clampf(v.x, 0, 1), clampf(v.y, 0, 1)); }

// The shown span [min, max] of one axis, in shares of the content.
std::pair<float, float> shownSpan(float midpoint, float rate, float share) {
    // Rate 0 keeps the axis full at any percentage, and rate 1 makes it follow the percentage.
    // With midpoint 0.25, rate 1 and share 0.4, the span is 0.15 to 0.55, split around the
    // midpoint in the ratio 1 to 3.
    const float shown = 1 - rate * (1 - share);
    return {midpoint - shown * midpoint, midpoint + shown * (1 - midpoint)};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleasedWith<ProgressTimer>(
        [sprite](ProgressTimer* timer) { return timer->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
    if (sprite) setBlendFunc(sprite->getBlendFunc());
}

void ProgressTimer::setPercentage(float percentage) { _percentage = clampf(percentage, 0, 100); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { _midpoint = clamped01(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { _barChangeRate = clamped01(rate); }

Rect ProgressTimer::getVisibleRect() const {
    const Size& size = getContentSize();
    if (_type == Type::RADIAL) return Rect(Vec2::ZERO, size);
    const float share = _percentage / 100;
    // Reversed, a bar grows from the mirrored midpoint.
    const Vec2 from = _reverse ? Vec2(1 - _midpoint.x, 1 - _midpoint.y) : _midpoint;
    auto [minX, maxX] = shownSpan(from.x, _barChangeRate.x, share);
    auto [minY, maxY] = shownSpan(from.y, _barChangeRate.y, share);
    return Rect(minX * size.width, minY * size.height, (maxX - minX) * size.width, (maxY - minY) * size.height);
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // Passed on because draw takes the quad's colour from the sprite, not from this node.
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!_sprite) return;
    RenderCommand command = RenderCommand::forNode(RenderCommandKind::Quad, this, transform);
    command.name = _sprite->getSpriteFrameName();
    command.texture = _sprite->getTexture();
    command.quad = Quad::rectangle(getVisibleRect(), _sprite->getQuad().bl.color).transformed(transform);
    renderer->addCommand(std::move(command));
}

}  // namespace engine
