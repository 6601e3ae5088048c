/*
 * Converts between XML property lists and Value trees. Reading goes through parseRoot, which lets
 * pugixml build a document, checks its frame and then has a Reader walk the elements recursively;
 * the first problem ends the walk, is logged once and discards whatever was built. Writing goes
 * through documentText, which builds a pugixml document with the append functions and saves it to
 * a string. Two settings tie the halves to their helpers: the parse options decide where
 * elementText finds its text, and saving without escapes relies on appendText having escaped it.
 */
#include "engine/io/PropertyList.h"

#include <locale.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/base/UnicodeText.h"
#include "engine/io/Base64.h"

namespace engine {
namespace {

// Deeper documents are refused rather than risking the stack.
constexpr int kMaxDepth = 256;

// parse_embed_pcdata stores an element's first text in the element itself, where elementText looks
// for it. parse_ws_pcdata_single keeps white space that is an element's sole content, so a string
// of one blank survives while indentation between elements is dropped. parse_doctype keeps the
// node that declaresEntities inspects.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_doctype |
                                   pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// The result is a view into the caller's characters, so the string behind it must outlive it.
std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The character data of an element: its embedded text followed by any further text and CDATA children.
std::string elementText(pugi::xml_node element) {
    // For a<![CDATA[b]]>c the element's own value is "a" and its children are "b" and "c", giving
    // "abc".
    std::string text = element.value();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

locale_t cLocale() {
    // Created on first use and kept for the life of the process, so strtod_l expects a point as
    // decimal separator whatever locale the process has set.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// A decimal real with an optional sign. Beyond the double range it reads as an infinity, below it
// as zero or the nearest subnormal, as the C library rounds.
std::optional<double> realValue(std::string_view digits) {
    // from_chars accepts a leading minus but no plus.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double number = 0.0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Anything left over after the number refuses the whole text, so "1.5x" is no real. Empty text
    // passes this test and is refused by the error code further down.
    if (result.ptr != digits.data() + digits.size()) return std::nullopt;
    // from_chars leaves `number` unchanged when out of range, so the C library supplies the
    // rounded result: "1e400" gives infinity. The copy provides the terminating zero that strtod_l
    // needs and a view lacks.
    if (result.ec == std::errc::result_out_of_range) return strtod_l(std::string(digits).c_str(), nullptr, cLocale());
    if (result.ec != std::errc()) return std::nullopt;
    return number;
}

// The magnitude of hexadecimal digits too long for 64 bits, to the nearest double.
double hexadecimalMagnitude(std::string_view digits) {
    double magnitude = 0.0;
    for (char c : digits) {
        // Setting bit 0x20 turns an upper-case letter into lower case, so 'F' and 'f' both give
        // 15. "1F" then adds up to 1 x 16 + 15 = 31.
        int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        magnitude = magnitude * 16.0 + digit;
    }
    return magnitude;
}

// A decimal or "0x" hexadecimal integer with an optional sign: an INTEGER in the int range, an
// UNSIGNED above it up to the unsigned range, a DOUBLE beyond (also beyond 64 bits).
std::optional<Value> integerValue(std::string_view digits) {
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    int base = 10;
    // More than two characters are required, so at least one follows the prefix. A bare "0x" stays
    // decimal, where parsing stops at the 'x' and the text is refused.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    unsigned long long magnitude = 0;
    // The sign is already gone and from_chars takes no minus for an unsigned type, so a second
    // sign such as in "--5" is refused.
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (digits.empty() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars has matched the full text as digits here, so realValue always returns a
        // number and can be dereferenced.
        double wide = base == 16 ? hexadecimalMagnitude(digits) : *realValue(digits);
        return Value(negative ? -wide : wide);
    }
    if (result.ec != std::errc()) return std::nullopt;
    constexpr unsigned long long intMax = std::numeric_limits<int>::max();
    // The smallest fitting type wins: 2147483647 is an INTEGER, 2147483648 an UNSIGNED and
    // 4294967296 a DOUBLE.
    if (!negative && magnitude <= intMax) return Value(static_cast<int>(magnitude));
    if (!negative && magnitude <= std::numeric_limits<unsigned int>::max()) {
        return Value(static_cast<unsigned int>(magnitude));
    }
    // The negative range reaches one further: -2147483648 has the magnitude intMax + 1 and is
    // still an INTEGER, while -2147483649 becomes a DOUBLE. Negating as long long keeps that
    // magnitude representable before the cast to int.
    if (negative && magnitude <= intMax + 1) return Value(static_cast<int>(-static_cast<long long>(magnitude)));
    // Magnitudes above 2^53 may be rounded here, as a double cannot hold each of them exactly.
    const double wide = static_cast<double>(magnitude);
    return Value(negative ? -wide : wide);
}

// Walks the elements of one document and remembers what went wrong. Its state is never reset, so
// each document needs a fresh Reader.
class Reader {
public:
    bool read(pugi::xml_node element, Value& out, int depth);
    const std::string& problem() const { return _problem; }
    // Where the first text that is not UTF-8 starts, if any.
    std::optional<ptrdiff_t> firstTextNotUtf8() const { return _notUtf8At; }
    // Keeps the first message only, and returns false so that a caller can report and leave in one
    // statement.
    bool fail(const std::string& problem) {
        if (_problem.empty()) _problem = problem;
        return false;
    }

private:
    using ReadElement = bool (Reader::*)(pugi::xml_node, Value&, int);
    // Pairs an element name with the method that reads it. All these methods share one signature,
    // so those that do not nest leave the depth unnamed.
    struct Kind {
        const char* name;
        ReadElement read;
    };
    static const Kind kKinds[];

    bool readDict(pugi::xml_node element, Value& out, int depth);
    bool readArray(pugi::xml_node element, Value& out, int depth);
    bool readString(pugi::xml_node element, Value& out, int) {
        out = text(element);
        return true;
    }
    // The element's text, kept byte for byte; text that is not UTF-8 is noted.
    std::string text(pugi::xml_node element) {
        std::string text = elementText(element);
        // Only the first such place is recorded, and the check is skipped once there is one.
        // Reading goes on, because this is a notice and not a failure.
        if (!_notUtf8At && !UnicodeText::isValidUtf8(text)) _notUtf8At = element.offset_debug();
        return text;
    }
    bool readInteger(pugi::xml_node element, Value& out, int);
    bool readReal(pugi::xml_node element, Value& out, int);
    // The element's name alone carries the value; any content is ignored.
    bool readTrue(pugi::xml_node, Value& out, int) {
        out = true;
        return true;
    }
    bool readFalse(pugi::xml_node, Value& out, int) {
        out = false;
        return true;
    }
    bool readData(pugi::xml_node element, Value& out, int);

    std::string _problem;
    std::optional<ptrdiff_t> _notUtf8At;
};

// Most frequent first.
const Reader::Kind Reader::kKinds[] = {
    {"string", &Reader::readString}, {"integer", &Reader::readInteger}, {"real", &Reader::readReal},
    {"dict", &Reader::readDict},     {"array", &Reader::readArray},     {"true", &Reader::readTrue},
    {"false", &Reader::readFalse},   {"data", &Reader::readData},       {"date", &Reader::readString},
};

// Dispatches on the element name through kKinds. The root has depth 0, so values down to depth 256
// are read and a value at 257 is refused, whether or not it is a container.
bool Reader::read(pugi::xml_node element, Value& out, int depth) {
    if (depth > kMaxDepth) return fail("containers nested deeper than " + std::to_string(kMaxDepth));
    const char* name = element.name();
    for (const Kind& kind : kKinds) {
        if (std::strcmp(name, kind.name) == 0) return (this->*kind.read)(element, out, depth);
    }
    return fail(std::string("unknown element <") + name + ">");
}

// Fills the map inside `out` directly. Every caller passes a fresh Value, and after a failure the
// map holds what was read so far, which parseRoot throws away.
bool Reader::readDict(pugi::xml_node element, Value& out, int depth) {
    ValueMap& map = out.asValueMap();
    pugi::xml_node child = element.first_child();
    for (; child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") != 0)
            return fail(std::string("<") + child.name() + "> where a <key> belongs");
        std::string key = text(child);
        // Text between a key and its value is skipped, so the value is the next element.
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) return fail("key \"" + key + "\" without a value");
        // The reference stays valid during the nested read, which writes only beneath this slot
        // and adds nothing to this map.
        Value& slot = map[std::move(key)];
        slot = Value();  // a repeated key takes the last value, never a merge of both
        if (!read(value, slot, depth + 1)) return false;
        // Moves on to the value, so that the loop's own step lands on the next key. Without this
        // the value would be examined as a key.
        child = value;
    }
    return true;
}

// Every child element becomes one entry, in document order; other nodes are passed over.
bool Reader::readArray(pugi::xml_node element, Value& out, int depth) {
    ValueVector& vector = out.asValueVector();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // The entry is added first and then filled in place. The nested read never grows this
        // vector, so the reference from back() holds.
        vector.emplace_back();
        if (!read(child, vector.back(), depth + 1)) return false;
    }
    return true;
}

bool Reader::readInteger(pugi::xml_node element, Value& out, int) {
    // Named rather than passed on as a temporary, because the trimmed view points into it and the
    // message quotes it untrimmed.
    std::string text = elementText(element);
    std::optional<Value> number = integerValue(trimmed(text));
    if (!number) return fail("<integer> holding \"" + text + "\"");
    out = std::move(*number);
    return true;
}

bool Reader::readReal(pugi::xml_node element, Value& out, int) {
    std::string text = elementText(element);
    // Surrounding white space is allowed, as in an <integer>, but inner white space leaves
    // characters unread and is refused.
    std::optional<double> number = realValue(trimmed(text));
    if (!number) return fail("<real> holding \"" + text + "\"");
    out = *number;
    return true;
}

bool Reader::readData(pugi::xml_node element, Value& out, int) {
    auto bytes = Base64::decode(elementText(element));
    if (!bytes) return fail("<data> that is not base64");
    out = std::move(*bytes);
    return true;
}

// A document type is a top-level node, so scanning the document's direct children is enough. It
// can be found only because kParseOptions keeps such nodes.
bool declaresEntities(const pugi::xml_document& document) {
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype && std::strstr(node.value(), "<!ENTITY")) return true;
    }
    return false;
}

