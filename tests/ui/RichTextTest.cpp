/*
 * Checks how tagged text becomes plain text with styled ranges, and how a GameLabel puts those
 * ranges on its letters. A tag runs from "</" to "/>" and holds items parted by semicolons: t for
 * the text, f and s for fill and outline colour, o for opacity, e for size and c for a hero. The
 * first tests call the decoder and the name lookups directly. The later ones go through GameLabel,
 * which decodes on create and on setString, keeps the ranges and styles the letters of its fill
 * node and, if it has one, its outline node.
 */
#include <gtest/gtest.h>

#include "app/Palette.h"
#include "app/Utilities.h"
#include "engine/render/Sprite.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"
#include "ui/RichTextDecoder.h"

namespace morvane {
namespace {

using engine::Color3B;
using Config = GameLabel::Config;

class RichTextTest : public testsupport::UiTest {};

// The defaults are what a range holds when its tag lacks the item, so a row lists values only up
// to the last one that differs. Rows are filled by position, so the order of the fields matters.
struct ExpectedRange {
    // Counted in UTF-16 units of the shown text, not in bytes. An emoji of four bytes takes two
    // units, so a tag right after it starts at 2, while an accented letter of two bytes counts as
    // one.
    int start;
    int length;
    Color3B fill = Color3B::WHITE;
    // True as soon as the tag has an s item, even if its colour name is unknown, which tells a
    // black outline asked for from none at all.
    bool strokeGiven = false;
    Color3B stroke = Color3B::WHITE;
    int opacity = 255;
    // One plus the e value as a percentage: 20 gives 1.2 and -30 gives 0.7. A value without digits
    // leaves 1.
    float scale = 1.0f;
    // Zero when there is no c item or its name matches no hero.
    int hero = 0;
};

struct DecodeCase {
    const char* what;
    const char* text;
    const char* decoded;
    std::vector<ExpectedRange> ranges;
};

// Tags are replaced one at a time, and the search starts again from the front. A tag's body cannot
// contain '<', so an inner tag matches before the one around it and its range comes first in the
// list. In "AB</t:a</t:b;f:STAT_OK_FILL/>c/>DEFGHIJ" the inner tag opens at index 7. Replacing the
// outer tag takes away the four characters "</t:" before it, so its range ends up starting at 3,
// followed by the outer range of 3 letters from 2.
TEST_F(RichTextTest, TagsDecodeIntoTheShownTextAndRanges) {
    const Color3B ok = Palette::STAT_OK_FILL;
    // Some rules are easy to miss in the rows. The character after an item's letter is skipped
    // whatever it is, so "t=ab" works like "t:ab". The first t item wins. An empty text still
    // yields a range, of length 0. A tag inside an f item first turns into the colour's name,
    // which the outer tag then reads; its own range is left empty at the end of the outer text, as
    // {1, 0} behind "A".
    const DecodeCase cases[] = {
        {"one tag", "</t:Hello;f:STAT_OK_FILL/>", "Hello", {{0, 5, ok}}},
        {"second start counts the first replacement",
         "A</t:BC;f:RETRIES_FILL/>D</t:EF;s:STAT_OK_STROKE/>",
         "ABCDEF",
         {{1, 2, Palette::RETRIES_FILL}, {4, 2, Color3B::WHITE, true, Palette::STAT_OK_STROKE}}},
        {"the game's own count text",
         "%d/</t:%d;f:MINIMISSION_HIGHLIGHT_FILL;s:MINIMISSION_HIGHLIGHT_STROKE/>",
         "%d/%d",
         {{3, 2, Palette::MINIMISSION_HIGHLIGHT_FILL, true, Palette::MINIMISSION_HIGHLIGHT_STROKE}}},
        {"opacity clamped high", "</t:a;o:300/>", "a", {{0, 1, Color3B::WHITE, false, Color3B::WHITE, 255}}},
        {"opacity clamped low", "</t:a;o:-5/>", "a", {{0, 1, Color3B::WHITE, false, Color3B::WHITE, 0}}},
        {"size up", "</t:a;e:20/>", "a", {{0, 1, Color3B::WHITE, false, Color3B::WHITE, 255, 1.2f}}},
        {"size down", "</t:a;e:-30/>", "a", {{0, 1, Color3B::WHITE, false, Color3B::WHITE, 255, 0.7f}}},
        {"size without digits", "</t:a;e:big/>", "a", {{0, 1}}},
        {"unknown colour is black",
         "</t:a;f:NOT_A_COLOUR;s:stat_ok_fill/>",
         "a",
         {{0, 1, Color3B::BLACK, true, Color3B::BLACK}}},
        {"hero by localised name",
         "</t:a;c:Ember/>",
         "a",
         {{0, 1, Color3B::WHITE, false, Color3B::WHITE, 255, 1.0f, 7}}},
        {"unknown hero", "</t:a;c:Nobody/>", "a", {{0, 1}}},
        {"any separator character", "</t=ab;f STAT_OK_FILL/>", "ab", {{0, 2, ok}}},
        {"empty and unknown items", "</;;z:1;t:ab;/>", "ab", {{0, 2}}},
        {"empty text removes the tag", "x</t:/>y", "xy", {{1, 0}}},
        {"first t counts", "</t:A;t:BCD/>", "A", {{0, 1}}},
        {"later search starts from the front", "</t:X</t:/>/>", "X", {{1, 0}, {0, 1}}},
        {"a tag inside a tag's text styles its own letters",
         "AB</t:a</t:b;f:STAT_OK_FILL/>c/>DEFGHIJ",
         "ABabcDEFGHIJ",
         {{3, 1, ok}, {2, 3}}},
        {"two tags inside one text, the outer styled too",
         "</t:</t:x;e:20/>-</t:y;o:9/>;s:STAT_OK_STROKE/>!",
         "x-y!",
         {{0, 1, Color3B::WHITE, false, Color3B::WHITE, 255, 1.2f},
          {2, 1, Color3B::WHITE, false, Color3B::WHITE, 9},
          {0, 3, Color3B::WHITE, true, Palette::STAT_OK_STROKE}}},
        {"a tag inside another item vanishes with it", "</t:A;f:</t:STAT_OK_FILL/>/>", "A", {{1, 0}, {0, 1, ok}}},
        {"nested UTF-16 letter indices",
         "</t:\xF0\x9F\x98\x80</t:x;f:STAT_OK_FILL/>/>",
         "\xF0\x9F\x98\x80"
         "x",
         {{2, 1, ok}, {0, 3}}},
        {"UTF-16 letter indices",
         "\xF0\x9F\x98\x80</t:AB;f:STAT_OK_FILL/>",
         "\xF0\x9F\x98\x80"
         "AB",
         {{2, 2, ok}}},
        {"non-ASCII text value", "</t:\xC3\xA9t\xC3\xA9;f:STAT_OK_FILL/>!", "\xC3\xA9t\xC3\xA9!", {{0, 3, ok}}},
    };
    for (const DecodeCase& c : cases) {
        std::vector<RichTextRange> ranges;
        EXPECT_EQ(RichTextDecoder::decode(c.text, ranges), c.decoded) << c.what;
        // Fatal, because the loop below indexes the expected ranges by the decoded count. A
        // mismatch also ends the test before the remaining rows.
        ASSERT_EQ(ranges.size(), c.ranges.size()) << c.what;
        for (size_t i = 0; i < ranges.size(); ++i) {
            const ExpectedRange& e = c.ranges[i];
            EXPECT_EQ(ranges[i].start, e.start) << c.what << " #" << i;
            EXPECT_EQ(ranges[i].length, e.length) << c.what << " #" << i;
            EXPECT_EQ(ranges[i].fillColor, e.fill) << c.what << " #" << i;
            EXPECT_EQ(ranges[i].strokeGiven, e.strokeGiven) << c.what << " #" << i;
            EXPECT_EQ(ranges[i].strokeColor, e.stroke) << c.what << " #" << i;
            EXPECT_EQ(ranges[i].opacity, e.opacity) << c.what << " #" << i;
            EXPECT_FLOAT_EQ(ranges[i].scale, e.scale) << c.what << " #" << i;
            EXPECT_EQ(ranges[i].hero, e.hero) << c.what << " #" << i;
        }
    }
}

// Text that forms no whole tag with a t item must come through character for character and yield
// no range. The same holds for the label, which then does not count as rich.
TEST_F(RichTextTest, MalformedTagsStayAsPlainText) {
    const char* const texts[] = {
        "</t:Hi;f:STAT_OK_FILL",    // never closed
        "</t:Hi;f:STAT_OK_FILL>",   // closed without the slash
        "<t:Hi/>",                  // opened without the slash
        "</t:a<b/>",                // '<' inside the body
        "</t:a/b/>",                // '/' inside the body
        "</f:STAT_OK_FILL/>plain",  // no text item
        "<//>",                     // empty body
        "</",                       // opener at the end
        "/>",
        "",
    };
    for (const char* text : texts) {
        std::vector<RichTextRange> ranges;
        EXPECT_EQ(RichTextDecoder::decode(text, ranges), text) << text;
        EXPECT_TRUE(ranges.empty()) << text;
        GameLabel* label = GameLabel::create(text, Config(1.0f));
        ASSERT_NE(label, nullptr) << text;
        EXPECT_FALSE(label->isRich()) << text;
        EXPECT_EQ(label->getString(), text);
    }
}

TEST_F(RichTextTest, ATagWithoutTextIsShownAndLaterTagsStillDecode) {
    std::vector<RichTextRange> ranges;
    // A tag without a t item stays in the text and the search goes on behind it. Its seven
    // characters "</f:X/>" are shown, so they count towards the start of the range for "Y", which
    // is 7.
    EXPECT_EQ(RichTextDecoder::decode("</f:X/></t:Y;o:9/></f:Z/>", ranges), "</f:X/>Y</f:Z/>");
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].start, 7);
    EXPECT_EQ(ranges[0].opacity, 9);
}

