#pragma once
#include <string>
#include <vector>

namespace engine {

// The standard Base64 alphabet; white space is skipped, padding is optional.
class Base64 {
public:
    // False (and `out` cleared) on a character outside the alphabet or a dangling single character.
    static bool decode(const std::string& text, std::vector<unsigned char>& out);
    static std::string encode(const std::vector<unsigned char>& bytes);
};

}  // namespace engine
