/*
 * Checks how property list text turns into Value trees and back, mostly by calling the parser and
 * writer on strings and, for a few cases, by reading fixture files through FileUtils. Good input
 * must give the right values, kinds and key order, while bad input must give an empty container
 * and one log line naming the source. To see those lines, a LogCapture is created before the parse
 * it observes. The round-trip tests feed the writer's text to the parser and compare the result
 * with the original.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "tests/support/TestEnvironment.h"

using engine::PropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

namespace {

// Wraps a body in the XML declaration and the plist root, so a case spells out only the part it is
// about. An empty body gives a root without a top value.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Returns the keys in the map's own iteration order, which lets tests check order apart from
// content.
std::vector<std::string> keysOf(const ValueMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

}  // namespace

TEST(PropertyList, ReadsNestedContainersInFileOrderWithEveryKind) {
    testsupport::LogCapture log;
    ValueMap map =
        engine::FileUtils::getInstance()->getValueMapFromFile(testsupport::fixturePath("plist/nested.plist"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"name", "count", "negative", "wholeReal", "ratio", "enabled",
                                                     "hidden", "levels", "payload", "created", "empty"}));
    EXPECT_EQ(map.at("name"), Value("swordman & friends"));
    EXPECT_EQ(map.at("count"), Value(42));
    EXPECT_EQ(map.at("negative"), Value(-7));
    // A whole number in a real element stays a double and does not become the integer 3.
    EXPECT_EQ(map.at("wholeReal"), Value(3.0));
    EXPECT_EQ(map.at("ratio"), Value(0.25));
    EXPECT_EQ(map.at("enabled"), Value(true));
    EXPECT_EQ(map.at("hidden"), Value(false));
    // The length is given because the bytes start with NUL, where a plain C string would end: NUL,
    // 0x01, 0xFF and "sky" make 6.
    EXPECT_EQ(map.at("payload"), Value(std::string("\0\x01\xffsky", 6)));
    EXPECT_EQ(map.at("created"), Value("2024-05-01T12:00:00Z"));
    EXPECT_EQ(map.at("empty"), Value(""));

    const ValueVector& levels = map.at("levels").asValueVector();
    ASSERT_EQ(levels.size(), 3u);
    // The element is a string, so the value stays the text "1"; asInt converts it only when asked.
    EXPECT_EQ(levels[0].asValueMap().at("world"), Value("1"));
    EXPECT_EQ(levels[0].asValueMap().at("world").asInt(), 1);
    EXPECT_EQ(levels[0].asValueMap().at("stats"), Value(ValueVector{Value(1), Value(2)}));
    EXPECT_EQ(levels[1], Value(ValueVector{}));
    EXPECT_EQ(levels[2], Value(ValueMap{}));
}

TEST(PropertyList, ReadsARootArray) {
    ValueVector items =
        engine::FileUtils::getInstance()->getValueVectorFromFile(testsupport::fixturePath("plist/array.plist"));
    EXPECT_EQ(items, (ValueVector{Value("first"), Value(2)}));
}

TEST(PropertyList, IntegersOutsideTheIntRangeKeepTheirValue) {
    // The kind follows the size of the number. 4000000000 is above the int limit 2147483647 but
    // fits 32 unsigned bits; 1714564800123 fits neither and becomes a double, which holds it
    // exactly as it is below 2^53. -2147483649 is one below the lowest int, so it becomes a double
    // too. Spaces around the digits and a leading plus are accepted.
    ValueMap map = PropertyList::parseMap(plist("<dict><key>u</key><integer>4000000000</integer>"
                                                "<key>big</key><integer>1714564800123</integer>"
                                                "<key>low</key><integer>-2147483649</integer>"
                                                "<key>plus</key><integer> +5 </integer></dict>"),
                                          "test");
    EXPECT_EQ(map.at("u"), Value(4000000000u));
    EXPECT_EQ(map.at("big"), Value(1714564800123.0));
    EXPECT_EQ(map.at("low"), Value(-2147483649.0));
    EXPECT_EQ(map.at("plus"), Value(5));
}

TEST(PropertyList, NumbersBeyondTheirRangesAndHexadecimalIntegersRead) {
    struct Case {
        const char* element;
        Value expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The cases sit at or past the edges of the integer types: 18446744073709551616 is 2^64, one
    // more than 64 unsigned bits hold, and must come out as a double instead of wrapping to 0. The
    // lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an int,
    // so negating it would give a wider type. Reals too large become infinity, and those too small
    // become zero.
    const Case cases[] = {
        {"<integer>99999999999999999999</integer>", Value(1e20)},
        {"<integer>-99999999999999999999</integer>", Value(-1e20)},
        {"<integer>18446744073709551616</integer>", Value(18446744073709551616.0)},
        {"<integer>-9223372036854775808</integer>", Value(-9223372036854775808.0)},
        {"<integer>0x1F</integer>", Value(31)},
        {"<integer> 0Xff </integer>", Value(255)},
        {"<integer>-0x10</integer>", Value(-16)},
        {"<integer>0xFFFFFFFF</integer>", Value(4294967295u)},
        {"<integer>0x10000000000000000</integer>", Value(18446744073709551616.0)},
        {"<integer>-2147483648</integer>", Value(-2147483647 - 1)},
        {"<real>1e400</real>", Value(inf)},
        {"<real>-1e400</real>", Value(-inf)},
        {"<real>1e-400</real>", Value(0.0)},
        {"<real>+2.5e3</real>", Value(2500.0)},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        // The entry after the number shows that parsing carries on behind it and that an
        // out-of-range number does not spoil the rest of the dict.
        ValueMap map = PropertyList::parseMap(
            plist(std::string("<dict><key>n</key>") + c.element + "<key>after</key><true/></dict>"), "test");
        EXPECT_EQ(map["n"], c.expected) << c.element;
        // The kind is compared on its own, so the test does not rest on how Value equality treats
        // numbers of different kinds.
        EXPECT_EQ(map["n"].getType(), c.expected.getType()) << c.element;
        EXPECT_EQ(map["after"], Value(true)) << c.element;
        EXPECT_TRUE(log.lines().empty()) << c.element;
    }
}

TEST(PropertyList, TextKeepsSpacesCdataAndEscapes) {
    // The mixed string joins three sorts of content: plain "a" and "c", a CDATA section whose
    // "<b>" is text and not a tag, and the reference &#65;, which is "A". Together they give
    // "a<b>cA". Blanks alone count as content in a string, unlike the blanks around an integer.
    ValueMap map = PropertyList::parseMap(plist("<dict><key>spaces</key><string>  </string>"
                                                "<key>mixed</key><string>a<![CDATA[<b>]]>c&#65;</string>"
                                                "<key>self</key><string/></dict>"),
                                          "test");
    EXPECT_EQ(map.at("spaces"), Value("  "));
    EXPECT_EQ(map.at("mixed"), Value("a<b>cA"));
    EXPECT_EQ(map.at("self"), Value(""));
}

TEST(PropertyList, ARepeatedKeyTakesTheLastValueInTheFirstPlace) {
    ValueMap map = PropertyList::parseMap(plist("<dict><key>a</key><dict><key>x</key><true/></dict>"
                                                "<key>b</key><integer>1</integer>"
                                                "<key>a</key><dict><key>y</key><false/></dict></dict>"),
                                          "test");
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"a", "b"}));
    // The second dict replaces the first instead of merging with it: "x" is gone and only "y"
    // remains, though "a" keeps its place before "b".
    EXPECT_EQ(map.at("a"), Value(ValueMap{{"y", Value(false)}}));
}

TEST(PropertyList, MalformedFilesReadAsEmptyWithOneLogLine) {
    auto* files = engine::FileUtils::getInstance();
    for (const char* name : {"plist/malformed.plist", "plist/entities.plist", "plist/missing.plist"}) {
        SCOPED_TRACE(name);
        // A fresh capture for each file keeps the count of one from including the lines of the
        // file before.
        testsupport::LogCapture log;
        EXPECT_TRUE(files->getValueMapFromFile(testsupport::fixturePath(name)).empty());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(name), 1u);
    }
    testsupport::LogCapture log;
    // This file is well formed but its root is a dict, so asking for a vector counts as a failure
    // and is logged.
    EXPECT_TRUE(files->getValueVectorFromFile(testsupport::fixturePath("plist/nested.plist")).empty());
    EXPECT_EQ(log.count("nested.plist"), 1u);
}

TEST(PropertyList, DocumentTypeEntitiesAreRefusedAndNeverExpanded) {
    testsupport::LogCapture log;
    const std::string text =
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"expanded\">]>"
        "<plist><dict><key>k</key><string>&e;</string></dict></plist>";
    EXPECT_TRUE(PropertyList::parseMap(text, "entity-source").empty());
    // The source name does not contain the word "entities", so the next check can match only the
    // reason given in the message.
    EXPECT_EQ(log.count("entity-source"), 1u);
    EXPECT_EQ(log.count("entities"), 1u);

    // Without a declaration the reference stays the text it is.
    ValueMap map = PropertyList::parseMap(plist("<dict><key>k</key><string>&e;</string></dict>"), "test");
    EXPECT_EQ(map.at("k"), Value("&e;"));
}

TEST(PropertyList, StructurallyWrongTextsReadAsEmptyWithOneLogLine) {
    std::string deep;
    // Opening and closing tags are balanced, so the depth of 300 is the only thing the parser can
    // object to.
    for (int i = 0; i < 300; ++i) deep += "<array>";
    for (int i = 0; i < 300; ++i) deep += "</array>";
    // Several cases are near misses of accepted input. 1e400 alone reads as infinity, but with an
    // "x" behind it the number must be refused, so the range handling may not skip the check for
    // leftover characters. Likewise 0x1F is a number while 0x and 0x1G are not, and one sign is
    // allowed but two are not.
    const std::pair<const char*, std::string> cases[] = {
        {"empty text", ""},
        {"not xml", "just words"},
        {"other root element", "<list><dict/></list>"},
        {"array where a dict belongs", plist("<array/>")},
        {"no top value", plist("")},
        {"unknown element", plist("<dict><key>a</key><set/></dict>")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>a</string></dict>")},
        {"integer that is not one", plist("<dict><key>a</key><integer>12abc</integer></dict>")},
        {"hexadecimal prefix alone", plist("<dict><key>a</key><integer>0x</integer></dict>")},
        {"hexadecimal that is not one", plist("<dict><key>a</key><integer>0x1G</integer></dict>")},
        {"two signs", plist("<dict><key>a</key><integer>+-1</integer></dict>")},
        {"real beyond range with a tail", plist("<dict><key>a</key><real>1e400x</real></dict>")},
        {"empty integer", plist("<dict><key>a</key><integer/></dict>")},
        {"real that is not one", plist("<dict><key>a</key><real>1,5</real></dict>")},
        {"data that is not base64", plist("<dict><key>a</key><data>@@@@</data></dict>")},
        {"nested too deep", plist("<dict><key>a</key>" + deep + "</dict>")},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        testsupport::LogCapture log;
        EXPECT_TRUE(PropertyList::parseMap(text, "source-name").empty());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("source-name"), 1u);
    }
}

TEST(PropertyList, ValuesRoundTrip) {
    ValueMap original;
    // Covers the five characters XML reserves, UTF-8 sequences of two, three and four bytes, and a
    // tab and a line feed.
    original["text"] = Value("a < b & c > \"d\" 'e' \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae\t\nend");
    // Seven bytes with a NUL in front, hence the explicit length; they include bytes that are not
    // UTF-8 and a carriage return.
    original["bytes"] = Value(std::string("\0\x01\x02\xff\xfe\rz", 7));
    original["int"] = Value(-123456);
    original["unsigned"] = Value(4000000000u);
    original["double"] = Value(0.1);
    original["tiny"] = Value(1e-300);
    // A whole number beyond 32 bits that must still come back as a double, as must the 2.0 below;
    // the writer therefore has to mark the kind and not just the digits.
    original["large"] = Value(123456789012345.0);
    original["wholeDouble"] = Value(2.0);
    original["yes"] = Value(true);
    original["no"] = Value(false);
    original["empty"] = Value("");
    original["list"] = Value(ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{})});
    original["nested"] = Value(ValueMap{{"z", Value(1)}, {"a", Value(ValueMap{{"deeper", Value(0.5)}})}});

    const std::string text = PropertyList::toText(original);
    testsupport::LogCapture log;
    ValueMap read = PropertyList::parseMap(text, "round trip");
    EXPECT_TRUE(log.lines().empty()) << text;
    EXPECT_EQ(read, original) << text;
    // Order is checked by itself, here and for the nested map, where "z" before "a" would expose
    // sorting.
    EXPECT_EQ(keysOf(read), keysOf(original));
    EXPECT_EQ(keysOf(read.at("nested").asValueMap()), (std::vector<std::string>{"z", "a"}));
    // Writing the parsed map again must give the same text, so repeated loading and saving does
    // not make a file drift.
    EXPECT_EQ(PropertyList::toText(read), text);

    ValueVector array{Value(1), Value("x")};
    EXPECT_EQ(PropertyList::parseVector(PropertyList::toText(array), "array"), array);
}

TEST(PropertyList, TextsThatXmlCannotCarryComeBackByteForByte) {
    // Each text is one that XML could not hold or would alter, so the writer must spot it and
    // choose a data element over a string element. A surrogate or an overlong form has the bit
    // pattern of a UTF-8 sequence but is not valid, so checking lead and continuation bytes alone
    // would let it through.
    const std::string texts[] = {
        std::string("\xC0\x80", 2),  // overlong NUL
        "\xED\xA0\x80",              // surrogate
        "\xF4\x90\x80\x80",          // beyond U+10FFFF
        "\xEF\xBF\xBE",              // U+FFFE
        "cut \xE2\x82",              // sequence cut short
        "line\r\n",                  // a carriage return would read back as a line feed
    };
    for (const std::string& bytes : texts) {
        const std::string text = PropertyList::toText(ValueMap{{"v", Value(bytes)}});
        EXPECT_NE(text.find("<data>"), std::string::npos) << text;
        // A data element reads back as a value whose asString gives the raw bytes, so callers need
        // not know which element was used.
        EXPECT_EQ(PropertyList::parseMap(text, "test").at("v").asString(), bytes) << text;
    }
}

TEST(PropertyList, TextThatIsNotUtf8IsKeptWithOneLogLine) {
    testsupport::LogCapture log;
    // Three texts here are not UTF-8: a key, a string cut off inside a two-byte sequence, and a
    // date. The bytes are kept as they are, and the parse logs one line for the whole source, not
    // one for each text.
    ValueMap map = PropertyList::parseMap(plist("<dict><key>ok</key><string>fine</string>"
                                                "<key>name\xFF</key><string>a\xC3</string>"
                                                "<key>when</key><date>\xFE</date></dict>"),
                                          "odd-bytes");
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"ok", "name\xFF", "when"}));
    EXPECT_EQ(map.at("name\xFF"), Value("a\xC3"));
    EXPECT_EQ(map.at("when"), Value("\xFE"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("PropertyList: odd-bytes holds text that is not UTF-8"), 1u);

    log.clear();
    // Valid sequences beyond ASCII, in a key and in a string, must not set off the warning.
    PropertyList::parseMap(plist("<dict><key>caf\xC3\xA9</key><string>\xE5\xBF\x8D</string></dict>"), "utf8");
    EXPECT_TRUE(log.lines().empty());
}

TEST(PropertyList, KeysWithControlCharactersReadBackApart) {
    // XML readers turn a carriage return, alone or before a line feed, into a line feed. Written
    // raw, the first three keys would all read back as "a\nb" and collapse into one entry. The
    // writer therefore puts the carriage return down as the reference &#13;, as the check on the
    // text below shows.
    const ValueMap original{{"a\rb", Value(1)}, {"a\nb", Value(2)}, {"a\r\nb", Value(3)}, {"tab\tx\x01", Value(4)}};
    const std::string text = PropertyList::toText(original);
    testsupport::LogCapture log;
    ValueMap read = PropertyList::parseMap(text, "keys");
    EXPECT_EQ(read, original) << text;
    EXPECT_EQ(keysOf(read), keysOf(original));
    EXPECT_NE(text.find("<key>a&#13;b</key>"), std::string::npos) << text;
    EXPECT_TRUE(log.lines().empty());
}

TEST(PropertyList, KindsWithoutTheirOwnElement) {
    ValueMap original{
        {"float", Value(0.1f)}, {"none", Value()}, {"byInt", Value(ValueMapIntKey{{2, Value("b")}, {-1, Value("a")}})}};
    // These kinds do not survive as such. A float returns as a double, with enough digits that
    // asFloat gives 0.1f exactly; an empty value returns as an empty string; integer keys return
    // as their decimal text in an ordinary map.
    ValueMap read = PropertyList::parseMap(PropertyList::toText(original), "test");
    EXPECT_EQ(read.at("float").getType(), Value::Type::DOUBLE);
    EXPECT_EQ(read.at("float").asFloat(), 0.1f);
    EXPECT_EQ(read.at("none"), Value(""));
    EXPECT_EQ(read.at("byInt"), Value(ValueMap{{"-1", Value("a")}, {"2", Value("b")}}));
}

TEST(PropertyList, WritesIntegersAndRealsApartInTheCLocaleForm) {
    // Copied into a string because the pointer from setlocale may be overwritten by the next call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // German number formatting uses a decimal comma, so output that followed the locale would give
    // 2,5, a form the parser refuses. A failed setlocale changes nothing, so skipping here needs
    // no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const std::string text = PropertyList::toText(ValueMap{{"i", Value(3)}, {"r", Value(3.0)}, {"f", Value(2.5f)}});
    // Put back before the checks, so the process-wide locale is German only while the text is
    // made.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_NE(text.find("<integer>3</integer>"), std::string::npos) << text;
    // The digits are the same as for the integer 3; only the element name keeps the two kinds
    // apart.
    EXPECT_NE(text.find("<real>3</real>"), std::string::npos) << text;
    EXPECT_NE(text.find("<real>2.5</real>"), std::string::npos) << text;
}
