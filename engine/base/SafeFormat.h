#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// One argument of a safe format: an integer, a real or a text.
class FormatArg {
public:
    enum class Kind { Integer, Real, Text };

    template <typename T, std::enable_if_t<std::is_integral<T>::value, int> = 0>
    FormatArg(T value) : _kind(Kind::Integer), _integer(static_cast<int64_t>(value)) {}
    template <typename T, std::enable_if_t<std::is_floating_point<T>::value, int> = 0>
    FormatArg(T value) : _kind(Kind::Real), _real(static_cast<double>(value)) {}
    FormatArg(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}
    FormatArg(std::string text) : _kind(Kind::Text), _text(std::move(text)) {}

    Kind kind() const { return _kind; }
    int64_t integer() const { return _integer; }
    double real() const { return _real; }
    const std::string& text() const { return _text; }

private:
    Kind _kind;
    int64_t _integer = 0;
    double _real = 0.0;
    std::string _text;
};

// printf-style formatting for texts that may come from outside (translations): the placeholders
// are parsed and checked against the typed arguments first, so a wrong format gives a fallback
// instead of undefined behaviour. Numbers are always written as in the "C" locale.
//
// Accepted: %% alone; otherwise %[flags][width][.precision][length]conversion with
//   d i (integer), u o x X (integer, written unsigned), c (integer, one byte), s (text),
//   f F e E g G a A (real); flags - + space 0 #, only where C defines them for the conversion;
//   width and precision at most kMaxWidth, no '*' and no positions ("%1$s");
//   length hh h l ll z j t on integer conversions (the value is narrowed to that C type, as
//   printf would read it), l on reals. Everything else (%n, %p, %ls, %.2c, %#d, ...) is refused.
class SafeFormat {
public:
    using Args = std::vector<FormatArg>;
    static constexpr int kMaxWidth = 512;

    // The text, or nullopt when the placeholders do not match the arguments in number or kind.
    static std::optional<std::string> tryFormat(const std::string& format, const Args& args);
    static std::string format(const std::string& format, const Args& args, const std::string& fallback);

    // The kinds of argument the placeholders take, in order; nullopt when one is refused.
    static std::optional<std::vector<FormatArg::Kind>> placeholderKinds(const std::string& format);
    // True when `translation` takes the same kinds of arguments, in the same order, as `english`.
    static bool placeholdersMatch(const std::string& translation, const std::string& english);
    // The translation formatted when its placeholders match the English text's and the arguments;
    // otherwise (after one log line per refused translation) the English text formatted, or, when
    // even that fails, the English text as it stands.
    static std::string formatTranslated(const std::string& translation, const std::string& english, const Args& args);
};

}  // namespace engine
