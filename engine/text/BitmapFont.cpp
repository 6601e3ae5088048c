/*
 * Turns font description text into lookup tables for glyphs, kerning pairs and page files. `parse`
 * goes line by line: `splitLine` breaks a line into a tag and fields, `readLine` picks the reader
 * for the tag, and the reader checks numbers through `readInt` before storing an entry. The first
 * bad line ends the parse with its number in the message, and the partly filled font is dropped.
 * Fonts made in code fill the same tables through the setters and answer the same lookups.
 */
#include "engine/text/BitmapFont.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>

namespace engine {
namespace {

constexpr uint32_t kMaxCodePoint = 0x10FFFF;
// Page ids run from 0 to 63, which bounds how far `readPage` can grow the page list.
constexpr int kMaxPages = 64;
// Values up to 65536 fit an int and convert to float exactly, as `readChar` needs for the
// rectangle.
constexpr int kMaxCoordinate = 1 << 16;

// Splits `tag key=value key="quoted value" ...`.
bool splitLine(const std::string& line, std::string& tag, std::unordered_map<std::string, std::string>& fields) {
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpaces();
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // A blank line yields an empty tag, which `readLine` passes over like an unknown one.
    tag = line.substr(start, i - start);
    while (true) {
        skipSpaces();
        if (i >= line.size()) return true;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        if (i >= line.size() || line[i] != '=') {
            // A bare word is kept with an empty value, so `readInt` reports it as bad, not as
            // missing.
            fields[key] = "";
            continue;
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // Quotes let a value hold spaces: `face="My Font" size=32` gives two fields. There is
            // no escape; the next quote ends the value.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        fields[key] = value;
    }
}

bool toInt(const std::string& text, long minimum, long maximum, long& out) {
    // `strtol` would turn empty text into 0 and leave `end` at the terminator, which the test
    // below would accept.
    if (text.empty()) return false;
    // `strtol` signals overflow through `errno` but does not clear it on success, so a leftover
    // value would look like a failure.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // `end` has to reach the terminator, so "12px" is refused, not read as 12. The range test is
    // what lets `readInt` narrow the result to int without loss.
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

// Reads an integer field into `out`; a missing optional field keeps `out`.
bool readInt(const std::unordered_map<std::string, std::string>& fields, const char* key, bool required, long minimum,
             long maximum, int& out, std::string& error) {
    auto it = fields.find(key);
    if (it == fields.end()) {
        if (required) error = std::string("missing ") + key;
        return !required;
    }
    long value = 0;
    if (!toInt(it->second, minimum, maximum, value)) {
        error = std::string("bad ") + key + " '" + it->second + "'";
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// The first code point fills the high 32 bits, so order matters: 65 then 86 gives 279172874326,
// and 86 then 65 a different key. The cast comes before the shift because a 32-bit value cannot be
// shifted by 32.
uint64_t pairKey(uint32_t first, uint32_t second) { return (static_cast<uint64_t>(first) << 32) | second; }

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, std::string& error) {
    auto font = std::make_shared<BitmapFont>();
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::string tag;
        Fields fields;
        std::string lineError;
        // The comma expression sets the message and yields false, so both kinds of failure meet in
        // `ok`.
        bool ok = splitLine(line, tag, fields) ? font->readLine(tag, fields, lineError)
                                               : (lineError = "unclosed quote", false);
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": " + lineError;
            return nullptr;
        }
    }
    if (!font->_hasCommon) {
        error = "no common line";
        return nullptr;
    }
    if (font->_glyphs.empty()) {
        error = "no letters";
        return nullptr;
    }
    return font;
}

bool BitmapFont::readLine(const std::string& tag, const Fields& fields, std::string& error) {
    using Reader = bool (BitmapFont::*)(const Fields&, std::string&);
    static const std::map<std::string, Reader> readers = {
        {"info", &BitmapFont::readInfo}, {"common", &BitmapFont::readCommon},   {"page", &BitmapFont::readPage},
        {"char", &BitmapFont::readChar}, {"kerning", &BitmapFont::readKerning},
    };
    auto it = readers.find(tag);
    // An unknown tag counts as success, which is how other line types are skipped.
    return it == readers.end() || (this->*(it->second))(fields, error);
}

bool BitmapFont::readInfo(const Fields& fields, std::string& error) {
    auto face = fields.find("face");
    if (face != fields.end()) _face = face->second;
    return readInt(fields, "size", false, -kMaxCoordinate, kMaxCoordinate, _size, error);
}

bool BitmapFont::readCommon(const Fields& fields, std::string& error) {
    _hasCommon = true;
    // The chain stops at the first failure, so `error` names that field. A line height of 0 is
    // refused, while the other fields may be 0 or absent.
    return readInt(fields, "lineHeight", true, 1, kMaxCoordinate, _lineHeight, error) &&
           readInt(fields, "base", false, 0, kMaxCoordinate, _base, error) &&
           readInt(fields, "scaleW", false, 0, kMaxCoordinate, _scaleW, error) &&
           readInt(fields, "scaleH", false, 0, kMaxCoordinate, _scaleH, error) &&
           readInt(fields, "pages", false, 0, kMaxPages, _pageCount, error);
}

bool BitmapFont::readPage(const Fields& fields, std::string& error) {
    int id = 0;
    if (!readInt(fields, "id", true, 0, kMaxPages - 1, id, error)) return false;
    auto file = fields.find("file");
    if (file == fields.end() || file->second.empty()) {
        error = "page without a file";
        return false;
    }
    // Pages may come in any order: id 2 first makes three slots and leaves 0 and 1 blank until
    // their own lines fill them.
    if (static_cast<size_t>(id) >= _pages.size()) _pages.resize(static_cast<size_t>(id) + 1);
    _pages[static_cast<size_t>(id)] = file->second;
    return true;
}

bool BitmapFont::readChar(const Fields& fields, std::string& error) {
    BitmapGlyph glyph;
    int id = 0, x = 0, y = 0, width = 0, height = 0;
    // Only the id is required; other absent fields stay 0. The page number is checked for range,
    // not against the page lines read so far.
    bool ok = readInt(fields, "id", true, 0, kMaxCodePoint, id, error) &&
              readInt(fields, "x", false, 0, kMaxCoordinate, x, error) &&
              readInt(fields, "y", false, 0, kMaxCoordinate, y, error) &&
              readInt(fields, "width", false, 0, kMaxCoordinate, width, error) &&
              readInt(fields, "height", false, 0, kMaxCoordinate, height, error) &&
              readInt(fields, "xoffset", false, -kMaxCoordinate, kMaxCoordinate, glyph.xOffset, error) &&
              readInt(fields, "yoffset", false, -kMaxCoordinate, kMaxCoordinate, glyph.yOffset, error) &&
              readInt(fields, "xadvance", false, -kMaxCoordinate, kMaxCoordinate, glyph.xAdvance, error) &&
              readInt(fields, "page", false, 0, kMaxPages - 1, glyph.page, error);
    if (!ok) return false;
    glyph.id = static_cast<uint32_t>(id);
    glyph.rect =
        Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
    // A repeated id replaces the earlier glyph.
    _glyphs[glyph.id] = glyph;
    return true;
}

bool BitmapFont::readKerning(const Fields& fields, std::string& error) {
    int first = 0, second = 0, amount = 0;
    if (!readInt(fields, "first", true, 0, kMaxCodePoint, first, error) ||
        !readInt(fields, "second", true, 0, kMaxCodePoint, second, error) ||
        !readInt(fields, "amount", true, -kMaxCoordinate, kMaxCoordinate, amount, error))
        return false;
    _kernings[pairKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] = amount;
    return true;
}

std::string BitmapFont::pagePath(int page) const {
    // Covers ids past the end as well as blank slots, and makes `front()` below valid. With folder
    // "fonts", "a.png" becomes "fonts/a.png", while "/a.png" is returned as it is.
    if (page < 0 || static_cast<size_t>(page) >= _pages.size() || _pages[static_cast<size_t>(page)].empty()) return "";
    const std::string& file = _pages[static_cast<size_t>(page)];
    if (_folder.empty() || file.front() == '/') return file;
    return _folder + "/" + file;
}

const BitmapGlyph* BitmapFont::glyph(uint32_t codePoint) const {
    auto it = _glyphs.find(codePoint);
    if (it != _glyphs.end()) return &it->second;
    bool printable = codePoint >= 0x20 && codePoint != 0x7F && !(codePoint >= 0x80 && codePoint < 0xA0);
    return _hasStandIn && printable ? &_standIn : nullptr;
}

// Values are stored as given, without the range checks that parsed lines go through.
void BitmapFont::setMetrics(const std::string& face, int size, int lineHeight, int base) {
    _face = face;
    _size = size;
    _lineHeight = lineHeight;
    _base = base;
    _hasCommon = true;
}

int BitmapFont::kerning(uint32_t first, uint32_t second) const {
    auto it = _kernings.find(pairKey(first, second));
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace engine
