#pragma once
#include <string>
#include <vector>

#include "engine/io/Image.h"

namespace engine {

// PNG files through libpng: the picture size from the header alone, whole decoding and writing.
class PngCodec {
public:
    // Width and height from the signature and IHDR chunk; false when the bytes are no PNG.
    static bool readSize(const std::vector<unsigned char>& bytes, int& width, int& height);
    static bool readSizeOfFile(const std::string& path, int& width, int& height);
    static bool isPng(const std::vector<unsigned char>& bytes);

    // Decodes to RGBA; false (and `out` untouched) on a broken or oversized picture.
    static bool decode(const std::vector<unsigned char>& bytes, Image& out);
    static bool decodeFile(const std::string& path, Image& out);
    static bool writeFile(const std::string& path, const Image& image);
};

}  // namespace engine
