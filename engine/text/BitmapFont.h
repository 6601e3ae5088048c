#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// One letter of a bitmap font, in page pixels.
struct BitmapGlyph {
    uint32_t id = 0;
    Rect rect;  // where the letter sits on its page
    int xOffset = 0;
    int yOffset = 0;  // from the top of the line down to the top of the letter
    int xAdvance = 0;
    int page = 0;
};

// A font in the BMFont text format: "info", "common", "page", "char" and "kerning" lines of key=value
// pairs (values may be quoted). Unknown lines and keys are ignored.
class BitmapFont {
public:
    // Null with `error` filled when the text is not a usable font.
    static std::shared_ptr<BitmapFont> parse(const std::string& text, std::string& error);

    const std::string& face() const { return _face; }
    int size() const { return _size; }
    int lineHeight() const { return _lineHeight; }
    int base() const { return _base; }
    int pageWidth() const { return _scaleW; }
    int pageHeight() const { return _scaleH; }
    // Page file names by page id, relative to the font file's folder.
    const std::vector<std::string>& pages() const { return _pages; }
    // The loader records the font file's folder so that pages can be found; "" for a page it lacks.
    void setFolder(const std::string& folder) { _folder = folder; }
    std::string pagePath(int page) const;

    // Null when the font has no such letter (and no stand-in letter).
    const BitmapGlyph* glyph(uint32_t codePoint) const;
    // Extra advance between two letters; 0 without a pair.
    int kerning(uint32_t first, uint32_t second) const;
    size_t glyphCount() const { return _glyphs.size(); }

    // For fonts made in code (system-font stand-ins): line metrics, letters, and a letter used for
    // every printable code point the font lacks.
    void setMetrics(const std::string& face, int size, int lineHeight, int base);
    void addGlyph(const BitmapGlyph& glyph) { _glyphs[glyph.id] = glyph; }
    void setStandInGlyph(const BitmapGlyph& glyph) {
        _standIn = glyph;
        _hasStandIn = true;
    }

private:
    using Fields = std::unordered_map<std::string, std::string>;
    bool readLine(const std::string& tag, const Fields& fields, std::string& error);
    bool readInfo(const Fields& fields, std::string& error);
    bool readCommon(const Fields& fields, std::string& error);
    bool readPage(const Fields& fields, std::string& error);
    bool readChar(const Fields& fields, std::string& error);
    bool readKerning(const Fields& fields, std::string& error);

    std::string _folder;
    std::string _face;
    int _size = 0;
    int _lineHeight = 0;
    int _base = 0;
    int _scaleW = 0;
    int _scaleH = 0;
    int _pageCount = 0;
    bool _hasCommon = false;
    std::vector<std::string> _pages;
    std::unordered_map<uint32_t, BitmapGlyph> _glyphs;
    std::unordered_map<uint64_t, int> _kernings;
    BitmapGlyph _standIn;
    bool _hasStandIn = false;
};

}  // namespace engine
