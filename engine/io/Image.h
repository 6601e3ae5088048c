#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// An RGBA picture, 8 bits a channel, rows from the top down.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color4B fill = Color4B(0, 0, 0, 0));

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    std::vector<uint8_t>& pixels() { return _pixels; }

    // Out-of-picture pixels are ignored on write and read as transparent black.
    void setPixel(int x, int y, Color4B color);
    Color4B pixel(int x, int y) const;
    // Rectangles are clipped to the picture; x, y is the top-left corner.
    void fillRect(int x, int y, int width, int height, Color4B color);
    void strokeRect(int x, int y, int width, int height, Color4B color);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
