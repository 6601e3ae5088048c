/*
 * Turns a printf-style format and typed arguments into text without handing the caller's format
 * itself to printf. The format is first cut into pieces, and one refused placeholder refuses the
 * whole. The pieces are then walked in order, each placeholder taking the next argument after a
 * check of its kind. Numbers go to snprintf through a spec rebuilt from the parsed parts, while
 * texts are cut and padded here. Translations go through the same path, with the English text as
 * fallback.
 */
#include "engine/base/SafeFormat.h"

#include <locale.h>

#include <sys/types.h>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Finer than FormatArg::Kind: Signed, Unsigned and Char all take an Integer argument but narrow
// and print it differently.
enum class Group { Signed, Unsigned, Char, Text, Real };

struct Conversion {
    char letter;
    Group group;
    const char* flags;  // the flags C defines for it
    bool precision;
};

// A letter without a row here is refused, so a new conversion needs a row, and a group that
// appendPlaceholder handles.
constexpr Conversion kConversions[] = {
    {'d', Group::Signed, "-+ 0", true},    {'i', Group::Signed, "-+ 0", true},    {'u', Group::Unsigned, "-+ 0", true},
    {'o', Group::Unsigned, "-+ 0#", true}, {'x', Group::Unsigned, "-+ 0#", true}, {'X', Group::Unsigned, "-+ 0#", true},
    {'c', Group::Char, "-", false},        {'s', Group::Text, "-", true},         {'f', Group::Real, "-+ 0#", true},
    {'F', Group::Real, "-+ 0#", true},     {'e', Group::Real, "-+ 0#", true},     {'E', Group::Real, "-+ 0#", true},
    {'g', Group::Real, "-+ 0#", true},     {'G', Group::Real, "-+ 0#", true},     {'a', Group::Real, "-+ 0#", true},
    {'A', Group::Real, "-+ 0#", true},
};

// The first match wins, so "hh" must precede "h" and "ll" precede "l"; otherwise "%lld" would read
// as "l" followed by an unknown conversion "l".
constexpr const char* kIntegerLengths[] = {"hh", "h", "ll", "l", "z", "j", "t"};

FormatArg::Kind kindOf(Group group) {
    switch (group) {
        case Group::Text:
            return FormatArg::Kind::Text;
        case Group::Real:
            return FormatArg::Kind::Real;
        default:
            return FormatArg::Kind::Integer;
    }
}

// One placeholder, or a run of plain text when `conversion` is null.
struct Piece {
    std::string text;  // plain text, or the flags of the placeholder
    const Conversion* conversion = nullptr;
    int width = -1;
    // Stays -1 when the format has no '.', which is not the same as 0: "%.f" prints no decimals,
    // "%f" the default six.
    int precision = -1;
    std::string length;
};

// Leaves `at` on the first character that is not a digit. Having no digits is accepted and reads
// as 0.
bool readNumber(const std::string& format, size_t& at, int& number) {
    number = 0;
    size_t digits = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
        number = number * 10 + (format[at++] - '0');
        // Checked at each digit, so the number cannot overflow: "513" passes as 5 and 51, then is
        // refused at 513.
        if (++digits > 3 || number > SafeFormat::kMaxWidth) return false;
    }
    return true;
}

const Conversion* findConversion(char letter) {
    for (const auto& conversion : kConversions) {
        if (conversion.letter == letter) return &conversion;
    }
    return nullptr;
}

