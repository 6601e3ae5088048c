/*
 * Lays out short strings with a small fixture font and compares line widths, letter centres,
 * UTF-16 indices and the shrink factor with figures worked out by hand. The layout tests share one
 * fixture, which loads the font before each test and hands it to the layout call, while the
 * options vary from case to case. The last test needs no font and checks the conversions between
 * UTF-8, UTF-16 and UTF-32, including malformed input.
 */
#include <gtest/gtest.h>

#include "engine/base/UnicodeText.h"
#include "engine/io/FileUtils.h"
#include "engine/text/BitmapFontCache.h"
#include "engine/text/TextLayout.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::TextHAlignment;
using engine::TextLayoutOptions;
using engine::TextVAlignment;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("fonts")});
        font = engine::BitmapFontCache::getInstance()->fontForFile("fixture_font.fnt");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so layOut can dereference
        // font without a check of its own.
        ASSERT_TRUE(font);
    }
    engine::TextLayoutResult layOut(const std::string& text, TextLayoutOptions options = {}) {
        return engine::TextLayout::compute(*font, text, options);
    }
    std::shared_ptr<const engine::BitmapFont> font;
};

TEST_F(TextLayoutTest, LineWidthsAndBreaksForTextsAndWidths) {
    struct Case {
        const char* text;
        // 0 sets no limit, so such texts break only at their own line feeds.
        float maxWidth;
        float kerning;
        std::vector<float> lineWidths;
    } cases[] = {
        {"AV", 0, 0, {18}},   // kerning pair A-V is -2
        {"AV", 0, 3, {21}},   // extra spacing between letters
        {"A B", 0, 0, {26}},  // a space advances 6
        {"A ", 0, 0, {10}},   // trailing spaces do not count
        {"i i", 0, 0, {14}},
        {"m\xc3\xa9\xe2\x82\xac", 0, 0, {32}},  // two- and three-byte letters
        {"AB AB AB", 50, 0, {46, 20}},          // wraps at the last space that fits
        {"AB AB AB", 46, 0, {46, 20}},          // exactly full
        {"AB AB AB", 45, 0, {20, 20, 20}},
        {"WWWW", 30, 0, {28, 28}},  // a word wider than the line breaks between letters
        {"A\nBB", 0, 0, {10, 20}},
        {"A\n\nB", 0, 0, {10, 0, 10}},
        {"AB   AB", 30, 0, {20, 20}},  // spaces at a break are dropped from the width
        {"", 0, 0, {}},
    };
    for (const auto& c : cases) {
        TextLayoutOptions options;
        options.maxLineWidth = c.maxWidth;
        options.additionalKerning = c.kerning;
        auto result = layOut(c.text, options);
        EXPECT_EQ(result.lineWidths, c.lineWidths) << c.text << " at " << c.maxWidth;
        // max_element returns end() for an empty range, which must not be dereferenced, so the
        // case without lines takes 0 instead. Its expected content size is then 0 by 0.
        float longest = c.lineWidths.empty() ? 0 : *std::max_element(c.lineWidths.begin(), c.lineWidths.end());
        EXPECT_EQ(result.longestLineWidth, longest) << c.text;
        EXPECT_EQ(result.contentSize, engine::Size(longest, 20.0f * c.lineWidths.size())) << c.text;
    }
}

// Centres are measured from the bottom left with y upwards, so in "A\nB" the first line has its
// centre at 30 and the second at 10. Alignment shares out the slack: "AB" is 20 wide in a box of
// 100, which shifts it by 40 when centred and by 80 when right-aligned. For "m" the top is 20 - 8
// = 12 and the height 8, which puts the centre at 8.
TEST_F(TextLayoutTest, LettersSitOnTheirLinesWithOffsetsAndAlignment) {
    struct Case {
        const char* text;
        TextLayoutOptions options;
        std::vector<engine::Vec2> centres;
    } cases[] = {
        {"AB", {}, {{5, 10}, {15, 10}}},
        {"A\nB", {}, {{5, 30}, {15 - 10, 10}}},
        {"AB", {0, {100, 0}, TextHAlignment::CENTER}, {{45, 10}, {55, 10}}},
        {"AB", {0, {100, 0}, TextHAlignment::RIGHT}, {{85, 10}, {95, 10}}},
        {"A", {0, {0, 100}, TextHAlignment::LEFT, TextVAlignment::BOTTOM}, {{5, 10}}},
        {"A", {0, {0, 100}, TextHAlignment::LEFT, TextVAlignment::CENTER}, {{5, 50}}},
        {"A", {0, {0, 100}, TextHAlignment::LEFT, TextVAlignment::TOP}, {{5, 90}}},
        {"A\nA", {0, {}, TextHAlignment::LEFT, TextVAlignment::TOP, 30}, {{5, 50}, {5, 20}}},  // line height 30
        {"m", {}, {{6, 8}}},  // a short letter hangs lower: yoffset 8, height 8
    };
    for (const auto& c : cases) {
        auto result = layOut(c.text, c.options);
        // Must be fatal, because the loop below indexes letters by the expected count. Line breaks
        // have no entry in letters: "A\nB" gives two.
        ASSERT_EQ(result.letters.size(), c.centres.size()) << c.text;
        for (size_t i = 0; i < c.centres.size(); ++i)
            EXPECT_EQ(result.letters[i].position, c.centres[i]) << c.text << " #" << i;
    }
}