TEST_F(RichTextTest, EveryPaletteNameDecodesToItsColour) {
    int names = 0;
    for (const Palette::Entry* entry = Palette::begin(); entry != Palette::end(); ++entry, ++names) {
        EXPECT_EQ(GameLabel::decodeColor(entry->name), entry->color) << entry->name;
    }
    // Keeps the loop from passing on an empty or shortened table. The number has to change along
    // with the palette.
    EXPECT_EQ(names, 32);
    // A literal colour, since the loop above compares the table only with itself. Names are
    // matched by case, and black stands for an unknown one.
    EXPECT_EQ(GameLabel::decodeColor("STORY_PLAYER_FILL"), Color3B(68, 167, 255));
    EXPECT_EQ(GameLabel::decodeColor("story_player_fill"), Color3B::BLACK);
    EXPECT_EQ(GameLabel::decodeColor(""), Color3B::BLACK);
}

TEST_F(RichTextTest, HeroNamesDecodeInTableOrder) {
    struct Case {
        const char* name;
        int id;
    };
    // "Gale" names two heroes in the fixture texts: the first key in the table wins.
    const Case cases[] = {{"Aster", 3},    {"Briar", 4}, {"Cedar", 5},   {"Dune", 6},           {"Ember", 7},
                          {"Fern", 8},     {"Gale", 9},  {"Hollow", 10}, {"Iris", 11},          {"Juniper", 12},
                          {"Kestrel", 13}, {"aster", 0}, {"", 0},        {"CHARACTER_C1_01", 0}};
    for (const Case& c : cases) EXPECT_EQ(GameLabel::decodeCharacter(c.name), c.id) << c.name;
}