// The root container of a property-list text, or NONE after one log line.
Value parseRoot(std::string_view text, const std::string& source, const char* rootName) {
    pugi::xml_document document;
    // Naming the encoding stops pugixml from guessing it. The length is passed along, so the view
    // needs no terminating zero.
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    std::string problem;
    Reader reader;
    Value root;
    if (!parsed) {
        problem = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    } else if (declaresEntities(document)) {
        problem = "its document type declares entities";
    } else {
        pugi::xml_node plist = document.document_element();
        // Harmless when there is no such element: pugixml's null nodes yield null children and
        // empty names, which the tests below turn into a problem.
        pugi::xml_node top = plist.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (std::strcmp(plist.name(), "plist") != 0) {
            problem = std::string("root element <") + plist.name() + "> is not <plist>";
        } else if (!top || std::strcmp(top.name(), rootName) != 0) {
            problem = std::string("the top value is not a <") + rootName + ">";
        } else if (!reader.read(top, root, 0)) {
            problem = reader.problem();
        }
    }
    // A message is what marks failure. `root` may be partly filled by then, so an empty Value is
    // returned in its place and no half-read tree gets out.
    if (!problem.empty()) {
        Log::line("PropertyList: cannot read " + source + ": " + problem);
        return Value();
    }
    if (auto offset = reader.firstTextNotUtf8()) {
        Log::line("PropertyList: " + source + " holds text that is not UTF-8 (first at offset " +
                  std::to_string(*offset) + "); its bytes are kept as they are");
    }
    return root;
}

