/*
 * Feeds bitmap font descriptions to the parser, both from a fixture file through the cache and as
 * text built in the test, and checks the metrics, letters and error messages that come back. The
 * parser reports failure with a null font and an error text, normally naming the line at fault.
 * The cache turns a failure into one log line and a null font.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapFontCache.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::shared_ptr<engine::BitmapFont> parseOrFail(const std::string& text) {
    std::string error;
    auto font = engine::BitmapFont::parse(text, error);
    // EXPECT does not end the calling test, so the caller still has to assert that the font is not
    // null before using it.
    EXPECT_TRUE(font) << error;
    return font;
}

TEST(BitmapFontTest, ReadsCommonPagesLettersAndKerning) {
    engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("fonts")});
    auto font = engine::BitmapFontCache::getInstance()->fontForFile("fixture_font.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face(), "Fixture Sans");
    EXPECT_EQ(font->lineHeight(), 20);
    EXPECT_EQ(font->base(), 16);
    EXPECT_EQ(font->pageWidth(), 128);
    ASSERT_EQ(font->pages().size(), 1u);
    // The page name in the description is relative, and the path returned puts it in the folder of
    // the .fnt file.
    EXPECT_EQ(font->pagePath(0), testsupport::fixturePath("fonts") + "/fixture_font.png");
    EXPECT_EQ(font->pagePath(1), "");
    EXPECT_EQ(font->glyphCount(), 12u);

    const engine::BitmapGlyph* m = font->glyph('m');
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rect, engine::Rect(56, 0, 12, 8));
    // The offset runs down from the top of the line: 8 plus the letter's height of 8 reaches 16,
    // the base.
    EXPECT_EQ(m->yOffset, 8);
    EXPECT_EQ(m->xAdvance, 12);
    ASSERT_NE(font->glyph(8364), nullptr);  // beyond Latin-1
    EXPECT_EQ(font->glyph('z'), nullptr);
    // Kerning belongs to an ordered pair, so the same two letters swapped have none.
    EXPECT_EQ(font->kerning('A', 'V'), -2);
    EXPECT_EQ(font->kerning('V', 'A'), 0);
}

TEST(BitmapFontTest, QuotedValuesMayHoldSpacesAndUnknownLinesAreIgnored) {
    auto font = parseOrFail(
        "info face=\"Two Words\" size=-12\r\n"
        "common lineHeight=30 base=24\r\n"
        "future thing=1\r\n"
        "char id=65 xadvance=9 newkey=3\r\n");
    // The text ends its lines with CRLF. The carriage return must be dropped, or it would stick to
    // the last value of a line, as in "-12\r".
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face(), "Two Words");
    EXPECT_EQ(font->size(), -12);
    EXPECT_EQ(font->glyph('A')->xAdvance, 9);
}

TEST(BitmapFontTest, RefusesBrokenFontsWithTheLine) {
    const char* common = "common lineHeight=20\n";
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"char id=65 xadvance=3\n", "no common line"},
        {common, "no letters"},
        {"common lineHeight=0\n", "line 1: bad lineHeight '0'"},
        {"common base=3\n", "line 1: missing lineHeight"},
        {std::string(common) + "char id=x\n", "line 2: bad id 'x'"},
        {std::string(common) + "char id=1114112\n", "line 2: bad id '1114112'"},
        {std::string(common) + "char id=65 width=-1\n", "line 2: bad width '-1'"},
        {std::string(common) + "char id=65 xadvance=12abc\n", "line 2: bad xadvance '12abc'"},
        {std::string(common) + "page id=0 file=\"a.png\n", "line 2: unclosed quote"},
        {std::string(common) + "page id=99 file=a.png\n", "line 2: bad id '99'"},
        {std::string(common) + "page id=0\n", "line 2: page without a file"},
        {std::string(common) + "kerning first=65 second=66\n", "line 2: missing amount"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine::BitmapFont::parse(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(BitmapFontTest, MissingOrBrokenFontFilesAreLoggedOnceByName) {
    engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("fonts")});
    testsupport::LogCapture log;
    auto* cache = engine::BitmapFontCache::getInstance();
    EXPECT_EQ(cache->fontForFile("no_such_font.fnt"), nullptr);
    EXPECT_EQ(cache->fontForFile("no_such_font.fnt"), nullptr);
    // The second request also returns null but logs nothing more, so a font asked for again and
    // again does not flood the log.
    EXPECT_EQ(log.count("no_such_font.fnt"), 1u);
    EXPECT_EQ(cache->fontForFile("fixture_font.png"), nullptr);  // not a font
    EXPECT_EQ(log.count("fixture_font.png is not a bitmap font"), 1u);
}

}  // namespace