// ---- styling ----

float normalScale(engine::Label* node) { return node->getLayout().letterScale; }

// The shown text is "abc de" and the range covers indices 2 to 4. The space at 3 counts as an
// index though it has no letter node, so "d" is letter 4 and "e", outside the range, is letter 5.
TEST_F(RichTextTest, RangesColourFadeAndScaleTheirLetters) {
    const Color3B base{200, 200, 200}, baseStroke{20, 20, 20};
    GameLabel* label = GameLabel::create("ab</t:c d;f:STAT_OK_FILL;s:STAT_OK_STROKE;o:128;e:50/>e",
                                         Config(base, baseStroke, false, 0.5f));
    ASSERT_TRUE(label->isRich());
    EXPECT_EQ(label->getString(), "abc de");
    engine::Label* fill = label->getFillLabel();
    engine::Label* stroke = label->getStrokeLabel();
    struct Letter {
        int index;
        Color3B fill, stroke;
        int opacity;
        float scale;
    };
    const Letter letters[] = {
        {0, base, baseStroke, 255, 1.0f},
        {2, Palette::STAT_OK_FILL, Palette::STAT_OK_STROKE, 128, 1.5f},
        {4, Palette::STAT_OK_FILL, Palette::STAT_OK_STROKE, 128, 1.5f},  // after the space, still in the range
        {5, base, baseStroke, 255, 1.0f},
    };
    for (const Letter& l : letters) {
        EXPECT_EQ(fill->getLetter(l.index)->getColor(), l.fill) << l.index;
        EXPECT_EQ(fill->getLetter(l.index)->getOpacity(), l.opacity) << l.index;
        // The node already scales its letters to reach the font size, so a range's scale
        // multiplies that value: 1.5 times letterScale here, not 1.5 itself.
        EXPECT_FLOAT_EQ(fill->getLetter(l.index)->getScale(), l.scale * normalScale(fill)) << l.index;
        EXPECT_EQ(stroke->getLetter(l.index)->getColor(), l.stroke) << l.index;
        EXPECT_EQ(stroke->getLetter(l.index)->getOpacity(), l.opacity) << l.index;
    }
    EXPECT_EQ(fill->getLetter(3), nullptr);  // the space has no letter
}

