#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// zlib or gzip streams (told apart by their header) inflated whole.
class Inflater {
public:
    static constexpr size_t kDefaultLimit = 64u << 20;

    // False (and `out` cleared) on broken or truncated data, or when the result would exceed `limit` bytes.
    static bool inflate(const std::vector<unsigned char>& compressed, std::vector<unsigned char>& out,
                        size_t limit = kDefaultLimit);
    // zlib stream of `bytes` (for fixtures and tools).
    static std::vector<unsigned char> deflate(const std::vector<unsigned char>& bytes);
};

}  // namespace engine
