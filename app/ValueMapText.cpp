/*
 * Converts engine values to a compact property-list text and back. Writing is a recursion over the
 * value that appends to one string. Reading lets pugixml parse the whole text, then Reader walks
 * the elements in a loop, keeping open containers on its own stack and storing each one in its
 * parent when it closes. The result is the first dict to be completed at the outermost level.
 * Numbers avoid the process locale when written, and reals also when read, so a decimal comma
 * cannot slip in.
 */
#include "app/ValueMapText.h"

#include <pugixml.hpp>

#include <locale.h>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/Utilities.h"
#include "engine/base/Log.h"

namespace morvane {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// ---- writing ----

enum class Escape { VALUE, KEY };

// Copies unchanged stretches in one piece, with `start` at the first character not yet copied. For
// "a<b" the loop appends "a" and the entity, sets `start` to 2, and the last append adds "b". The
// ampersand must be escaped too, or text that looks like an entity would be read back as another
// character.
void appendEscaped(std::string& out, const std::string& text, Escape escape = Escape::VALUE) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* entity = text[i] == '&'                             ? "&amp;"
                             : text[i] == '<'                           ? "&lt;"
                             : text[i] == '\r' && escape == Escape::KEY ? "&#13;"
                                                                        : nullptr;
        if (!entity) continue;
        out.append(text, start, i - start);
        out.append(entity);
        start = i + 1;
    }
    out.append(text, start, std::string::npos);
}

// The output of to_chars has no terminating zero, so its length comes from result.ptr. The 32
// bytes hold even a 64-bit integer, which takes at most 20 characters.
template <typename Number>
void appendNumber(std::string& out, Number number) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

// Fixed notation with exactly `decimals` digits after the point; no exponent at any magnitude. Saved
// profiles and the cloud saves of other installations hold reals in exactly this form, a float widened
// to double with 7 decimals and a double with 16 (a millisecond timestamp keeps its thirteen digits),
// so a text written here is the text they write.
void appendFixed(std::string& out, double number, int decimals) {
    // Room for the worst case: the largest double has 309 digits before the point, which with a
    // sign, the point and 16 decimals makes 327 characters.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, decimals);
    out.append(buffer, result.ptr);
}

// Declared ahead because writeMap and writeValue call each other for nested maps.
void writeValue(std::string& out, const Value& value);

void writeMap(std::string& out, const ValueMap& map) {
    out += "<dict>";
    for (const auto& entry : map) {
        out += "<key>";
        appendEscaped(out, entry.first, Escape::KEY);
        out += "</key>";
        writeValue(out, entry.second);
    }
    out += "</dict>";
}

void writeValue(std::string& out, const Value& value) {
    switch (value.getType()) {
        case Value::Type::INTEGER:
            out += "<integer>";
            appendNumber(out, value.asInt());
            out += "</integer>";
            break;
        // Signed and unsigned integers share one element name, so the text does not keep which of
        // the two it was. Likewise float and double both become a real, which is read back as a
        // double.
        case Value::Type::UNSIGNED:
            out += "<integer>";
            appendNumber(out, value.asUnsignedInt());
            out += "</integer>";
            break;
        case Value::Type::FLOAT:
            out += "<real>";
            appendFixed(out, static_cast<double>(value.asFloat()), 7);
            out += "</real>";
            break;
        case Value::Type::DOUBLE:
            out += "<real>";
            appendFixed(out, value.asDouble(), 16);
            out += "</real>";
            break;
        case Value::Type::BOOLEAN:
            out += value.asBool() ? "<true/>" : "<false/>";
            break;
        case Value::Type::STRING:
            out += "<string>";
            appendEscaped(out, value.asString());
            out += "</string>";
            break;
        // Written as an empty string so that the key or array position is kept; it is read back as
        // a string, not as NONE.
        case Value::Type::NONE:
            out += "<string></string>";
            break;
        case Value::Type::VECTOR:
            out += "<array>";
            for (const Value& element : value.asValueVector()) writeValue(out, element);
            out += "</array>";
            break;
        case Value::Type::MAP:
            writeMap(out, value.asValueMap());
            break;
        case Value::Type::INT_KEY_MAP:
            // The dialect has string keys only and no installation writes such a map: it leaves no
            // text, so an entry holding one keeps only its key, which the reader drops.
            break;
    }
}

