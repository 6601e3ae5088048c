/*
 * Unpacks zlib or gzip data piece by piece through a fixed stack buffer, and packs bytes into a
 * zlib stream in one call. Unpacking hands out no partial result: a loop that stops before the
 * stream's end empties the output.
 */
#include "engine/io/Inflater.h"

#include <zlib.h>

namespace engine {
namespace {
// 15 allows zlib's largest window; adding 32 turns on header detection.
constexpr int kAutoDetectZlibOrGzip = 15 + 32;
constexpr size_t kChunk = 16384;
}  // namespace

bool Inflater::inflate(const std::vector<unsigned char>& compressed, std::vector<unsigned char>& out, size_t limit) {
    out.clear();
    if (compressed.empty()) return false;
    z_stream stream{};
    if (inflateInit2(&stream, kAutoDetectZlibOrGzip) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    unsigned char chunk[kChunk];
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = kChunk;
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        size_t produced = kChunk - stream.avail_out;
        // Checked before the append, so `out` never passes the limit: with a limit of 20000, a
        // second full chunk would make 32768 and ends the loop.
        if (out.size() + produced > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_BUF_ERROR;  // truncated: no input left before the stream's end
            break;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

std::vector<unsigned char> Inflater::deflate(const std::vector<unsigned char>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<unsigned char> out(size);
    // `size` goes in as the room available and comes back as the bytes written, hence the resize.
    if (compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK) return {};
    out.resize(size);
    return out;
}

}  // namespace engine