// Text that XML 1.0 can carry as character data and that reads back unchanged: UTF-8 without control
// characters other than tab and line feed (a carriage return would come back as a line feed) and
// without the non-characters U+FFFE and U+FFFF.
bool isXmlText(const std::string& text) {
    // Taken as unsigned so that the bytes of multi-byte characters, 0x80 and up, do not compare as
    // negative and pass for control characters.
    for (unsigned char c : text) {
        if (c < 0x20 && c != '\t' && c != '\n') return false;
    }
    return UnicodeText::isValidUtf8(text) && text.find("\xEF\xBF\xBE") == std::string::npos &&
           text.find("\xEF\xBF\xBF") == std::string::npos;
}

// Needs no escaping, since to_chars produces no markup characters. It ignores the locale and picks
// the shortest form: the float 0.1f is written as "0.1", and an infinity as "inf", which realValue
// reads back.
template <typename Number>
void appendNumber(pugi::xml_node parent, const char* name, Number number) {
    char buffer[64];
    // One byte is held back for the terminator, which to_chars does not write but set_value needs.
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, number);
    *result.ptr = '\0';
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(buffer);
}

// Character data as the writer escapes it: the markup characters as entities and control characters
// as character references. A carriage return is one of them: written as it is, the reader would turn
// it into a line feed, and two keys that differ only there would merge.
std::string escaped(const std::string& text) {
    // "a&b" becomes "a&amp;b", and a carriage return becomes "&#13;". Each input character is
    // handled once, so the ampersands added here are not escaped again.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (byte < 0x20 && c != '\t' && c != '\n') {
            out += "&#" + std::to_string(byte) + ";";
        } else {
            out += c;
        }
    }
    return out;
}

