#pragma once
#include <string>
#include <string_view>

namespace engine {

// Conversions between UTF-8, UTF-16 and UTF-32. A malformed UTF-8 sequence (bad lead or continuation
// byte, overlong form, surrogate, beyond U+10FFFF) decodes as one U+FFFD per offending byte; an unpaired
// UTF-16 surrogate decodes as U+FFFD.
class UnicodeText {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string utf8ToUtf32(const std::string& text);
    static std::string utf32ToUtf8(const std::u32string& text);
    static std::u16string utf8ToUtf16(const std::string& text);
    static std::string utf16ToUtf8(const std::u16string& text);
    // True when every byte belongs to a well-formed sequence (none of the malformed forms above).
    static bool isValidUtf8(std::string_view text);
    // UTF-16 units a code point takes (2 beyond the basic plane).
    static size_t utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }
};

}  // namespace engine
