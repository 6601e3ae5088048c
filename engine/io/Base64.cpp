/*
 * Converts between bytes and base64 text, with one template for each direction so that strings and
 * byte vectors share the same rules.
 */
#include "engine/io/Base64.h"

#include <cstdint>

namespace engine {
namespace {

// Indexed by six-bit value; the order must agree with valueOf(), which does the reverse.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Collects six bits per character and emits a byte whenever eight are waiting. For "TWE=": T (19)
// and W (22) give 12 bits, whose top eight are 77 ('M'); E (4) makes the remaining four into ten,
// giving 97 ('a'), and the last two bits are dropped. At most 12 bits are ever unread, so older
// ones may shift out of `buffer`.
template <typename Bytes>
bool decodeInto(std::string_view text, Bytes& out) {
    out.clear();
    uint32_t buffer = 0;
    int bits = 0, pending = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int value = valueOf(c);
        // Once a '=' was seen, only whitespace or more '=' may follow.
        if (value < 0 || padding) {
            out.clear();
            return false;
        }
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        pending = (pending + 1) % 4;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<typename Bytes::value_type>((buffer >> bits) & 0xFF));
        }
    }
    // A single character left over from a group of four has six bits, too few for a byte: "TWFu"
    // decodes, "TWFuT" is refused.
    if (pending == 1) {
        out.clear();
        return false;
    }
    return true;
}

template <typename Byte>
std::string encodeBytes(const Byte* bytes, size_t size) {
    // Goes through unsigned char because a negative char would sign-extend and spill ones over the
    // other bytes of the chunk.
    auto at = [bytes](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
    std::string text;
    text.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        uint32_t chunk = at(i) << 16;
        if (i + 1 < size) chunk |= at(i + 1) << 8;
        if (i + 2 < size) chunk |= at(i + 2);
        text += kAlphabet[(chunk >> 18) & 63];
        text += kAlphabet[(chunk >> 12) & 63];
        text += i + 1 < size ? kAlphabet[(chunk >> 6) & 63] : '=';
        text += i + 2 < size ? kAlphabet[chunk & 63] : '=';
    }
    return text;
}

}  // namespace

std::string Base64::encode(std::string_view bytes) { return encodeBytes(bytes.data(), bytes.size()); }

std::string Base64::encode(const std::vector<unsigned char>& bytes) { return encodeBytes(bytes.data(), bytes.size()); }

std::optional<std::string> Base64::decode(std::string_view text) {
    std::string out;
    // Empty text is valid and yields an empty string, which differs from nullopt.
    if (!decodeInto(text, out)) return std::nullopt;
    return out;
}

bool Base64::decode(std::string_view text, std::vector<unsigned char>& out) { return decodeInto(text, out); }

}  // namespace engine