// The one place where text is escaped. Text added to the document by another route would be saved
// raw, because documentText turns pugixml's own escaping off.
void appendText(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node element = parent.append_child(name);
    // An empty text leaves the element without a child, which elementText reads back as an empty
    // string.
    if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(escaped(text).c_str());
}

// Declared ahead because containers and values call each other.
void appendValue(pugi::xml_node parent, const Value& value);

// Writes each key directly before its value, the alternation readDict insists on. Keys go through
// appendText, not appendString, since a <data> element in a key's place would be refused on
// reading.
void appendMap(pugi::xml_node parent, const ValueMap& map) {
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, value] : map) {
        appendText(dict, "key", key);
        appendValue(dict, value);
    }
}

void appendVector(pugi::xml_node parent, const ValueVector& vector) {
    pugi::xml_node array = parent.append_child("array");
    for (const Value& value : vector) appendValue(array, value);
}

// The integer 7 becomes the key "7". Reading gives a map with text keys, not an integer-key map.
void appendIntKeyMap(pugi::xml_node parent, const ValueMapIntKey& map) {
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, value] : map) {
        appendText(dict, "key", std::to_string(key));
        appendValue(dict, value);
    }
}

void appendString(pugi::xml_node parent, const std::string& text) {
    if (isXmlText(text)) {
        appendText(parent, "string", text);
    } else {
        appendText(parent, "data", Base64::encode(text));
    }
}

// Some types change on the way back: a FLOAT returns as a DOUBLE, an UNSIGNED within the int range
// as an INTEGER.
void appendValue(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::INTEGER:
            return appendNumber(parent, "integer", value.asInt());
        case Value::Type::UNSIGNED:
            return appendNumber(parent, "integer", value.asUnsignedInt());
        case Value::Type::FLOAT:
            return appendNumber(parent, "real", value.asFloat());
        case Value::Type::DOUBLE:
            return appendNumber(parent, "real", value.asDouble());
        case Value::Type::BOOLEAN:
            parent.append_child(value.asBool() ? "true" : "false");
            return;
        case Value::Type::STRING:
            return appendString(parent, value.asString());
        case Value::Type::VECTOR:
            return appendVector(parent, value.asValueVector());
        case Value::Type::MAP:
            return appendMap(parent, value.asValueMap());
        case Value::Type::INT_KEY_MAP:
            return appendIntKeyMap(parent, value.asIntKeyMap());
        case Value::Type::NONE:
            // An element is written even for no value, because a key with nothing after it would
            // make the dictionary unreadable.
            return appendText(parent, "string", "");
    }
}

// Collects pugixml's output, which may arrive in several pieces, so each is appended. It refers to
// the caller's string, which must outlive it.
class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : _out(out) {}
    void write(const void* data, size_t size) override { _out.append(static_cast<const char*>(data), size); }

private:
    std::string& _out;
};

// Builds the frame shared by both root kinds and leaves the content to `appendRoot`. Nodes are
// saved in the order they are appended, so declaration and document type must precede the root
// element.
template <typename Root>
std::string documentText(const Root& root, void (*appendRoot)(pugi::xml_node, const Root&)) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    // parseRoot accepts no other root element name.
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    appendRoot(plist, root);
    std::string text;
    StringWriter writer(text);
    // Text is escaped by appendText.
    document.save(writer, "\t", pugi::format_default | pugi::format_no_escapes, pugi::encoding_utf8);
    return text;
}

}  // namespace

ValueMap PropertyList::parseMap(std::string_view text, const std::string& source) {
    Value root = parseRoot(text, source, "dict");
    // The container is moved out of the local tree, which spares a deep copy. A failed read
    // arrives as a null Value and becomes an empty map.
    return root.isNull() ? ValueMap() : std::move(root.asValueMap());
}

ValueVector PropertyList::parseVector(std::string_view text, const std::string& source) {
    Value root = parseRoot(text, source, "array");
    return root.isNull() ? ValueVector() : std::move(root.asValueVector());
}

// The template takes a function pointer, so the root kind is fixed here by naming the matching
// append function.
std::string PropertyList::toText(const ValueMap& root) { return documentText(root, &appendMap); }

std::string PropertyList::toText(const ValueVector& root) { return documentText(root, &appendVector); }

}  // namespace engine