TEST_F(RichTextTest, OutlineShowsOnlyWhereAsked) {
    // Stroke off in the config: the tagged text still gets an outline node, hidden outside ranges
    // with an s item.
    GameLabel* label = GameLabel::create("a</t:b;f:STAT_OK_FILL/></t:c;s:STAT_OK_STROKE;o:77/>", Config(1.0f));
    ASSERT_NE(label->getStrokeLabel(), nullptr);
    engine::Label* stroke = label->getStrokeLabel();
    // One outline node covers all of "abc", so hiding is done by letter opacity. "a" lies in no
    // range, the range of "b" has no s item, and the range of "c" has one and brings its own
    // opacity of 77.
    EXPECT_EQ(stroke->getLetter(0)->getOpacity(), 0);
    EXPECT_EQ(stroke->getLetter(1)->getOpacity(), 0);
    EXPECT_EQ(stroke->getLetter(2)->getOpacity(), 77);
    EXPECT_EQ(stroke->getLetter(2)->getColor(), Palette::STAT_OK_STROKE);
    EXPECT_EQ(label->getFillLabel()->getLetter(1)->getColor(), Palette::STAT_OK_FILL);
}

TEST_F(RichTextTest, AHeroShiftsBothColoursOfItsRange) {
    GameLabel* label = GameLabel::create("</t:ab;f:STAT_OK_FILL;s:STAT_OK_STROKE;c:Ember/>", Config(1.0f));
    const float hue = Utilities::Color::getHueShift(7), saturation = Utilities::Color::getSaturationShift(7);
    EXPECT_EQ(label->getFillLabel()->getLetter(1)->getColor(),
              Utilities::Color::getShiftedColor(Palette::STAT_OK_FILL, hue, saturation));
    EXPECT_EQ(label->getStrokeLabel()->getLetter(1)->getColor(),
              Utilities::Color::getShiftedColor(Palette::STAT_OK_STROKE, hue, saturation));
    // Makes sure the shift for hero 7 really changes the colour; otherwise the comparisons above
    // would pass with no shift applied.
    EXPECT_NE(label->getFillLabel()->getLetter(1)->getColor(), Palette::STAT_OK_FILL);
}

