/*
 * Recognises, measures, decodes and writes PNG pictures. Size queries work on the first 24 bytes
 * without calling libpng, while the two decoders open libpng's simplified reader from memory or
 * from a file and both hand it to finishDecode, which applies the size limit and fetches the
 * pixels. Calls share no state, and failure is reported only by a false return.
 */
#include "engine/io/PngCodec.h"

#include <png.h>

#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kHeaderBytes = 24;  // signature, IHDR length and type, width, height
// Limit for reading only. At four bytes a pixel the largest accepted picture takes 16384 x 16384 x
// 4 bytes, which is 1 GiB.
constexpr uint32_t kMaxSide = 16384;

// The bytes 00 00 02 80 give 640. Each byte is cast before shifting because it would otherwise
// promote to signed int, where a first byte of 0x80 or more reaches the sign bit.
uint32_t bigEndian32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Simplified-API decode of a prepared png_image.
bool finishDecode(png_image& image, Image& out) {
    // Tested before the pixel buffer is allocated, so a header claiming a huge picture costs no
    // memory. The caller has already opened the reader, so libpng's state must be released on this
    // way out.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // Pixels go to a local picture first, so a failure halfway through leaves `out` as it was.
    Image decoded(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels().data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out = std::move(decoded);
    return true;
}

}  // namespace

bool PngCodec::isPng(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= sizeof(kSignature) && std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) == 0;
}

bool PngCodec::readSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
    // The length test must come first, because the reads below reach up to byte 23.
    if (bytes.size() < kHeaderBytes || !isPng(bytes) || std::memcmp(&bytes[12], "IHDR", 4) != 0) return false;
    uint32_t w = bigEndian32(&bytes[16]), h = bigEndian32(&bytes[20]);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool PngCodec::readSizeOfFile(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> header(kHeaderBytes);
    if (!in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()))) return false;
    return readSize(header, width, height);
}

bool PngCodec::decode(const std::vector<unsigned char>& bytes, Image& out) {
    if (!isPng(bytes)) return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    return finishDecode(image, out);
}

bool PngCodec::decodeFile(const std::string& path, Image& out) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    return finishDecode(image, out);
}

bool PngCodec::writeFile(const std::string& path, const Image& picture) {
    if (picture.empty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width());
    image.height = static_cast<png_uint_32>(picture.height());
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are tightly packed, width x 4 bytes each.
    bool written = png_image_write_to_file(&image, path.c_str(), 0, picture.pixels().data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace engine
