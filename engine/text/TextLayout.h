#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/BitmapFont.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLayoutOptions {
    float maxLineWidth = 0;  // lines wrap at this width; 0: only at line breaks
    Size dimensions;         // a fixed box (0 on an axis: the text's own extent); its width also wraps
    TextHAlignment horizontal = TextHAlignment::LEFT;
    TextVAlignment vertical = TextVAlignment::TOP;
    float lineHeight = 0;  // 0: the font's
    float additionalKerning = 0;
    bool shrinkToFit = false;  // scale the letters down until the text fits the dimensions
};

// One drawn letter: spaces and line breaks have none.
struct LaidOutLetter {
    size_t index = 0;  // in the text's UTF-16 units
    char32_t codePoint = 0;
    const BitmapGlyph* glyph = nullptr;
    Vec2 position;  // centre of the letter's box, from the bottom-left of the content
    int line = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutLetter> letters;
    std::vector<float> lineWidths;
    float longestLineWidth = 0;
    Size contentSize;
    float letterScale = 1;  // below 1 when shrunk to fit
    size_t utf16Length = 0;
    std::vector<char32_t> missing;  // code points the font lacks (left out)

    int lineCount() const { return static_cast<int>(lineWidths.size()); }
    // The letter at a UTF-16 index, or null for a space, a line break or an index past the end.
    const LaidOutLetter* letterAt(size_t index) const;
};

// Places the letters of a text in a bitmap font. Words wrap at spaces; a word longer than the wrap
// width breaks between letters. A line's width is the sum of its letters' advances, kerning and extra
// spacing between letters, trailing spaces left out; lines are `lineHeight` apart.
class TextLayout {
public:
    static TextLayoutResult compute(const BitmapFont& font, const std::string& utf8, const TextLayoutOptions& options);
};

}  // namespace engine
