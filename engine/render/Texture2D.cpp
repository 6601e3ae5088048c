/*
 * Creates textures that carry a size, a key and a unique number, with pixels only when made from
 * an image.
 */
#include "engine/render/Texture2D.h"

#include "engine/scene/Director.h"

namespace engine {
namespace {
// Starts at 1, so 0 remains the number of a texture that was never initialised.
uint32_t s_nextName = 1;
}  // namespace

Texture2D* Texture2D::create(const std::string& key, int pixelsWide, int pixelsHigh) {
    return createAutoreleased<Texture2D>(key, pixelsWide, pixelsHigh);
}

Texture2D* Texture2D::createWithImage(const std::string& key, const Image& image) {
    Texture2D* texture = create(key, image.width(), image.height());
    if (texture) texture->_image = image;
    return texture;
}

bool Texture2D::init(const std::string& key, int pixelsWide, int pixelsHigh) {
    // Checked before a number is drawn, so a refused size uses none up.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > MAX_SIDE || pixelsHigh > MAX_SIDE) return false;
    _key = key;
    _name = s_nextName++;
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    return true;
}

Size Texture2D::getContentSize() const {
    // Worked out at each call, so it follows changes of the scale factor.
    return getContentSizeInPixels() / Director::getInstance()->getContentScaleFactor();
}

void Texture2D::setAntiAliasTexParameters() {
    _texParams.minFilter = gl::LINEAR;
    _texParams.magFilter = gl::LINEAR;
}

void Texture2D::setAliasTexParameters() {
    _texParams.minFilter = gl::NEAREST;
    _texParams.magFilter = gl::NEAREST;
}

}  // namespace engine
