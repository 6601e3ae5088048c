/*
 * Draws into and reads from a flat RGBA byte buffer, four bytes a pixel, row after row. Fills and
 * strokes all end in setPixel, whose bounds check keeps them inside the buffer.
 */
#include "engine/io/Image.h"

#include <algorithm>

namespace engine {

// A negative side becomes 0, so a 5 by -3 picture has no bytes and nothing is filled.
Image::Image(int width, int height, Color4B fill) : _width(std::max(0, width)), _height(std::max(0, height)) {
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    fillRect(0, 0, _width, _height, fill);
}

void Image::setPixel(int x, int y, Color4B color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::fillRect(int x, int y, int width, int height, Color4B color) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(_width, x + width), y1 = std::min(_height, y + height);
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column) setPixel(column, row, color);
}

void Image::strokeRect(int x, int y, int width, int height, Color4B color) {
    if (width <= 0 || height <= 0) return;
    // The corners are written twice, which changes nothing because setPixel overwrites instead of
    // blending.
    fillRect(x, y, width, 1, color);
    fillRect(x, y + height - 1, width, 1, color);
    fillRect(x, y, 1, height, color);
    fillRect(x + width - 1, y, 1, height, color);
}

}  // namespace engine