// Reads the placeholder after the '%' at `at`; false when it is refused.
bool readPlaceholder(const std::string& format, size_t& at, Piece& piece) {
    // strchr also finds the terminating zero of its list, so a zero byte in the format has to be
    // ruled out separately.
    while (at < format.size() && std::strchr("-+ 0#", format[at]) && format[at] != '\0') {
        if (piece.text.size() >= 5) return false;
        piece.text += format[at++];
    }
    if (!readNumber(format, at, piece.width)) return false;
    if (at < format.size() && format[at] == '.') {
        ++at;
        if (!readNumber(format, at, piece.precision)) return false;
    }
    for (const char* length : kIntegerLengths) {
        if (format.compare(at, std::strlen(length), length) == 0) {
            piece.length = length;
            at += piece.length.size();
            break;
        }
    }
    // The format ended before its conversion letter, as in "50%".
    if (at >= format.size()) return false;
    piece.conversion = findConversion(format[at++]);
    if (!piece.conversion) return false;
    const Group group = piece.conversion->group;
    for (char flag : piece.text) {
        if (!std::strchr(piece.conversion->flags, flag)) return false;
    }
    if (piece.precision >= 0 && !piece.conversion->precision) return false;
    const bool integral = group == Group::Signed || group == Group::Unsigned;
    // Integers take any listed length and reals only "l", so "%lf" passes while "%ls" and "%hf"
    // are refused.
    return piece.length.empty() || integral || (group == Group::Real && piece.length == "l");
}

// The format as pieces; nullopt when a placeholder is refused.
std::optional<std::vector<Piece>> parse(const std::string& format) {
    std::vector<Piece> pieces;
    Piece plain;
    for (size_t at = 0; at < format.size();) {
        if (format[at] != '%') {
            plain.text += format[at++];
            continue;
        }
        // "%%" joins the surrounding plain text, so "100%% of %d" gives two pieces: "100% of " and
        // the placeholder.
        if (format.compare(at, 2, "%%") == 0) {
            plain.text += '%';
            at += 2;
            continue;
        }
        if (!plain.text.empty()) pieces.push_back(std::move(plain));
        // The moved-from piece is replaced so that the next run of text starts empty.
        plain = Piece();
        Piece placeholder;
        ++at;
        if (!readPlaceholder(format, at, placeholder)) return std::nullopt;
        pieces.push_back(std::move(placeholder));
    }
    if (!plain.text.empty()) pieces.push_back(std::move(plain));
    return pieces;
}

// The integer as the C type its length names would hold it, widened back.
long long narrowSigned(int64_t value, const std::string& length) {
    if (length == "hh") return static_cast<signed char>(value);
    if (length == "h") return static_cast<short>(value);
    if (length.empty()) return static_cast<int>(value);
    if (length == "z") return static_cast<ssize_t>(value);
    return static_cast<long long>(value);
}
// Negative values wrap as in C: -1 through "hh" gives 255.
unsigned long long narrowUnsigned(int64_t value, const std::string& length) {
    if (length == "hh") return static_cast<unsigned char>(value);
    if (length == "h") return static_cast<unsigned short>(value);
    if (length.empty()) return static_cast<unsigned int>(value);
    if (length == "z") return static_cast<size_t>(value);
    return static_cast<unsigned long long>(value);
}

// Formats numbers in the "C" locale whatever the process or thread locale is.
class CNumericLocale {
public:
    // uselocale changes the calling thread only, so other threads keep their locale; the
    // destructor puts the previous one back.
    CNumericLocale() : _previous(uselocale(cLocale())) {}
    ~CNumericLocale() { uselocale(_previous); }

private:
    static locale_t cLocale() {
        // Made once and kept for the life of the process, since any thread may be using it.
        static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return locale;
    }
    locale_t _previous;
};

template <typename Value>
void appendPrintf(std::string& out, const std::string& spec, Value value) {
    CNumericLocale numeric;
    // The first call only measures. A size of 0 is valid, as for 0 with "%.0d", and adds nothing;
    // a negative one is an error.
    const int size = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (size <= 0) return;
    const size_t start = out.size();
    // snprintf also writes a terminating zero, so one extra byte is made for it and cut off
    // afterwards.
    out.resize(start + size_t(size) + 1);
    std::snprintf(&out[start], size_t(size) + 1, spec.c_str(), value);
    out.resize(start + size_t(size));
}

