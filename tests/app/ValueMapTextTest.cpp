/*
 * Pins the exact text that value maps are written as and the rules by which text is read back. One
 * table of golden texts serves two tests, once under the usual locale and once under one with a
 * decimal comma. Further tests cover the round trip, loose number parsing, malformed input with
 * its log lines, and full property lists. Reading goes through Utilities, which turns unreadable
 * text into an empty map, or through ValueMapText::tryRead, which keeps the two apart.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <locale>
#include <string>

#include "app/Utilities.h"
#include "app/ValueMapText.h"
#include "engine/io/PropertyList.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

// A map inside a vector inside a map, with a double beside it. The golden text lists the keys in
// the order they are set here, which is not alphabetical, so reordering these lines may break the
// comparison.
ValueMap shopShelf() {
    ValueMap card;
    card["slot"] = 2;
    card["ident"] = "ARMOUR_HELMET_C1_02";
    card["remain"] = 1;
    card["price"] = 300;
    card["currency"] = 0;
    ValueMap shelf;
    shelf["cards"] = ValueVector{Value(card)};
    shelf["reroll_timestamp"] = 12.5;
    return shelf;
}

// One value with the text it must be written as; what names the case in a failure message.
struct Golden {
    const char* what;
    Value value;
    std::string text;
};

// Floats are written with 7 decimals and doubles with 16, without an exponent, so 1e-17 becomes
// zero and 1e20 is spelled out. A missing value is written like an empty string. The shop shelf
// must stay first, as a test refers to it by index.
std::vector<Golden> goldenTexts() {
    // Text escapes only & and <, while > and quotes stay as they are. A carriage return is written
    // as &#13; in a key but left raw in a string. A map with integer keys writes nothing, so its
    // key is followed directly by the next key. The lowest int is spelled -2147483647 - 1 because
    // 2147483648 does not fit an int literal.
    return {
        {"shop shelf", Value(shopShelf()),
         "<dict><key>cards</key><array><dict><key>slot</key><integer>2</integer><key>ident</key><string>"
         "ARMOUR_HELMET_C1_02</string><key>remain</key><integer>1</integer><key>price</key><integer>300</integer>"
         "<key>currency</key><integer>0</integer></dict></array><key>reroll_timestamp</key><real>"
         "12.5000000000000000</real></dict>"},
        {"empty map", Value(ValueMap()), "<dict></dict>"},
        {"float", Value(1.5f), "<real>1.5000000</real>"},
        {"float widened", Value(0.1f), "<real>0.1000000</real>"},
        {"negative float", Value(-2.25f), "<real>-2.2500000</real>"},
        {"double", Value(0.25), "<real>0.2500000000000000</real>"},
        {"timestamp", Value(1700000000123.25), "<real>1700000000123.2500000000000000</real>"},
        {"tiny double", Value(1e-17), "<real>0.0000000000000000</real>"},
        {"huge double", Value(1e20), "<real>100000000000000000000.0000000000000000</real>"},
        {"negative double", Value(-3.75), "<real>-3.7500000000000000</real>"},
        {"integers", Value(ValueVector{Value(0), Value(-2147483647 - 1), Value(2147483647)}),
         "<array><integer>0</integer><integer>-2147483648</integer><integer>2147483647</integer></array>"},
        {"unsigned", Value(4294967295u), "<integer>4294967295</integer>"},
        {"booleans", Value(ValueVector{Value(true), Value(false)}), "<array><true/><false/></array>"},
        {"empty string", Value(""), "<string></string>"},
        {"no value", Value(), "<string></string>"},
        {"empty vector", Value(ValueVector()), "<array></array>"},
        {"escaping", Value(ValueMap{{"a&b<c>", Value("x<y&z>\"'")}}),
         "<dict><key>a&amp;b&lt;c></key><string>x&lt;y&amp;z>\"'</string></dict>"},
        {"carriage return", Value("one\r\ntwo\rthree"), "<string>one\r\ntwo\rthree</string>"},
        {"carriage return in a key", Value(ValueMap{{"a\rb", Value("c\rd")}}),
         "<dict><key>a&#13;b</key><string>c\rd</string></dict>"},
        {"multi-byte", Value("Olá 忍者"), "<string>Olá 忍者</string>"},
        {"integer-key map dropped", Value(ValueMap{{"a", Value(ValueMapIntKey{{1, Value(2)}})}, {"b", Value(1)}}),
         "<dict><key>a</key><key>b</key><integer>1</integer></dict>"},
    };
}

TEST(ValueMapText, WritesTheGoldenTexts) {
    for (const Golden& golden : goldenTexts()) {
        EXPECT_EQ(Utilities::serializeValue(golden.value), golden.text) << golden.what;
    }
    // The map overload must give the same text as the same map wrapped in a Value.
    EXPECT_EQ(Utilities::serializeValueMap(shopShelf()), goldenTexts()[0].text);
}

TEST(ValueMapText, WritesTheSameUnderACommaDecimalLocale) {
    // The machine must have the locale: a missing one is a failure, never a skip.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    // The earlier locale name was copied into a string because a later setlocale call may
    // overwrite the buffer it returns.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "install locales-all";
    // The C++ global locale is switched too, because streams made afterwards take their decimal
    // point from it and not from setlocale.
    std::locale previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    for (const Golden& golden : goldenTexts()) {
        EXPECT_EQ(Utilities::serializeValue(golden.value), golden.text) << golden.what;
    }
    // A reader that followed this locale would stop at the point and give 1.
    EXPECT_EQ(Utilities::deserializeValueMap("<dict><key>r</key><real>1.5</real></dict>")["r"], Value(1.5));
    // The C++ locale goes back first because setting a named global locale also sets the C locale;
    // the setlocale call after it has the last word.
    std::locale::global(previousGlobal);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(ValueMapText, ReadsBackWhatItWrites) {
    ValueMap expected = shopShelf();
    EXPECT_EQ(Utilities::deserializeValueMap(Utilities::serializeValueMap(shopShelf())), expected);
    // These values do not all come back unchanged; the map called want below lists what they turn
    // into. The control character literal is split in two because \x01 followed directly by b
    // would be read as one longer hex escape.
    ValueMap all{{"f", Value(1.5f)},
                 {"u", Value(7u)},
                 {"t", Value(true)},
                 {"e", Value("")},
                 {"v", Value(ValueVector())},
                 {"n", Value()},
                 {"esc", Value("a&b<c")},
                 {"cr", Value("x\r\ny\rz")},
                 {"key\r", Value(1)},
                 {"key\n", Value(2)},
                 {"ctl", Value("a\x01"
                               "b")},
                 {"pad", Value("  a b  ")},
                 {"blank", Value("   ")}};
    ValueMap read = Utilities::deserializeValueMap(Utilities::serializeValueMap(all));
    // A float returns as a double, an unsigned as an int, and no value as an empty string. In
    // strings, \r\n and a lone \r both become \n, and a string of blanks comes back empty although
    // padding around text is kept. The two keys ending in \r and \n stay distinct because the
    // writer escapes the carriage return in keys; left raw, both would read as the same key.
    ValueMap want{{"f", Value(1.5)},
                  {"u", Value(7)},
                  {"t", Value(true)},
                  {"e", Value("")},
                  {"v", Value(ValueVector())},
                  {"n", Value("")},
                  {"esc", Value("a&b<c")},
                  {"cr", Value("x\ny\nz")},
                  {"key\r", Value(1)},
                  {"key\n", Value(2)},
                  {"ctl", Value("a\x01"
                                "b")},
                  {"pad", Value("  a b  ")},
                  {"blank", Value("")}};
    EXPECT_EQ(read, want);
    // Text has one tag for real numbers and one for integers, so the types are checked on their
    // own.
    EXPECT_EQ(read["f"].getType(), Value::Type::DOUBLE);
    EXPECT_EQ(read["u"].getType(), Value::Type::INTEGER);
    EXPECT_EQ(read["t"].getType(), Value::Type::BOOLEAN);
}

TEST(ValueMapText, ReadsNumbersAsTheConversionRulesSay) {
    struct Case {
        const char* text;
        Value expected;
    };
    // Numbers are read from the front: leading blanks and a sign are accepted, trailing letters
    // are ignored, and no digits give 0. Integers stop at the int limits, so 4294967295, which the
    // writer can produce from an unsigned, returns as INT_MAX. In the last case &#65; is the
    // decimal code for A and &#x42; the hexadecimal one for B.
    const Case cases[] = {
        {"<integer> -12xyz</integer>", Value(-12)},
        {"<integer>abc</integer>", Value(0)},
        {"<integer>+7</integer>", Value(7)},
        {"<integer></integer>", Value(0)},
        {"<integer>4294967295</integer>", Value(INT_MAX)},
        {"<integer>-99999999999</integer>", Value(INT_MIN)},
        {"<real> 2.5e3</real>", Value(2500.0)},
        {"<real>abc</real>", Value(0.0)},
        {"<real>-0.125x</real>", Value(-0.125)},
        {"<real>+4</real>", Value(4.0)},
        {"<string>&gt;&quot;&apos;&#65;&#x42;</string>", Value(">\"'AB")},
    };
    for (const Case& c : cases) {
        ValueMap read = Utilities::deserializeValueMap(std::string("<dict><key>k</key>") + c.text + "</dict>");
        EXPECT_EQ(read["k"], c.expected) << c.text;
    }
}

TEST(ValueMapText, MalformedTextsReadAsEmptyMapsWithOneLogLineEach) {
    testsupport::LogCapture log;
    EXPECT_TRUE(Utilities::deserializeValueMap("").empty());
    EXPECT_TRUE(log.lines().empty()) << "a key never written is no fault";
    // In order: a dict left open, a closing tag that does not match, a bare < inside a string, a
    // last tag cut short, text without markup, and a root that is not a dict. A partly readable
    // map is dropped whole: the first text yields nothing, though its entry for a is complete.
    const char* texts[] = {
        "<dict><key>a</key><integer>1</integer>",
        "<dict><key>a</key><integer>1</string></dict>",
        "<dict><key>a</key><string>x < y</string></dict>",
        "<dict><key>a</key><integer>1</integer></dict",
        "not a value map",
        "<array><integer>1</integer></array>",
    };
    for (const char* text : texts) {
        // Cleared for each text, so the counts below belong to that text alone.
        log.clear();
        EXPECT_TRUE(Utilities::deserializeValueMap(text, "SOME_KEY").empty()) << text;
        EXPECT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.count("ValueMapText: the value map under SOME_KEY cannot be read ("), 1u) << text;
    }

    std::string deep = "<dict><key>a</key>";
    // The outer dict adds one level to these MAX_DEPTH arrays, which puts the text just past the
    // limit.
    for (int i = 0; i < ValueMapText::MAX_DEPTH; ++i) deep += "<array>";
    for (int i = 0; i < ValueMapText::MAX_DEPTH; ++i) deep += "</array>";
    deep += "</dict>";
    log.clear();
    EXPECT_TRUE(Utilities::deserializeValueMap(deep).empty());
    // This call passes no key name, so the message speaks of a value-map text instead of naming a
    // key.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ValueMapText: a value-map text cannot be read (nested deeper "
                                                     "than 256 levels); read as empty"}));
}

TEST(ValueMapText, TryReadTellsAnEmptyMapFromUnreadableText) {
    // The result is an optional: an empty dict gives a map with nothing in it, unreadable text
    // gives no map.
    EXPECT_EQ(ValueMapText::tryRead("<dict/>"), ValueMap());
    EXPECT_EQ(ValueMapText::tryRead("<dict><key>a</key><true/></dict>"), (ValueMap{{"a", Value(true)}}));
    // Empty text counts as unreadable here, whereas deserializeValueMap takes it quietly as an
    // empty map.
    for (const char* text :
         {"", "not a value map", "<dict><key>a</key>", "<string>x</string>", "<array><integer>1</integer></array>"}) {
        EXPECT_FALSE(ValueMapText::tryRead(text)) << text;
    }
}

TEST(ValueMapText, AStandardPropertyListReadsTheSameAsTheBareText) {
    const std::string bare =
        "<dict><key>a</key><integer>1</integer><key>list</key><array><string>x</string>"
        "<dict><key>b</key><true/></dict></array></dict>";
    // The same content with an XML declaration, a document type, a plist element around it, and
    // line breaks and tabs between the tags, none of which may reach the values.
    const std::string wrapped =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>a</key>\n\t<integer>1</integer>\n\t<key>list</key>\n\t<array>\n"
        "\t\t<string>x</string>\n\t\t<dict>\n\t\t\t<key>b</key>\n\t\t\t<true/>\n\t\t</dict>\n\t</array>\n</dict>\n"
        "</plist>\n";
    ValueMap fromBare = Utilities::deserializeValueMap(bare);
    // Guards the comparisons below: if both texts failed to read, two empty maps would still be
    // equal.
    ASSERT_EQ(fromBare.size(), 2u);
    EXPECT_EQ(Utilities::deserializeValueMap(wrapped), fromBare);
    EXPECT_EQ(Utilities::deserializeValueMap(engine::PropertyList::toText(fromBare)), fromBare);
}

TEST(ValueMapText, KeysStayCurrentUntilTheNextKey) {
    // The key is not cleared by storing a value, and a later value under the same key replaces it.
    ValueMap read = Utilities::deserializeValueMap(
        "<dict><key>a</key><dict><key>x</key><integer>1</integer></dict><integer>2</integer>"
        "<key>d</key><integer>3</integer><key>d</key><integer>4</integer></dict>");
    // Reading the inner dict makes x the current key, and closing that dict does not bring a back.
    // The integer 2 that follows is therefore stored in the outer map under x, while a keeps the
    // inner map with x = 1.
    ValueMap expected{{"a", Value(ValueMap{{"x", Value(1)}})}, {"x", Value(2)}, {"d", Value(4)}};
    EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace morvane
