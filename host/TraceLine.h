#pragma once
#include <cstdint>
#include <string>

namespace host {

// One line of a session trace: the frame, what happened, then words and numbers, separated by
// single spaces. Numbers are written without the locale, in fixed decimals, so a trace reads the
// same wherever it was made.
class TraceLine {
public:
    TraceLine(uint64_t frame, const std::string& what);

    // A word; spaces and control characters inside it become '_', an empty one is "-".
    TraceLine& word(const std::string& text);
    TraceLine& number(int64_t value);
    // `decimals` digits after the point (0 to 9), rounded half away from zero: 12.500, -0.250.
    TraceLine& number(double value, int decimals);
    // "name value" pairs.
    TraceLine& field(const std::string& name, const std::string& text) { return word(name).word(text); }
    TraceLine& field(const std::string& name, int64_t value) { return word(name).number(value); }
    TraceLine& field(const std::string& name, double value, int decimals) { return word(name).number(value, decimals); }

    const std::string& text() const { return _text; }

    static std::string fixed(double value, int decimals);

private:
    std::string _text;
};

}  // namespace host
