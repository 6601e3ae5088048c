/*
 * Checks which JSON texts the reader accepts, the exact message and offset it returns for the
 * others, and the values it leaves in the rapidjson document. An empty message means success, and
 * a refused text leaves the document null. The depth limit is tested at its edge and with a hugely
 * nested text on a small stack.
 */
#include <gtest/gtest.h>

#include "engine/io/JsonReader.h"
#include "tests/support/SmallStack.h"

using engine::JsonReader;

namespace {

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace

TEST(JsonReader, ReadsWhatRapidjsonReadsAndSaysWhyNot) {
    struct Case {
        std::string text;
        std::string problem;  // empty: reads
    };
    // Offsets count from 0, so bracket 129 sits at 128. In the last case the object is level 1 and
    // its prefix takes 6 bytes, so the bracket one too deep is at 6 + 127 = 133. The run of '{'
    // fails on syntax at its second character, long before depth matters.
    const Case cases[] = {
        {R"({"a": [1, -2, 3.5, "x", true, null, {"b": {}}]})", ""},
        {"\xEF\xBB\xBF{\"bom\": 1}", ""},
        {"  [ ]  ", ""},
        {"", "The document is empty. at offset 0"},
        {"{\"a\": 1", "Missing a comma or '}' after an object member. at offset 7"},
        {"[1] [2]", "The document root must not be followed by other values. at offset 4"},
        {nested(JsonReader::MAX_DEPTH), ""},
        {nested(JsonReader::MAX_DEPTH + 1), "nested deeper than 128 levels at offset 128"},
        {std::string(200, '{'), "Missing a name for object member. at offset 1"},
        {"{\"k\": " + nested(JsonReader::MAX_DEPTH), "nested deeper than 128 levels at offset 133"},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        // Starts as an object, so a null document afterwards shows that parse() reset it.
        document.SetObject();
        EXPECT_EQ(JsonReader::parse(c.text, document), c.problem) << c.text.substr(0, 40);
        EXPECT_EQ(document.IsNull(), !c.problem.empty()) << c.text.substr(0, 40);
    }
}

TEST(JsonReader, KeepsTheValuesOfAReadText) {
    rapidjson::Document document;
    ASSERT_EQ(JsonReader::parse(R"({"name": "swordman", "list": [1, 2.5, "three"], "big": 4294967298})", document), "");
    EXPECT_STREQ(document["name"].GetString(), "swordman");
    ASSERT_EQ(document["list"].Size(), 3u);
    EXPECT_EQ(document["list"][0].GetInt(), 1);
    EXPECT_DOUBLE_EQ(document["list"][1].GetDouble(), 2.5);
    EXPECT_STREQ(document["list"][2].GetString(), "three");
    // This is 2^32 + 2, which a 32-bit read would cut to 2.
    EXPECT_EQ(document["big"].GetUint64(), 4294967298u);
}

TEST(JsonReader, AMillionLevelsOnASmallStackAreRefused) {
    const std::string text = testsupport::deeplyNestedJson();
    std::string problem;
    bool null = false;
    // The document is both built and destroyed on the small stack; only the results are carried
    // out.
    testsupport::runOnSmallStack([&] {
        rapidjson::Document document;
        problem = JsonReader::parse(text, document);
        null = document.IsNull();
    });
    EXPECT_EQ(problem, "nested deeper than 128 levels at offset 128");
    EXPECT_TRUE(null);
}
