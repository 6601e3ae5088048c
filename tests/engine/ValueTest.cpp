/*
 * Checks the variant type Value: its conversions between kinds, text output that ignores the
 * locale, equality, container access, copying and moving. Most conversions come from one table
 * whose rows are run through all the scalar accessors. The container tests rely on a difference
 * between const access, which leaves the value alone, and mutable access, which turns it into the
 * requested kind. Copies must behave as separate trees, even when a reference into the source is
 * still in use.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

namespace {

struct ConversionRow {
    const char* label;
    Value value;
    int asInt;
    unsigned asUnsigned;
    // Also gives the expected asFloat result, by a cast to float.
    double asDouble;
    bool asBool;
    std::string asString;
};

}  // namespace

// Integers wrap between signed and unsigned, so -3 reads as 4294967293 (2^32 - 3) and 4000000000
// as -294967296. Floating-point values lose their fraction towards zero and are clamped to the
// target's range, so -2.9 gives 0 as unsigned. Text is read as a leading number with trailing
// characters ignored, and " -2" follows the floating-point rule. As a bool, text is true for a
// nonzero number or the word "true".
TEST(Value, ConversionTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ConversionRow rows[] = {
        {"int", Value(7), 7, 7u, 7.0, true, "7"},
        {"negative int", Value(-3), -3, 4294967293u, -3.0, true, "-3"},
        {"unsigned", Value(4000000000u), -294967296, 4000000000u, 4e9, true, "4000000000"},
        {"float", Value(1.5f), 1, 1u, 1.5, true, "1.5"},
        {"double", Value(2.9), 2, 2u, 2.9, true, "2.9"},
        {"negative double", Value(-2.9), -2, 0u, -2.9, true, "-2.9"},
        {"timestamp double", Value(1714564800123.0), std::numeric_limits<int>::max(), 4294967295u, 1714564800123.0,
         true, "1714564800123"},
        {"huge negative", Value(-1e20), std::numeric_limits<int>::min(), 0u, -1e20, true, "-1e+20"},
        {"true", Value(true), 1, 1u, 1.0, true, "true"},
        {"false", Value(false), 0, 0u, 0.0, false, "false"},
        {"text real", Value("1.5"), 1, 1u, 1.5, true, "1.5"},
        {"text with spaces and sign", Value(" -2"), -2, 0u, -2.0, true, " -2"},
        {"text exponent", Value("+1e3x"), 1000, 1000u, 1000.0, true, "+1e3x"},
        {"text true", Value("true"), 0, 0u, 0.0, true, "true"},
        {"text false", Value("false"), 0, 0u, 0.0, false, "false"},
        {"text zero", Value("0"), 0, 0u, 0.0, false, "0"},
        {"text word", Value("abc"), 0, 0u, 0.0, false, "abc"},
        {"empty text", Value(""), 0, 0u, 0.0, false, ""},
        {"none", Value(), 0, 0u, 0.0, false, ""},
        {"vector", Value(ValueVector{Value(1)}), 0, 0u, 0.0, false, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0u, 0.0, false, ""},
    };
    for (const auto& row : rows) {
        // Adds the row's label to any failure inside the loop body.
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.value.asInt(), row.asInt);
        EXPECT_EQ(row.value.asUnsignedInt(), row.asUnsigned);
        EXPECT_EQ(row.value.asDouble(), row.asDouble);
        EXPECT_EQ(row.value.asFloat(), static_cast<float>(row.asDouble));
        EXPECT_EQ(row.value.asBool(), row.asBool);
        EXPECT_EQ(row.value.asString(), row.asString);
    }
    // NaN is kept out of the table because it never equals itself, so the asDouble comparison
    // there would fail.
    EXPECT_EQ(Value(nan).asInt(), 0);
    EXPECT_EQ(Value(nan).asUnsignedInt(), 0u);
    EXPECT_EQ(Value(1e300).asFloat(), std::numeric_limits<float>::infinity());
    // The text is the short form for a float. Widened to double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(Value(0.1f).asString(), "0.1");
    EXPECT_EQ(Value(0.1f).asFloat(), 0.1f);
    EXPECT_EQ(Value(0.1).asString(), "0.1");
}

TEST(Value, NumbersReadAndWriteTheSameUnderACommaDecimalLocale) {
    // Copied into a string because later setlocale calls may overwrite the buffer that the
    // returned pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale unchanged, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    EXPECT_EQ(Value(2.5).asString(), "2.5");
    EXPECT_EQ(Value(0.75f).asString(), "0.75");
    EXPECT_EQ(Value("1.25").asDouble(), 1.25);
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are non-fatal and do not return before this point.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(Value, KindsAndEquality) {
    EXPECT_EQ(Value().getType(), Value::Type::NONE);
    EXPECT_TRUE(Value().isNull());
    EXPECT_TRUE(Value::Null.isNull());
    EXPECT_EQ(Value(1).getType(), Value::Type::INTEGER);
    EXPECT_EQ(Value(1u).getType(), Value::Type::UNSIGNED);
    EXPECT_EQ(Value(1.0f).getType(), Value::Type::FLOAT);
    EXPECT_EQ(Value(1.0).getType(), Value::Type::DOUBLE);
    EXPECT_EQ(Value(true).getType(), Value::Type::BOOLEAN);
    EXPECT_EQ(Value("x").getType(), Value::Type::STRING);
    EXPECT_EQ(Value(ValueVector{}).getType(), Value::Type::VECTOR);
    EXPECT_EQ(Value(ValueMap{}).getType(), Value::Type::MAP);
    EXPECT_EQ(Value(ValueMapIntKey{}).getType(), Value::Type::INT_KEY_MAP);

    EXPECT_EQ(Value(3), Value(3));
    // The kind is part of equality: 3 as int, unsigned, double and text are four different values.
    // Vectors also compare by order, string-keyed maps do not.
    EXPECT_NE(Value(3), Value(3u));
    EXPECT_NE(Value(3), Value(3.0));
    EXPECT_NE(Value("3"), Value(3));
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(ValueVector{Value(1), Value("a")}), Value(ValueVector{Value(1), Value("a")}));
    EXPECT_NE(Value(ValueVector{Value(1), Value("a")}), Value(ValueVector{Value("a"), Value(1)}));
    EXPECT_EQ(Value(ValueMap{{"a", Value(1)}, {"b", Value(2)}}), Value(ValueMap{{"b", Value(2)}, {"a", Value(1)}}));
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(2)}}));
    EXPECT_EQ(Value(ValueMapIntKey{{1, Value("x")}}), Value(ValueMapIntKey{{1, Value("x")}}));
}

TEST(Value, ContainersOfAnotherKind) {
    // const selects the read-only accessors, which return an empty container when the kind does
    // not match.
    const Value number(5);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asIntKeyMap().empty());

    Value value(5);
    // The mutable accessor replaces the number with an empty map before returning a reference to
    // it. The vector and int-key accessors below convert in the same way.
    value.asValueMap()["key"] = Value("v");
    EXPECT_EQ(value.getType(), Value::Type::MAP);
    EXPECT_EQ(value.asValueMap().at("key").asString(), "v");
    value.asValueVector().push_back(Value(1));
    EXPECT_EQ(value.getType(), Value::Type::VECTOR);
    value.asIntKeyMap()[3] = Value(true);
    EXPECT_EQ(value.getType(), Value::Type::INT_KEY_MAP);
    EXPECT_TRUE(value.asIntKeyMap().at(3).asBool());
}

TEST(Value, CopiesNeverSeeEachOthersChanges) {
    Value original(ValueMap{{"inner", Value(ValueVector{Value(1), Value(2)})}});
    Value copy = original;
    // Changes a nested vector, so separating just the outer map from the original would not be
    // enough.
    copy.asValueMap()["inner"].asValueVector().push_back(Value(3));
    copy.asValueMap()["added"] = Value(true);
    EXPECT_EQ(original.asValueMap().size(), 1u);
    EXPECT_EQ(original.asValueMap().at("inner").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("inner").asValueVector().size(), 3u);

    // A reference handed out before a copy is made still changes only its own value.
    Value held(ValueVector{Value(1)});
    // The later push_back goes through this reference and not through an accessor, so Value gets
    // no chance to separate shared storage at that moment. Copies made after the reference was
    // handed out therefore need storage of their own.
    ValueVector& items = held.asValueVector();
    Value later = held;
    ValueMap bag;
    bag["copy"] = held;
    items.push_back(Value(2));
    EXPECT_EQ(held.asValueVector().size(), 2u);
    EXPECT_EQ(later.asValueVector().size(), 1u);
    EXPECT_EQ(bag.at("copy").asValueVector().size(), 1u);

    Value assigned;
    assigned = original;
    assigned.asValueMap().clear();
    EXPECT_EQ(original.asValueMap().size(), 1u);
}

TEST(Value, MovingLeavesNone) {
    Value source(ValueVector{Value(1), Value(2)});
    Value target(std::move(source));
    EXPECT_EQ(target.asValueVector().size(), 2u);
    // A moved-from Value is specified here to be null, not just valid but unspecified, and it can
    // be assigned again.
    EXPECT_TRUE(source.isNull());  // NOLINT(bugprone-use-after-move)
    source = std::move(target);
    EXPECT_EQ(source.asValueVector().size(), 2u);
    EXPECT_TRUE(target.isNull());  // NOLINT(bugprone-use-after-move)
}