// ---- reading ----

bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Created on the first call and kept for the life of the process.
locale_t cLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// Decimal floating-point number at the start of the text, whatever the process locale; 0 when none.
double parseReal(const char* text) {
    while (isCSpace(*text)) ++text;
    // from_chars takes no leading plus, so one is skipped here. In "+-5" it stays, which makes the
    // parse fail and give 0 instead of -5.
    const char* number = (*text == '+' && text[1] != '-') ? text + 1 : text;
    double value = 0;
    auto result = std::from_chars(number, number + std::strlen(number), value, std::chars_format::general);
    // from_chars leaves `value` untouched when the number is out of range. strtod_l supplies the
    // limit instead: infinity for "1e400", 0 for "1e-400".
    if (result.ec == std::errc::result_out_of_range) return strtod_l(text, nullptr, cLocale());
    return result.ec == std::errc() ? value : 0.0;
}

// The text directly inside an element.
std::string elementText(const pugi::xml_node& element) {
    pugi::xml_node child = element.first_child();
    // The usual case of a single text child needs no joining. Otherwise, such as when a CDATA
    // section splits the text, the pieces are joined in order and nested elements are passed over.
    if (child && !child.next_sibling() && (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)) {
        return child.value();
    }
    std::string text;
    for (; child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Walks the parsed elements in document order with a stack of open containers.
class Reader {
public:
    // Moves the map out, so it can be taken once, and only after finished() is true.
    ValueMap result() { return std::move(_result); }
    bool tooDeep() const { return _tooDeep; }
    bool finished() const { return _done; }

    // For a dict with key "a" and integer 5: entering the dict opens a map, leaving the key sets
    // _key to "a", leaving the integer stores 5 under it, and climbing back to the dict closes the
    // map and sets _done. An element without children is entered and left in the same round, so an
    // empty dict still gives an empty map.
    void read(const pugi::xml_document& document) {
        pugi::xml_node node = document.first_child();
        while (node && !_done && !_tooDeep) {
            if (enter(node) && node.first_child()) {
                node = node.first_child();
                continue;
            }
            node = leaveUpToNextSibling(node, document);
        }
    }

private:
    enum class Kind { MAP, VECTOR };
    struct Open {
        Kind kind;
        Value container;
        std::string keyInParent;
    };

    // Leaves `node` and every ancestor that has no further sibling; null at the end.
    pugi::xml_node leaveUpToNextSibling(pugi::xml_node node, const pugi::xml_document& document) {
        while (node && node != document) {
            leave(node);
            // The walk ends as soon as the outermost map is closed, so whatever follows it in the
            // text is ignored.
            if (_done || _tooDeep) return {};
            if (node.next_sibling()) return node.next_sibling();
            node = node.parent();
        }
        return {};
    }

    // Returns whether the element's children are to be walked.
    bool enter(const pugi::xml_node& node) {
        if (node.type() != pugi::node_element) return false;
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return open(Kind::MAP);
        // An array outside any map is walked but not opened, since the result must be a map; a
        // dict inside it can then become the result. The test in leave() mirrors this, which keeps
        // opens and closes paired.
        if (std::strcmp(name, "array") == 0) return _open.empty() ? true : open(Kind::VECTOR);
        // Unknown elements are walked through, so a wrapper around the dict does no harm. Value
        // elements are not, because leave() reads their text in one go.
        return !isValueElement(name);
    }

    void leave(const pugi::xml_node& node) {
        if (node.type() != pugi::node_element) return;
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
            if (!_open.empty()) close();
        } else if (std::strcmp(name, "key") == 0) {
            // Kept until the next key replaces it, so a key with no value after it leaves no
            // entry.
            _key = elementText(node);
        } else if (std::strcmp(name, "integer") == 0) {
            store(Value(Utilities::stoi(elementText(node))));
        } else if (std::strcmp(name, "real") == 0) {
            store(Value(parseReal(elementText(node).c_str())));
        } else if (std::strcmp(name, "string") == 0) {
            store(Value(elementText(node)));
        } else if (std::strcmp(name, "true") == 0) {
            store(Value(true));
        } else if (std::strcmp(name, "false") == 0) {
            store(Value(false));
        }
    }

    // These names must match the value branches in leave(); a name missing here would have its
    // children walked as well.
    static bool isValueElement(const char* name) {
        for (const char* known : {"key", "integer", "real", "string", "true", "false"}) {
            if (std::strcmp(name, known) == 0) return true;
        }
        return false;
    }

    bool open(Kind kind) {
        if (static_cast<int>(_open.size()) >= ValueMapText::MAX_DEPTH) {
            // With 256 containers open the next one is refused. It gets no entry on the stack, yet
            // leave() still runs for it and closes its parent, so the partial result must be
            // discarded.
            _tooDeep = true;
            return false;
        }
        Value container = kind == Kind::MAP ? Value(ValueMap()) : Value(ValueVector());
        // The key is saved with the container because the keys inside it overwrite _key before it
        // is stored.
        _open.push_back(Open{kind, std::move(container), _key});
        return true;
    }

    void close() {
        // Moved out before the pop destroys the stack entry; the parent is then the new last
        // entry.
        Open closed = std::move(_open.back());
        _open.pop_back();
        if (_open.empty()) {
            // The outermost container is a map in every case, because enter() opens no array on an
            // empty stack.
            _result = std::move(closed.container.asValueMap());
            _done = true;
            return;
        }
        storeIn(_open.back(), closed.keyInParent, std::move(closed.container));
    }

    void store(Value value) {
        // A value outside any open container is dropped.
        if (!_open.empty()) storeIn(_open.back(), _key, std::move(value));
    }

    static void storeIn(Open& into, const std::string& key, Value value) {
        if (into.kind == Kind::MAP) {
            // When a key is repeated in one map, the last value wins. For arrays the key is not
            // used.
            into.container.asValueMap()[key] = std::move(value);
        } else {
            into.container.asValueVector().push_back(std::move(value));
        }
    }

    // Open containers from the outermost to the innermost; new values go into the last.
    std::vector<Open> _open;
    std::string _key;
    ValueMap _result;
    bool _done = false;
    bool _tooDeep = false;
};

}  // namespace

