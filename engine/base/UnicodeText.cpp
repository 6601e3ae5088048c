/*
 * Converts text between UTF-8, UTF-16 and UTF-32 by way of single code points. decodeOne and
 * appendUtf8 are the two primitives for UTF-8; the UTF-16 conversions go through a UTF-32 string
 * and add only the surrogate arithmetic. Bad input does not fail a conversion: it becomes
 * kReplacement, while isValidUtf8 reports it instead.
 */
#include "engine/base/UnicodeText.h"

namespace engine {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the sequence at `i`; returns its length in bytes, 0 when malformed.
size_t decodeOne(std::string_view text, size_t i, char32_t& out) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char c = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(c)) return 0;
        value = (value << 6) | (c & 0x3F);
    }
    // Smallest value that needs each length, indexed by length, so that an overlong form is
    // refused: C0 80 decodes to 0, which is below 0x80.
    static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    out = value;
    return length;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u32string UnicodeText::utf8ToUtf32(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        size_t length = decodeOne(text, i, c);
        out += length ? c : kReplacement;
        // A malformed sequence advances by one byte only, so a good character right after a broken
        // lead is still found.
        i += length ? length : 1;
    }
    return out;
}

bool UnicodeText::isValidUtf8(std::string_view text) {
    char32_t ignored = 0;
    for (size_t i = 0, length = 0; i < text.size(); i += length) {
        length = decodeOne(text, i, ignored);
        if (length == 0) return false;
    }
    return true;
}

std::string UnicodeText::utf32ToUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ? kReplacement : c);
    return out;
}

std::u16string UnicodeText::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    for (char32_t c : utf8ToUtf32(text)) {
        if (c > 0xFFFF) {
            // U+1F600 leaves 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200
            // give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string UnicodeText::utf16ToUtf8(const std::u16string& text) {
    std::u32string points;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Consumes the low half as well through ++i; D83D DE00 gives back U+1F600.
            points += 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else {
            points += (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c;
        }
    }
    return utf32ToUtf8(points);
}

}  // namespace engine