TEST_F(TextLayoutTest, LettersAreIndexedByUtf16UnitsWithNoneForSpacesBreaksAndMissingLetters) {
    // The literal is split before the last A because a hex escape takes in every hex digit that
    // follows, and \x80A would be read as one escape.
    auto result = layOut(
        "A B\n\xf0\x9f\x98\x80"
        "A");  // an emoji the font lacks, two UTF-16 units
    // A, space, B and the line break take units 0 to 3, the emoji 4 and 5, and the last A is 6.
    EXPECT_EQ(result.utf16Length, 7u);
    ASSERT_NE(result.letterAt(0), nullptr);
    EXPECT_EQ(result.letterAt(1), nullptr);  // space
    EXPECT_EQ(result.letterAt(2)->codePoint, U'B');
    EXPECT_EQ(result.letterAt(3), nullptr);  // line break
    EXPECT_EQ(result.letterAt(4), nullptr);  // missing
    ASSERT_NE(result.letterAt(6), nullptr);
    EXPECT_EQ(result.letterAt(6)->line, 1);
    EXPECT_EQ(result.missing, std::vector<char32_t>{0x1F600});
}

TEST_F(TextLayoutTest, ShrinkToFitScalesLettersDownUntilTheTextFitsTheBox) {
    TextLayoutOptions options;
    options.dimensions = {30, 20};
    options.shrinkToFit = true;
    auto result = layOut("WWWW", options);  // 56 wide on one line: needs 30 / 56
    // 30 / 56 is 0.5357, and the expected scale is that value cut to two decimals. 0.53 gives a
    // width of 29.68, while 0.54 would give 30.24 and overflow the box.
    EXPECT_FLOAT_EQ(result.letterScale, 0.53f);
    EXPECT_EQ(result.lineCount(), 1);
    EXPECT_LE(result.longestLineWidth, 30);
    // The content size is the box itself, not the slightly narrower scaled text.
    EXPECT_EQ(result.contentSize, engine::Size(30, 20));

    auto fitting = layOut("AB", options);
    // Text that already fits, here 20 by 20, is not enlarged to fill the box.
    EXPECT_EQ(fitting.letterScale, 1.0f);
    options.shrinkToFit = false;
    EXPECT_EQ(layOut("WWWW", options).lineCount(), 2);  // overflows instead
}

TEST(UnicodeTextTest, ConvertsAndReplacesMalformedSequences) {
    EXPECT_EQ(engine::UnicodeText::utf8ToUtf32("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    // A code point above U+FFFF becomes a surrogate pair.
    EXPECT_EQ(engine::UnicodeText::utf8ToUtf16("\xf0\x9f\x98\x80").size(), 2u);
    EXPECT_EQ(engine::UnicodeText::utf16ToUtf8(engine::UnicodeText::utf8ToUtf16("x\xf0\x9f\x98\x80y")),
              "x\xf0\x9f\x98\x80y");
    struct Case {
        const char* text;
        // An invalid lead byte is replaced on its own and decoding resumes at the next byte, so a
        // rejected sequence yields one U+FFFD for each of its bytes and the z after it survives.
        std::u32string decoded;
    } bad[] = {{"\x80", {0xFFFD}},                          // lone continuation
               {"\xc3", {0xFFFD}},                          // truncated
               {"\xc0\xaf", {0xFFFD, 0xFFFD}},              // overlong
               {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
               {"\xf5\x80\x80\x80z", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, U'z'}}};
    for (const auto& c : bad) EXPECT_EQ(engine::UnicodeText::utf8ToUtf32(c.text), c.decoded) << c.text;
    // A high surrogate without its partner becomes U+FFFD, and the unit after it is kept.
    EXPECT_EQ(engine::UnicodeText::utf16ToUtf8(std::u16string{0xD800, u'a'}),
              "\xef\xbf\xbd"
              "a");
}

}  // namespace
