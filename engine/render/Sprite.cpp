/*
 * Turns a texture, a texture rect or a cached frame into a coloured quad and queues it with the
 * renderer. Each successful initialiser goes through the three-argument initWithTexture, which
 * sets the defaults first and the texture and rect after them; frame sprites then run
 * setSpriteFrame for the offset, name and untrimmed size. The quad is not stored: drawQuad has
 * getQuad build it at each draw unless a polygon is set. Rects are kept in points and become
 * texture pixels only when texture coordinates are worked out.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Texture coordinates of the corners for a rect in pixels of a texture.
void setTexCoords(Quad& quad, const Texture2D* texture, const Rect& rectInPixels, bool rotated, bool flipX,
                  bool flipY) {
    // Without a texture there is no size to divide by, so the quad keeps the coordinates it came
    // with.
    if (!texture) return;
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    // The rect's size is that of the upright frame, so a turned frame covers it with the sides
    // exchanged. A 30x50 rect at (10,20) in a 100x100 texture spans 0.1 to 0.6 across and 0.2 to
    // 0.5 down when rotated.
    const float w = rotated ? rectInPixels.size.height : rectInPixels.size.width;
    const float h = rotated ? rectInPixels.size.width : rectInPixels.size.height;
    float left = rectInPixels.origin.x / width, right = (rectInPixels.origin.x + w) / width;
    float top = rectInPixels.origin.y / height, bottom = (rectInPixels.origin.y + h) / height;
    if (rotated) {
        // The frame lies turned a quarter clockwise in the texture.
        if (flipX) std::swap(top, bottom);
        if (flipY) std::swap(left, right);
        // The upright frame's left-to-right axis runs down the texture here, and its bottom-to-top
        // axis runs left to right. That is why a horizontal flip exchanges top and bottom above.
        quad.bl.texCoords = {left, top};
        quad.br.texCoords = {left, bottom};
        quad.tl.texCoords = {right, top};
        quad.tr.texCoords = {right, bottom};
    } else {
        if (flipX) std::swap(left, right);
        if (flipY) std::swap(top, bottom);
        quad.bl.texCoords = {left, bottom};
        quad.br.texCoords = {right, bottom};
        quad.tl.texCoords = {left, top};
        quad.tr.texCoords = {right, top};
    }
}

}  // namespace

Sprite* Sprite::create() {
    return createAutoreleasedWith<Sprite>([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // The null check belongs here because the three-argument initialiser accepts a null texture,
    // which init relies on.
    return createAutoreleasedWith<Sprite>(
        [&](Sprite* s) { return texture && s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // These defaults must come before setTexture: updateBlendFunc replaces only the two alpha
    // blend functions, and setTexture returns early for a null texture, which leaves a plain
    // sprite with exactly what is set here.
    setProgram(ProgramCache::getInstance()->getProgram(ProgramCache::POSITION_TEXTURE_COLOR_NO_MVP));
    _flippedX = _flippedY = false;
    setOpacityModifyRGB(true);
    setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithFile(const std::string& file) {
    // A null result from the texture cache is refused by the one-argument overload, so creation
    // fails.
    return initWithTexture(TextureCache::getInstance()->addImage(file));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    // Holds the frame through the initialiser, until setSpriteFrame stores it in the sprite.
    RefPtr<SpriteFrame> keep(frame);
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The initialiser took the trimmed rect as the content size; this replaces it with the
    // untrimmed size and adds the offset and name.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    _frame = frame;
    _frameName = frame->getName();
    _offset = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the same texture again skips the blend update as well.
    if (texture == _texture.get()) return;
    _texture = texture;
    updateBlendFunc();
}

void Sprite::updateBlendFunc() {
    const BlendFunc& current = getBlendFunc();
    // Any other blend function counts as chosen by the caller and survives a texture change, along
    // with the opacity setting. The two alpha functions are treated as automatic, even if set by
    // hand.
    if (current != BlendFunc::ALPHA_PREMULTIPLIED && current != BlendFunc::ALPHA_NON_PREMULTIPLIED) return;
    bool premultiplied = !_texture || _texture->hasPremultipliedAlpha();
    setBlendFunc(premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED);
    setOpacityModifyRGB(premultiplied);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
}

Quad Sprite::getQuad() const {
    Quad quad;
    const Size& size = getContentSize();
    // Centres the trimmed rect in the untrimmed size, then shifts it by the offset. With content
    // 100x80, rect 60x40 and offset (5,-10), the quad runs from (25,10) to (85,50).
    float x1 = _offset.x + (size.width - _rect.size.width) / 2;
    float y1 = _offset.y + (size.height - _rect.size.height) / 2;
    float x2 = x1 + _rect.size.width, y2 = y1 + _rect.size.height;
    quad.bl.position = {x1, y1, 0};
    quad.br.position = {x2, y1, 0};
    quad.tl.position = {x1, y2, 0};
    quad.tr.position = {x2, y2, 0};

    const Color3B& color = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    Color4B corner(color, opacity);
    if (isOpacityModifyRGB()) {
        // Premultiplies the colour, rounding down: red 200 at opacity 128 gives 200 * 128 / 255 =
        // 100.
        corner.r = static_cast<uint8_t>(color.r * opacity / 255);
        corner.g = static_cast<uint8_t>(color.g * opacity / 255);
        corner.b = static_cast<uint8_t>(color.b * opacity / 255);
    }
    quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = corner;

    // Pixels per point of this texture: one 200 pixels and 100 points wide gives 2. A missing or
    // zero-width texture gives 1, which avoids a division by zero.
    const float scale = _texture && _texture->getContentSize().width > 0
                            ? _texture->getContentSizeInPixels().width / _texture->getContentSize().width
                            : 1.0f;
    setTexCoords(quad, _texture.get(), Rect(_rect.origin * scale, _rect.size * scale), _rectRotated, _flippedX,
                 _flippedY);
    return quad;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) { drawQuad(renderer, transform); }

void Sprite::drawQuad(Renderer* renderer, const AffineTransform& transform) {
    RenderCommand command = RenderCommand::forNode(RenderCommandKind::Quad, this, transform);
    command.name = _frameName;
    // A set polygon is used as it stands, with its own colours and texture coordinates; the
    // sprite's rect, flips and tint enter only through getQuad.
    command.quad = (_polygon ? *_polygon : getQuad()).transformed(transform);
    command.texture = _texture;
    renderer->addCommand(std::move(command));
}

}  // namespace engine
