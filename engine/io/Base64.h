#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The standard base64 alphabet with "=" padding.
class Base64 {
public:
    static std::string encode(std::string_view bytes);
    static std::string encode(const std::vector<unsigned char>& bytes);
    // Whitespace between characters is skipped; missing padding is accepted. Nothing when the text holds
    // another character or ends inside a byte.
    static std::optional<std::string> decode(std::string_view text);
    // The same into bytes; false (and `out` cleared) when the text is refused.
    static bool decode(std::string_view text, std::vector<unsigned char>& out);
};

}  // namespace engine
