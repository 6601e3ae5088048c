/*
 * Builds one line of text: the constructor puts down the frame, and each later call appends a
 * space and its token and returns the line for chaining. Doubles go through fixed(), which works
 * on scaled integers.
 */
#include "host/TraceLine.h"

#include <algorithm>
#include <cmath>

namespace host {

TraceLine::TraceLine(uint64_t frame, const std::string& what) : _text(std::to_string(frame)) { word(what); }

TraceLine& TraceLine::word(const std::string& text) {
    std::string cleaned = text.empty() ? "-" : text;
    for (char& c : cleaned) {
        // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed and
        // would turn into '_'.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) c = '_';
    }
    _text += ' ';
    _text += cleaned;
    return *this;
}

TraceLine& TraceLine::number(int64_t value) {
    _text += ' ';
    _text += std::to_string(value);
    return *this;
}

TraceLine& TraceLine::number(double value, int decimals) {
    _text += ' ';
    _text += fixed(value, decimals);
    return *this;
}

std::string TraceLine::fixed(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    decimals = std::clamp(decimals, 0, 9);
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Beyond this a value has no digits after the point to show anyway.
    const double limit = 9.2e18 / static_cast<double>(scale);
    // Keeps the scaled value inside int64_t, as llround() has no defined result beyond it.
    const double bounded = std::clamp(value, -limit, limit);
    const int64_t units = std::llround(bounded * static_cast<double>(scale));
    const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    std::string digits = std::to_string(magnitude / static_cast<uint64_t>(scale));
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % static_cast<uint64_t>(scale));
        // Zeros pad the fraction: -1.05 with 3 decimals is 1050 units, 1 and 50, so "-1.050".
        digits += '.' + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    // The sign comes from the rounded units, so -0.001 with 2 decimals is "0.00".
    return units < 0 ? "-" + digits : digits;
}

}  // namespace host
