/*
 * Converts a frame's pixel measurements to points once, at creation, so a later change of the
 * content scale factor does not alter an existing frame.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/scene/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                            const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    return createAutoreleased<SpriteFrame>(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                       const Size& originalSizeInPixels) {
    if (!texture) return false;
    const float scale = Director::getInstance()->getContentScaleFactor();
    _texture = texture;
    _rectInPixels = rectInPixels;
    // At scale 2, a 60x40 pixel rect becomes 30x20 points.
    _rect = Rect(rectInPixels.origin / scale, rectInPixels.size / scale);
    _rotated = rotated;
    _offset = offsetInPixels / scale;
    // A zero original size means nothing was trimmed, so the rect's own size stands in for it.
    _originalSizeInPixels = originalSizeInPixels == Size::ZERO ? rectInPixels.size : originalSizeInPixels;
    _originalSize = _originalSizeInPixels / scale;
    return true;
}

}  // namespace engine
