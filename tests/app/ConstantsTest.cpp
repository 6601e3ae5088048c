/*
 * Compares palette colours and skeleton names with literal values, so that a change to either
 * table shows up here. It also pins what a failed colour lookup does and where several names share
 * one animation.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "app/Palette.h"
#include "app/SkeletonNames.h"

namespace morvane {
namespace {

TEST(Palette, FindsEveryNamedColourExactlyAsWritten) {
    struct Case {
        const char* name;
        engine::Color3B color;
    };
    const Case cases[] = {
        {"STORY_PLAYER_FILL", {68, 167, 255}},   {"STORY_ENEMY_STROKE", {73, 7, 7}},
        {"NINJA_DEFAULT_LIGHT", {68, 167, 255}}, {"NINJA_DEFAULT_DARK", {9, 80, 138}},
        {"CURRENCY_MAIN_FILL", {255, 209, 26}},  {"MODAL_LAYER_POPUP_OTHER_STROKE", {135, 90, 15}},
        {"STAT_DEXTERITY_STROKE", {0, 87, 49}},  {"MINIMISSION_HIGHLIGHT_STROKE", {30, 96, 32}},
    };
    for (const Case& c : cases) {
        // Starts from a colour that no row expects, so a lookup that reports success without
        // writing is caught.
        engine::Color3B found{1, 2, 3};
        ASSERT_TRUE(Palette::findColor(c.name, found)) << c.name;
        EXPECT_EQ(found, c.color) << c.name;
    }
    // Fails when the palette grows or shrinks, even if the colours listed above stay the same.
    EXPECT_EQ(std::distance(Palette::begin(), Palette::end()), 32);
}

TEST(Palette, NamesBuiltLikeTheOtherPairsFindNothingForTheNinjaDefault) {
    // The ninja default pair ends in LIGHT and DARK, not FILL and STROKE, and lookups mind upper
    // and lower case. A miss must leave the caller's colour as it was.
    engine::Color3B untouched{1, 2, 3};
    for (const char* name : {"NINJA_DEFAULT_FILL", "NINJA_DEFAULT_STROKE", "story_player_fill", ""}) {
        EXPECT_FALSE(Palette::findColor(name, untouched)) << name;
    }
    EXPECT_EQ(untouched, (engine::Color3B{1, 2, 3}));
}

TEST(SkeletonNames, HeroClassesShareTheSwordmanNamesWhereTheyHaveNoScarf) {
    EXPECT_STREQ(SkeletonNames::saiwoman().animationQuickFall, "JUMP DASH 01 NO SCARF");
    EXPECT_STREQ(SkeletonNames::boroller().animationOutOfStamina, "SLOW RUN TIRED NO SCARF");
    // Both eye names of the boroller lead to one animation, so changing it changes both.
    EXPECT_STREQ(SkeletonNames::boroller().animationEyesHit, "DEATH EYES");
    EXPECT_STREQ(SkeletonNames::boroller().animationEyesDeath, "DEATH EYES");
    EXPECT_STREQ(SkeletonNames::swordman().animationSlash04, "");
    EXPECT_STREQ(SkeletonNames::boroller().boneFruit, "");
    EXPECT_EQ(SkeletonNames::fistbot().skinCount, 3);
    EXPECT_STREQ(SkeletonNames::fistbot().animationRun, "");
}

TEST(SkeletonNames, EmptySkinNamesHoldThePlacesOfHeroCards) {
    // Skins are read by position, so the number and order of the entries matter as much as the
    // names.
    EXPECT_EQ(std::size(SkeletonNames::Bird::SKINS), 12u);
    EXPECT_STREQ(SkeletonNames::Bird::SKINS[2], "");
    EXPECT_STREQ(SkeletonNames::Bird::SKINS[8], "ROLLER GIRL BIRD");
    EXPECT_STREQ(SkeletonNames::swordman().skins[2], "");
    EXPECT_STREQ(SkeletonNames::saiwoman().skins[5], "TOURNAMENT ROBOTTO 03");
    EXPECT_STREQ(SkeletonNames::Enemy::STAGE_SKINS[3][1], "RAIDEN CHAN");
}

}  // namespace
}  // namespace morvane
