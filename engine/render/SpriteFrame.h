#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture that a sprite shows. Frames keep their texture alive.
class SpriteFrame : public Ref {
public:
    // Rect, offset and original size in pixels; the point values divide them by the content scale factor.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated = false,
                                          const Vec2& offsetInPixels = Vec2::ZERO,
                                          const Size& originalSizeInPixels = Size::ZERO);
    bool init(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
              const Size& originalSizeInPixels);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    const Rect& getRectInPixels() const { return _rectInPixels; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    // The untrimmed size; a sprite of this frame has this content size.
    const Size& getOriginalSize() const { return _originalSize; }
    const Size& getOriginalSizeInPixels() const { return _originalSizeInPixels; }

    // The name the frame cache knows it by ("" for a frame made directly).
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

private:
    RefPtr<Texture2D> _texture;
    Rect _rectInPixels;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSizeInPixels;
    Size _originalSize;
    std::string _name;
};

}  // namespace engine
