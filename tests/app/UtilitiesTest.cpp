/*
 * Checks the Utilities helpers that work on plain values: colour shifts, clock times and
 * durations, number parsing, string splitting and rectangle overlap. Most tests run a table of
 * inputs and expected results that includes the edges, such as ids outside the known range, values
 * too large for an int, and empty text. The only shared state is the engine clock, which one test
 * sets to a fixed time.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/Utilities.h"
#include "engine/base/Clock.h"

namespace morvane {
namespace {

using Color = Utilities::Color;
using Time = Utilities::Time;

TEST(UtilitiesColor, HueAndSaturationByCardAndChest) {
    struct Case {
        int id;
        float hue, saturation;
    };
    // Read as radians, 1.0471976 is 60 degrees, 2.6179938 is 150 and -1.7453293 is -100. Ids 18
    // and -1 get the neutral pair, hue 0 and saturation 1, which leaves colours as they are.
    const Case cards[] = {{0, -2.8049934f, 1.0f},  {3, 0.0f, 1.0f},        {4, 1.0471976f, 0.8f},
                          {7, 2.6179938f, 2.0f},   {11, 2.6179938f, 2.0f}, {16, 1.0471976f, 0.8f},
                          {17, -1.7453293f, 1.0f}, {18, 0.0f, 1.0f},       {-1, 0.0f, 1.0f}};
    for (const Case& c : cards) {
        EXPECT_FLOAT_EQ(Color::getHueShift(c.id), c.hue) << c.id;
        EXPECT_FLOAT_EQ(Color::getSaturationShift(c.id), c.saturation) << c.id;
    }
    // Chests have their own table: chest 0 shares its hue with cards 7 and 11 but keeps saturation
    // 1. The cast lets 4 and -1 through as well, and both come out neutral.
    const Case chests[] = {{0, 2.6179938f, 1.0f}, {1, 0.0f, 1.0f}, {2, -1.7453293f, 1.0f},
                           {3, 1.0471976f, 0.8f}, {4, 0.0f, 1.0f}, {-1, 0.0f, 1.0f}};
    for (const Case& c : chests) {
        const auto chest = static_cast<ShopData::ChestType>(c.id);
        EXPECT_FLOAT_EQ(Color::getChestHueShift(chest), c.hue) << c.id;
        EXPECT_FLOAT_EQ(Color::getChestSaturationShift(chest), c.saturation) << c.id;
    }
}

TEST(UtilitiesColor, ShiftMatrixRows) {
    // Without saturation the rows are the same brightness weights. They add up to 1, so white
    // stays white.
    Color::ShiftMatrix grey = Color::getShiftMatrix(0.0f, 0.0f);
    for (const engine::Vec3& row : {grey.red, grey.green, grey.blue}) {
        EXPECT_FLOAT_EQ(row.x, 0.299f);
        EXPECT_FLOAT_EQ(row.y, 0.587f);
        EXPECT_FLOAT_EQ(row.z, 0.114f);
    }
    // A quarter turn: c = 0, d = s.
    Color::ShiftMatrix quarter = Color::getShiftMatrix(1.5707964f, 2.0f);
    // Saturation 2 doubles the sine terms: 0.994 is 2 x 0.497, 2.5 is 2 x 1.25 and 0.07 is 2 x
    // 0.035. The brightness weight in front is not scaled.
    EXPECT_NEAR(quarter.red.z, 0.114f - 0.994f, 1e-5);
    EXPECT_NEAR(quarter.blue.x, 0.299f + 2.5f, 1e-5);
    EXPECT_NEAR(quarter.green.y, 0.587f + 0.07f, 1e-5);
}

TEST(UtilitiesColor, ShiftedColoursCutTheFractionAndStayInRange) {
    // 255 x 0.299 is 76.245, giving 76, and 255 x 0.114 is 29.07, giving 29.
    EXPECT_EQ(Color::getShiftedColor({255, 0, 0}, 0.0f, 0.0f), (engine::Color3B{76, 76, 76}));
    EXPECT_EQ(Color::getShiftedColor({0, 0, 255}, 0.0f, 0.0f), (engine::Color3B{29, 29, 29}));
    // Saturation 2 doubles the distance from the grey 76.245: red would reach about 434 and the
    // other channels about -76, so both ends are clamped.
    EXPECT_EQ(Color::getShiftedColor({255, 0, 0}, 0.0f, 2.0f), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(Color::getShiftedColor({0, 255, 0}, 0.0f, 2.0f), (engine::Color3B{0, 255, 0}));
}

TEST(UtilitiesTime, NowReadsTheClockInMillisecondsWithMicroseconds) {
    // The manual clock counts nanoseconds; the expected milliseconds leave out the last 789 of
    // them. The clock stands still, so repeated calls to now() agree and the present moment itself
    // does not count as the future.
    engine::Clock::getInstance()->setManualTime(1700000000123456789LL);
    EXPECT_DOUBLE_EQ(Time::now(), 1700000000123.456);
    EXPECT_TRUE(Time::areYouComingFromTheFuture(Time::now() + 1));
    EXPECT_FALSE(Time::areYouComingFromTheFuture(Time::now()));
    EXPECT_FALSE(Time::areYouComingFromTheFuture(Time::now() - 1));
}

TEST(UtilitiesTime, ReadableDurations) {
    struct Case {
        double ms;
        bool clock;
        const char* text;
    };
    // Under an hour the text shows minutes and seconds, from an hour on hours and minutes; parts
    // are cut, so 59999 ms is 59 s. The clock form does not roll hours into days: 360000000 ms is
    // 100 hours.
    const Case cases[] = {
        {59999, false, "0  m  59  s"},  {3600000, false, "1  h  0  m"}, {3725000, true, "01:02:05"},
        {0, true, "00:00:00"},          {360000000, true, "100:00:00"}, {7199999, false, "1  h  59  m"},
        {61000.9, false, "1  m  1  s"},
    };
    for (const Case& c : cases) EXPECT_EQ(Time::makeReadable(c.ms, c.clock), c.text) << c.ms;
}

TEST(UtilitiesTime, WholeDaysCutTowardZero) {
    EXPECT_EQ(Time::numDays(86399999), 0);
    EXPECT_EQ(Time::numDays(86400000), 1);
    // Rounding down would give -2 here.
    EXPECT_EQ(Time::numDays(-86400001), -1);
    // A double this large does not fit an int, and a plain cast would be undefined, so the result
    // is capped.
    EXPECT_EQ(Time::numDays(1e300), INT_MAX);
}

TEST(Utilities, StoiReadsTheLeadingNumberOrZero) {
    struct Case {
        const char* text;
        int value;
    };
    // Unlike std::stoi, text without a leading number gives 0 instead of throwing, and numbers out
    // of range stop at the int limits.
    const Case cases[] = {
        {"42", 42}, {"  -7x", -7}, {"abc", 0}, {"", 0}, {"+3", 3}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
        {"1.3", 1}};
    for (const Case& c : cases) EXPECT_EQ(Utilities::stoi(c.text), c.value) << c.text;
}

TEST(Utilities, StringSplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    // The number of pieces is the number of separators plus one, so empty text still gives one
    // empty piece.
    EXPECT_EQ(Utilities::stringSplit("1.3.10", '.'), (Pieces{"1", "3", "10"}));
    EXPECT_EQ(Utilities::stringSplit("", '.'), (Pieces{""}));
    EXPECT_EQ(Utilities::stringSplit("a.", '.'), (Pieces{"a", ""}));
    EXPECT_EQ(Utilities::stringSplit("..", '.'), (Pieces{"", "", ""}));
}

TEST(Utilities, RectIntersectionIsNegativeWithoutOverlap) {
    EXPECT_EQ(Utilities::rectIntersection({0, 0, 10, 10}, {5, 2, 10, 4}), engine::Rect(5, 2, 5, 4));
    // The left edge is max(0, 15) = 15 and the right edge min(10, 20) = 10, so the width is -5;
    // likewise 10 - 12 gives the height -2. The negative size is the gap between the rectangles.
    EXPECT_EQ(Utilities::rectIntersection({0, 0, 10, 10}, {15, 12, 5, 5}), engine::Rect(15, 12, -5, -2));
}

}  // namespace
}  // namespace morvane
