/*
 * Turns UTF-8 text into positioned letters in font units. Compute splits the text into paragraphs
 * of items, Wrapper breaks these into lines, and layOut aligns the lines and places each visible
 * letter. For shrinking, the last two steps are repeated at smaller scales until the text fits.
 * Results hold glyph pointers obtained from the font, so the font must outlive them.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/base/UnicodeText.h"

namespace engine {
namespace {

// Shrinking tries letter scales of 99 %, 98 %, ... down to 5 %.
constexpr int kSmallestShrinkPercent = 5;

// A code point the font can show, with its UTF-16 index in the source text; the glyph is never
// null, because compute drops code points without one.
struct Item {
    char32_t codePoint;
    size_t index;
    const BitmapGlyph* glyph;
};
using Line = std::vector<Item>;

// The no-break space 0xA0 counts too, so lines may also wrap there.
bool isSpace(char32_t c) { return c == ' ' || c == 0xA0 || c == '\t'; }

// Width of a line without its trailing spaces.
float measure(const BitmapFont& font, const Line& line, float extra) {
    // With advances of 10, 10 and a trailing space of 5, no kerning and an extra of 1, the width
    // is 10 + 10 + 1 = 21. A line of nothing but spaces measures 0.
    size_t end = line.size();
    while (end > 0 && isSpace(line[end - 1].codePoint)) --end;
    float width = 0;
    for (size_t i = 0; i < end; ++i) {
        width += static_cast<float>(line[i].glyph->xAdvance);
        if (i > 0) width += static_cast<float>(font.kerning(line[i - 1].codePoint, line[i].codePoint)) + extra;
    }
    return width;
}

// Greedy line breaking in unscaled font units; finished lines collect in `lines` across
// paragraphs.
class Wrapper {
public:
    Wrapper(const BitmapFont& font, float wrapWidth, float extra) : _font(font), _wrap(wrapWidth), _extra(extra) {}

    void addParagraph(const Line& paragraph) {
        Line line;
        size_t i = 0;
        while (i < paragraph.size()) {
            Line word, spaces;
            while (i < paragraph.size() && !isSpace(paragraph[i].codePoint)) word.push_back(paragraph[i++]);
            while (i < paragraph.size() && isSpace(paragraph[i].codePoint)) spaces.push_back(paragraph[i++]);
            placeWord(line, word);
            // Spaces join the line without a width test, since measure ignores them at the end.
            // They count once another word follows.
            line.insert(line.end(), spaces.begin(), spaces.end());
        }
        // Runs for an empty paragraph as well, which keeps blank lines: "a\n\nb" makes three
        // lines.
        lines.push_back(line);
    }

    std::vector<Line> lines;

private:
    // A wrap width of 0 or less means no limit.
    bool fits(const Line& line) const { return _wrap <= 0 || measure(_font, line, _extra) <= _wrap; }

    void placeWord(Line& line, const Line& word) {
        if (word.empty()) return;
        // Tested on a copy so that the line stays as it was if the word does not fit. With a wrap
        // width of 50, letters of 10 and a space of 5, "abc de" needs 55, so "de" starts a new
        // line.
        Line joined = line;
        joined.insert(joined.end(), word.begin(), word.end());
        if (fits(joined)) {
            line = joined;
            return;
        }
        // The word goes to a new line; a line of nothing but spaces is dropped.
        if (measure(_font, line, _extra) > 0) lines.push_back(line);
        line.clear();
        for (const Item& letter : word) {  // breaks between letters when the word alone is too wide
            line.push_back(letter);
            // At a wrap width of 25 and letters of 10, "abcd" becomes "ab" and "cd". The size test
            // leaves a single letter wider than the limit on a line of its own; without it, empty
            // lines would be pushed.
            if (!fits(line) && line.size() > 1) {
                line.pop_back();
                lines.push_back(line);
                line = {letter};
            }
        }
    }

    const BitmapFont& _font;
    float _wrap;
    float _extra;
};

float alignFactor(TextHAlignment alignment) {
    return alignment == TextHAlignment::CENTER ? 0.5f : alignment == TextHAlignment::RIGHT ? 1.0f : 0.0f;
}

// Distance from the top of the box to the first line. A box of 100 around a text of 60 gives 20
// centred and 40 at the bottom. Text taller than the box starts at the top and runs out below.
float verticalGap(TextVAlignment alignment, float box, float text) {
    if (box <= text) return 0;
    return alignment == TextVAlignment::CENTER   ? (box - text) / 2
           : alignment == TextVAlignment::BOTTOM ? box - text
                                                 : 0;
}

// Lays the paragraphs out at letter scale `scale`: the wrap width and the box are measured in unscaled
// font units, and every coordinate is scaled at the end.
TextLayoutResult layOut(const BitmapFont& font, const std::vector<Line>& paragraphs, const TextLayoutOptions& options,
                        float scale) {
    float wrap = options.dimensions.width > 0 ? options.dimensions.width : options.maxLineWidth;
    // Dividing the limit replaces scaling every advance: a width of 100 at scale 0.5 holds 200
    // unscaled units. Zero stays zero and so still means no limit.
    Wrapper wrapper(font, wrap / scale, options.additionalKerning);
    for (const Line& paragraph : paragraphs) wrapper.addParagraph(paragraph);

    TextLayoutResult result;
    result.letterScale = scale;
    const float lineHeight =
        (options.lineHeight > 0 ? options.lineHeight : static_cast<float>(font.lineHeight())) * scale;
    for (const Line& line : wrapper.lines)
        result.lineWidths.push_back(measure(font, line, options.additionalKerning) * scale);
    if (!result.lineWidths.empty())
        result.longestLineWidth = *std::max_element(result.lineWidths.begin(), result.lineWidths.end());
    float textHeight = lineHeight * static_cast<float>(wrapper.lines.size());
    result.contentSize = Size(options.dimensions.width > 0 ? options.dimensions.width : result.longestLineWidth,
                              options.dimensions.height > 0 ? options.dimensions.height : textHeight);

    // Heights count upwards from the bottom of the content, so the first line hangs from the top
    // and later rows get smaller values.
    float top = result.contentSize.height - verticalGap(options.vertical, options.dimensions.height, textHeight);
    for (size_t row = 0; row < wrapper.lines.size(); ++row) {
        const Line& line = wrapper.lines[row];
        // A line wider than a fixed box makes this negative: 140 in a box of 100 starts at -20
        // when centred, sticking out equally on both sides.
        float x = (result.contentSize.width - result.lineWidths[row]) * alignFactor(options.horizontal);
        float lineTop = top - lineHeight * static_cast<float>(row);
        // The pen must move just as measure adds up widths, or aligned lines would miss their
        // edges. Spaces advance it without yielding a letter.
        float pen = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const BitmapGlyph& glyph = *line[i].glyph;
            if (i > 0)
                pen += (static_cast<float>(font.kerning(line[i - 1].codePoint, line[i].codePoint)) +
                        options.additionalKerning) *
                       scale;
            if (!isSpace(line[i].codePoint)) {
                // Glyph offsets run right from the pen and down from the line's top. With the pen
                // at 12, a line top of 24, offsets 1 and 5 and a box of 10 by 15, the centre is
                // (18, 11.5).
                Vec2 centre(x + pen + (static_cast<float>(glyph.xOffset) + glyph.rect.size.width / 2) * scale,
                            lineTop - (static_cast<float>(glyph.yOffset) + glyph.rect.size.height / 2) * scale);
                result.letters.push_back(
                    {line[i].index, line[i].codePoint, line[i].glyph, centre, static_cast<int>(row)});
            }
            pen += static_cast<float>(glyph.xAdvance) * scale;
        }
    }
    return result;
}

// An axis without a fixed size sets no limit. The text height is passed in because the content
// size already holds the box's height.
bool fitsBox(const TextLayoutResult& result, const TextLayoutOptions& options, float textHeight) {
    return (options.dimensions.height <= 0 || textHeight <= options.dimensions.height) &&
           (options.dimensions.width <= 0 || result.longestLineWidth <= options.dimensions.width);
}

}  // namespace

// A linear search. The second unit of a surrogate pair finds nothing, since a letter is stored
// under its first unit.
const LaidOutLetter* TextLayoutResult::letterAt(size_t index) const {
    for (const auto& letter : letters)
        if (letter.index == index) return &letter;
    return nullptr;
}

TextLayoutResult TextLayout::compute(const BitmapFont& font, const std::string& utf8,
                                     const TextLayoutOptions& options) {
    std::vector<Line> paragraphs(1);
    std::vector<char32_t> missing;
    size_t index = 0;
    for (char32_t c : UnicodeText::utf8ToUtf32(utf8)) {
        if (c == '\n') {
            paragraphs.emplace_back();
        } else if (const BitmapGlyph* glyph = font.glyph(c)) {
            paragraphs.back().push_back({c, index, glyph});
        } else if (c != '\r') {
            missing.push_back(c);
        }
        // Advances for line breaks and missing letters too, which keeps indices in step with the
        // source text: "a", U+1F600 and "b" get 0, 1 and 3.
        index += UnicodeText::utf16Units(c);
    }
    // The list starts with one paragraph, so without this an empty text would count as one blank
    // line.
    if (utf8.empty()) paragraphs.clear();

    TextLayoutResult result = layOut(font, paragraphs, options, 1.0f);
    const bool box = options.dimensions.width > 0 || options.dimensions.height > 0;
    const float lineHeight = options.lineHeight > 0 ? options.lineHeight : static_cast<float>(font.lineHeight());
    // Each pass tests the previous result before trying the next scale, and wraps afresh because
    // smaller letters let more words share a line. If nothing fits, the 5 % layout is returned.
    for (int percent = 99; options.shrinkToFit && box && percent >= kSmallestShrinkPercent; --percent) {
        if (fitsBox(result, options, lineHeight * result.letterScale * static_cast<float>(result.lineCount()))) break;
        result = layOut(font, paragraphs, options, static_cast<float>(percent) / 100.0f);
    }
    // Filled in last, since every layOut call returns a new result without them.
    result.utf16Length = index;
    result.missing = std::move(missing);
    return result;
}

}  // namespace engine