// Width and precision count bytes. "%-6.3s" with "abcdef" shows "abc" followed by three spaces.
void appendText(std::string& out, const Piece& piece, const std::string& text) {
    const std::string shown = piece.precision >= 0 ? text.substr(0, size_t(piece.precision)) : text;
    const size_t padding = piece.width > int(shown.size()) ? size_t(piece.width) - shown.size() : 0;
    const bool left = piece.text.find('-') != std::string::npos;
    if (!left) out.append(padding, ' ');
    out += shown;
    if (left) out.append(padding, ' ');
}

// `length` must match the type passed to snprintf, not the length in the format: integers arrive
// widened to long long, hence "ll", and reals as double, hence none.
std::string cSpec(const Piece& piece, const char* length) {
    std::string spec = "%" + piece.text;
    if (piece.width >= 0) spec += std::to_string(piece.width);
    if (piece.precision >= 0) spec += "." + std::to_string(piece.precision);
    return spec + length + piece.conversion->letter;
}

void appendPlaceholder(std::string& out, const Piece& piece, const FormatArg& arg) {
    switch (piece.conversion->group) {
        case Group::Signed:
            appendPrintf(out, cSpec(piece, "ll"), narrowSigned(arg.integer(), piece.length));
            break;
        case Group::Unsigned:
            appendPrintf(out, cSpec(piece, "ll"), narrowUnsigned(arg.integer(), piece.length));
            break;
        case Group::Char:
            appendPrintf(out, cSpec(piece, ""), int(static_cast<unsigned char>(arg.integer())));
            break;
        case Group::Real:
            appendPrintf(out, cSpec(piece, ""), arg.real());
            break;
        case Group::Text:
            appendText(out, piece, arg.text());
            break;
    }
}

}  // namespace

std::optional<std::string> SafeFormat::tryFormat(const std::string& format, const Args& args) {
    const auto pieces = parse(format);
    if (!pieces) return std::nullopt;
    std::string out;
    size_t next = 0;
    for (const Piece& piece : *pieces) {
        if (!piece.conversion) {
            out += piece.text;
            continue;
        }
        // Kinds must match exactly; an integer given to "%f" is refused, not converted.
        if (next >= args.size() || args[next].kind() != kindOf(piece.conversion->group)) return std::nullopt;
        appendPlaceholder(out, piece, args[next++]);
    }
    // Arguments left over count as a mismatch too.
    if (next != args.size()) return std::nullopt;
    return out;
}

std::string SafeFormat::format(const std::string& format, const Args& args, const std::string& fallback) {
    auto text = tryFormat(format, args);
    return text ? *text : fallback;
}

std::optional<std::vector<FormatArg::Kind>> SafeFormat::placeholderKinds(const std::string& format) {
    const auto pieces = parse(format);
    if (!pieces) return std::nullopt;
    std::vector<FormatArg::Kind> kinds;
    for (const Piece& piece : *pieces) {
        if (piece.conversion) kinds.push_back(kindOf(piece.conversion->group));
    }
    return kinds;
}

bool SafeFormat::placeholdersMatch(const std::string& translation, const std::string& english) {
    const auto translated = placeholderKinds(translation);
    // Only kinds are compared, so "%x" may stand for "%d", but "%s %d" may not stand for "%d %s".
    // A refused translation never matches, even when the English text is refused as well.
    return translated && translated == placeholderKinds(english);
}

std::string SafeFormat::formatTranslated(const std::string& translation, const std::string& english, const Args& args) {
    if (placeholdersMatch(translation, english)) {
        // Can still fail when both texts agree with each other but not with the arguments; the
        // English text is then used without a log line.
        if (auto text = tryFormat(translation, args)) return *text;
    } else {
        static std::mutex mutex;
        static std::set<std::string> reported;
        std::lock_guard<std::mutex> lock(mutex);
        // insert reports whether the translation is new to the set, which limits the log to one
        // line for each.
        if (reported.insert(translation).second) {
            Log::line("SafeFormat: the translation \"" + translation + "\" does not take the arguments of \"" +
                      english + "\"; using the English text");
        }
    }
    // The English text is also the fallback, so its placeholders appear unfilled if it cannot be
    // formatted.
    return format(english, args, english);
}

}  // namespace engine