std::string ValueMapText::write(const Value& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

ValueMap ValueMapText::read(const std::string& text, const std::string& source) {
    // Returns before tryRead, which would report the empty text as a problem and so cause a log
    // line.
    if (text.empty()) return ValueMap();
    std::string problem;
    std::optional<ValueMap> map = tryRead(text, &problem);
    if (map) return std::move(*map);
    engine::Log::line(
        "ValueMapText: " + (source.empty() ? std::string("a value-map text") : "the value map under " + source) +
        " cannot be read (" + problem + "); read as empty");
    return ValueMap();
}

std::optional<ValueMap> ValueMapText::tryRead(const std::string& text, std::string* problem) {
    std::string ignored;
    // Always refers to a string, so the failure branches can write the reason without testing
    // `problem`.
    std::string& why = problem ? *problem : ignored;
    if (text.empty()) {
        why = "empty";
        return std::nullopt;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (parsed.status != pugi::status_ok) {
        why = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    Reader reader;
    reader.read(document);
    // Tested before finished(), since a refused container leaves the stack out of step with the
    // elements.
    if (reader.tooDeep()) {
        why = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
        return std::nullopt;
    }
    // Reached by well-formed text without a dict, such as an array of integers.
    if (!reader.finished()) {
        why = "no map";
        return std::nullopt;
    }
    return reader.result();
}

}  // namespace morvane
