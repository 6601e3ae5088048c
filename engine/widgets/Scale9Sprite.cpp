/*
 * Turns a sprite frame and its cap insets into nine quads that fill the node's content size.
 * Creation ends in initWithSpriteFrame, which takes the frame first because the content size and
 * the default insets are worked out from its original size. The slices are not stored: draw asks
 * getSliceRects for them, so a later change of size, frame or insets shows in the next draw.
 */
#include "engine/widgets/Scale9Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

// Widths of the three spans of one axis: the two caps keep their length unless they do not fit.
std::array<float, 3> spans(float firstCap, float lastCap, float length) {
    const float caps = firstCap + lastCap;
    // Caps longer than the axis share it in proportion, and the middle drops to 0 instead of going
    // negative: caps of 30 and 10 on a length of 20 become 15, 0 and 5.
    if (caps > length && caps > 0) {
        const float share = length / caps;
        return {firstCap * share, 0, lastCap * share};
    }
    return {firstCap, length - caps, lastCap};
}

}  // namespace

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createAutoreleasedWith<Scale9Sprite>(
        [&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!Node::init() || !frame) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setSpriteFrame(frame);
    setContentSize(_originalSize);
    setCapInsets(capInsets);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame leaves frame, name and size as they were. The insets are not touched here, so a
    // default third keeps the old frame's measure until setCapInsets runs again.
    if (!frame) return;
    _frame = frame;
    _frameName = frame->getName();
    _originalSize = frame->getOriginalSize();
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    const float w = _originalSize.width, h = _originalSize.height;
    _capInsets = insets == Rect::ZERO ? Rect(w / 3, h / 3, w / 3, h / 3) : insets;
}

std::array<Rect, 9> Scale9Sprite::getSliceRects() const {
    const Size& size = getContentSize();
    const float left = _capInsets.origin.x, top = _capInsets.origin.y;
    const float right = _originalSize.width - left - _capInsets.size.width;
    const float bottom = _originalSize.height - top - _capInsets.size.height;
    const auto columns = spans(left, right < 0 ? 0 : right, size.width);
    // Insets count down from the frame's top while content y grows upwards, so the bottom cap goes
    // first. A 30 x 30 frame with default insets, shown at 100 x 50, gives columns 10, 80, 10 and
    // rows 10, 30, 10; the centre slice, index 4, is Rect(10, 10, 80, 30).
    const auto rows = spans(bottom < 0 ? 0 : bottom, top, size.height);
    std::array<Rect, 9> slices;
    float y = 0;
    for (size_t row = 0; row < 3; ++row) {
        float x = 0;
        for (size_t column = 0; column < 3; ++column) {
            slices[row * 3 + column] = Rect(x, y, columns[column], rows[row]);
            x += columns[column];
        }
        y += rows[row];
    }
    return slices;
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    RenderCommand command = RenderCommand::forNode(RenderCommandKind::Quad, this, transform);
    command.name = _frameName;
    if (_frame) command.texture = _frame->getTexture();
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    command.quad = Quad::rectangle(Rect(Vec2::ZERO, getContentSize()), color).transformed(transform);
    for (const Rect& slice : getSliceRects())
        command.quads.push_back(Quad::rectangle(slice, color).transformed(transform));
    renderer->addCommand(std::move(command));
}

}  // namespace engine