TEST_F(RichTextTest, TextWithoutTagsLeavesLettersUntouched) {
    GameLabel* label = GameLabel::create("abc", Config(Color3B::RED, 1.0f));
    EXPECT_FALSE(label->isRich());
    // Without tags the colour sits on the node alone and the letters stay white. In a rich label
    // the letters carry the colours themselves.
    EXPECT_EQ(label->getFillLabel()->getLetter(1)->getColor(), Color3B::WHITE);
    EXPECT_EQ(label->getFillLabel()->getColor(), Color3B::RED);
}

TEST_F(RichTextTest, TagsArrivingLaterKeepTheNodeColours) {
    const Color3B gold{255, 200, 0};
    GameLabel* label = GameLabel::create("plain", Config(gold, 1.0f));
    label->setString("</t:ab;f:STAT_OK_FILL/>c");
    EXPECT_TRUE(label->isRich());
    EXPECT_EQ(label->getFillLabel()->getColor(), gold);
    EXPECT_EQ(label->getFillLabel()->getLetter(0)->getColor(), Palette::STAT_OK_FILL);
    // Outside the range the letter is given the configured gold, just as the node keeps it.
    EXPECT_EQ(label->getFillLabel()->getLetter(2)->getColor(), gold);
    EXPECT_EQ(label->getStrokeLabel(), nullptr);  // made without an outline; styling goes on without one
    label->setColor(Color3B::BLUE);
    // Once the label is rich, setColor leaves the node's colour as it was configured.
    EXPECT_EQ(label->getFillLabel()->getColor(), gold);
}

// The inner tag's style shows over the outer tag's on its own letters, at their place in the shown text.
TEST_F(RichTextTest, ANestedTagColoursItsOwnLetter) {
    const Color3B ok = Palette::STAT_OK_FILL;
    const Color3B outer = Palette::RETRIES_FILL;
    const struct {
        const char* text;
        // Expected fills from the first letter on. Letters beyond the end of the list are expected
        // to be white.
        std::vector<Color3B> letters;
    } cases[] = {
        {"AB</t:a</t:b;f:STAT_OK_FILL/>c/>DEFGHIJ", {Color3B::WHITE, Color3B::WHITE, Color3B::WHITE, ok}},
        {"AB</t:a</t:b;f:STAT_OK_FILL/>c;f:RETRIES_FILL/>DEFGHIJ", {Color3B::WHITE, Color3B::WHITE, outer, ok, outer}},
    };
    // In the second text the ranges are {3, 1} for the inner tag and {2, 3} for the outer one, so
    // letter 3 lies in both. The inner range comes first in the list and its colour has to win
    // there, while letters 2 and 4 take the outer fill.
    for (const auto& c : cases) {
        GameLabel* label = GameLabel::create(c.text, Config(1.0f));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "ABabcDEFGHIJ");
        for (int letter = 0; letter < 12; ++letter) {
            const size_t index = static_cast<size_t>(letter);
            const Color3B expected = index < c.letters.size() ? c.letters[index] : Color3B::WHITE;
            EXPECT_EQ(label->getFillLabel()->getLetter(letter)->getColor(), expected) << c.text << " #" << letter;
        }
        // The shown text has 12 letters, so a range reaching further would still count characters
        // of the replaced tags.
        for (const RichTextRange& range : label->getRichTextRanges()) EXPECT_LE(range.start + range.length, 12);
    }
}

TEST_F(RichTextTest, RangesBeyondTheTextAreLeftOut) {
    // The inner tag's range points past the end once the outer tag is replaced.
    GameLabel* label = GameLabel::create("</t:A;f:</t:STAT_OK_FILL/>/>", Config(1.0f));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "A");
    // Both ranges stay in the list: {1, 0} from the inner tag and {0, 1} from the outer. The first
    // starts behind the only letter, so styling has to pass over it and still colour letter 0 from
    // the second.
    ASSERT_EQ(label->getRichTextRanges().size(), 2u);
    EXPECT_EQ(label->getFillLabel()->getLetter(0)->getColor(), Palette::STAT_OK_FILL);
}

}  // namespace
}  // namespace morvane
