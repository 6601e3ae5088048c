#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/io/Image.h"

namespace engine {

namespace gl {
constexpr uint32_t NEAREST = 0x2600;
constexpr uint32_t LINEAR = 0x2601;
constexpr uint32_t REPEAT = 0x2901;
constexpr uint32_t CLAMP_TO_EDGE = 0x812F;
}  // namespace gl

// Sampling parameters with the GL enumeration values.
struct TexParams {
    uint32_t minFilter = gl::LINEAR;
    uint32_t magFilter = gl::LINEAR;
    uint32_t wrapS = gl::CLAMP_TO_EDGE;
    uint32_t wrapT = gl::CLAMP_TO_EDGE;
    bool operator==(const TexParams& o) const {
        return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT;
    }
};

// A texture as far as a headless build needs one: its key, its size and its sampling parameters.
// Pixels are kept only for textures made from a decoded picture.
class Texture2D : public Ref {
public:
    // The longest side a texture may have; init fails beyond it.
    static constexpr int MAX_SIDE = 16384;

    static Texture2D* create(const std::string& key, int pixelsWide, int pixelsHigh);
    static Texture2D* createWithImage(const std::string& key, const Image& image);
    bool init(const std::string& key, int pixelsWide, int pixelsHigh);

    const std::string& getKey() const { return _key; }
    // A distinct number per texture, like a GL texture name.
    uint32_t getName() const { return _name; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    // In points: pixels divided by the content scale factor.
    Size getContentSize() const;

    void setTexParameters(const TexParams& params) { _texParams = params; }
    const TexParams& getTexParameters() const { return _texParams; }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    bool hasPremultipliedAlpha() const { return _premultipliedAlpha; }
    void setPremultipliedAlpha(bool premultiplied) { _premultipliedAlpha = premultiplied; }

    const Image& getImage() const { return _image; }

private:
    std::string _key;
    uint32_t _name = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    TexParams _texParams;
    bool _premultipliedAlpha = true;
    Image _image;
};

}  // namespace engine
