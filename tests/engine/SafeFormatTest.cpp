/*
 * Checks printf-style formatting that goes by the type of each argument rather than trusting the
 * format text. Tables pair a format with its arguments and expect either exact text or a refusal,
 * where tryFormat gives nullopt and format gives the caller's fallback. Later tests cover
 * translated formats, a locale with a decimal comma, and random formats. The locale is
 * process-wide, so the test that changes it also sets it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>

#include "engine/base/Random.h"
#include "engine/base/SafeFormat.h"
#include "tests/support/TestEnvironment.h"

using engine::FormatArg;
using engine::SafeFormat;

TEST(SafeFormat, FormatsWhatMatchesItsArguments) {
    struct Case {
        const char* format;
        SafeFormat::Args args;
        std::string expected;
    } cases[] = {
        {"%s_%.2d.png", {"hero_run", 7}, "hero_run_07.png"},
        {"%s%.2d.png", {"coin", 12}, "coin12.png"},
        {"sfx_combo_%.2d", {3}, "sfx_combo_03"},
        {"%.2d:%.2d:%.2d", {1, 5, 0}, "01:05:00"},
        {"%s%d%s", {"x", -4, "y"}, "x-4y"},
        {"%d%%", {50}, "50%"},
        {"100%%", {}, "100%"},
        {"%02d|%-4d|%+d|% d|%5.1f", {7, 3, 9, 9, 2.25}, "07|3   |+9| 9|  2.2"},
        {"%i %u %x %X %#o", {-1, -1, 255, 255, 8}, "-1 4294967295 ff FF 010"},
        {"%ld %lld %hd %hhu %zu %lu",
         {int64_t(1) << 40, -(int64_t(1) << 40), 70000, 300, 5, -1},
         "1099511627776 -1099511627776 4464 44 5 18446744073709551615"},
        {"%c%c", {'o', 'k'}, "ok"},
        {"%.3e %g %G %lf %.0f", {1234.5, 0.0001, 1e20, 0.5, 2.5}, "1.234e+03 0.0001 1E+20 0.500000 2"},
        {"[%5s][%-5s][%.2s]", {"ab", "ab", "abc"}, "[   ab][ab   ][ab]"},
        {"%s|", {std::string("a\0b", 3)}, std::string("a\0b|", 4)},
        {"no placeholders", {}, "no placeholders"},
    };
    for (const auto& c : cases) {
        const auto text = SafeFormat::tryFormat(c.format, c.args);
        ASSERT_TRUE(text.has_value()) << c.format;
        EXPECT_EQ(*text, c.expected) << c.format;
    }
}

TEST(SafeFormat, RefusesPlaceholdersThatDoNotMatchAndGivesTheFallback) {
    struct Case {
        const char* format;
        SafeFormat::Args args;
    } cases[] = {
        {"%s", {42}},        // text placeholder, integer given
        {"%d", {"42"}},      // and the other way round
        {"%d", {4.5}},       // a real for an integer
        {"%f", {4}},         // an integer for a real
        {"%d and %d", {1}},  // an argument missing
        {"%d", {1, 2}},      // one too many
        {"plain", {1}},      // one too many, no placeholder at all
        {"%n", {1}},         // writes to memory in C
        {"%p", {1}},        {"%q", {1}},     {"%", {}},       {"50%", {}},        {"%5%", {}},
        {"%*d", {3, 4}},    {"%1$s", {"a"}}, {"%ls", {"a"}},  {"%.2c", {'a'}},    {"%#d", {1}},
        {"%05s", {"a"}},    {"%Lf", {1.0}},  {"%9999d", {1}}, {"%.9999f", {1.0}},
    };
    // Both entry points are held to the same refusals, so format may not produce partial text
    // where tryFormat gives nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(SafeFormat::tryFormat(c.format, c.args), std::nullopt) << c.format;
        EXPECT_EQ(SafeFormat::format(c.format, c.args, "fallback"), "fallback") << c.format;
    }
}

TEST(SafeFormat, NumbersAreWrittenAsInTheCLocale) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is missing (locales-all)";
    char comma[16];
    std::snprintf(comma, sizeof comma, "%.2f", 3.5);
    // Shows that the comma locale is really in force; without this the next check could pass under
    // any locale.
    EXPECT_STREQ(comma, "3,50");
    EXPECT_EQ(SafeFormat::format("%.2f %g %e", {3.5, 0.25, 1.5}, ""), "3.50 0.25 1.500000e+00");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(SafeFormat, ATranslationMustTakeTheEnglishArguments) {
    EXPECT_TRUE(SafeFormat::placeholdersMatch("%d pièces sur %5d", "%d coins of %d"));
    // An escaped percent sign takes no argument, so its position is free, and a width such as %5d
    // may differ. Type and number of placeholders may not.
    EXPECT_TRUE(SafeFormat::placeholdersMatch("100%% %s", "%s at 100%%"));
    EXPECT_FALSE(SafeFormat::placeholdersMatch("%s pièces", "%d coins"));
    EXPECT_FALSE(SafeFormat::placeholdersMatch("%d pièces", "%d coins of %d"));
    // Identical texts still fail when the placeholder itself is one that is refused.
    EXPECT_FALSE(SafeFormat::placeholdersMatch("%n", "%n"));

    testsupport::LogCapture log;
    EXPECT_EQ(SafeFormat::formatTranslated("%d pièces", "%d coins", {3}), "3 pièces");
    EXPECT_EQ(SafeFormat::formatTranslated("%s pièces", "%d coins", {3}), "3 coins");
    EXPECT_EQ(SafeFormat::formatTranslated("%s pièces", "%d coins", {4}), "4 coins");
    // Two calls used the same mismatched pair, yet one line is logged.
    EXPECT_EQ(log.lines().size(), 1u);
    // Here the English text cannot take the argument either, so it comes back unformatted.
    EXPECT_EQ(SafeFormat::formatTranslated("%d pièces", "%d coins", {"three"}), "%d coins");
}

TEST(SafeFormat, ArbitraryFormatsNeverMisbehave) {
    // Sanitizers watch these: whatever the text, the result is a string or the fallback.
    const std::string alphabet = "%%%dsfxegcnp.0123456789-+ #lhzjtL*$";
    // The fixed seed repeats the same formats on each run, so a failure can be reproduced.
    engine::random::MinStd generator(2024);
    const SafeFormat::Args args{1, -2.5, "text", int64_t(1) << 62};
    for (int i = 0; i < 3000; ++i) {
        std::string format;
        const int length = generator.uniformInt(0, 12);
        for (int k = 0; k < length; ++k)
            format += alphabet[size_t(generator.uniformInt(0, int32_t(alphabet.size()) - 1))];
        // Takes a prefix of the arguments, so formats also meet too few of them or none.
        const SafeFormat::Args used(args.begin(), args.begin() + generator.uniformInt(0, 4));
        const std::string text = SafeFormat::format(format, used, "fallback");
        ASSERT_LE(text.size(), 4u * 600u) << format;
    }
}
