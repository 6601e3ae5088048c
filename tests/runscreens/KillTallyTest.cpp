/*
 * Checks the figures KillTally supplies for a results panel: kills grouped by type and skin, an
 * icon for each kind of enemy, the count's text, and the grade's frame, bonus and timing. The
 * functions are called on the class with plain values, so no scene or fixture is needed and the
 * tests can run in any order.
 */
#include <gtest/gtest.h>

#include "runscreens/KillTally.h"

namespace morvane {
namespace {

TEST(KillTallyTest, KillsOfOneTypeAndSkinShareAGroupInFirstKillOrder) {
    // The kills are mixed on purpose. The first, fourth and sixth share type 16 and SKULL and make
    // a group of 3, while NEKO CHAN, also type 16, gets its own group. Groups keep the place of
    // their first kill, so type 17 comes second.
    const std::vector<KillTally::Group> groups =
        KillTally::group({{16, "SKULL"}, {17, ""}, {16, "NEKO CHAN"}, {16, "SKULL"}, {17, ""}, {16, "SKULL"}});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].type, 16);
    EXPECT_EQ(groups[0].skin, "SKULL");
    EXPECT_EQ(groups[0].count, 3);
    EXPECT_EQ(groups[1].type, 17);
    EXPECT_EQ(groups[1].count, 2);
    EXPECT_EQ(groups[2].skin, "NEKO CHAN");
    EXPECT_EQ(groups[2].count, 1);
    EXPECT_TRUE(KillTally::group({}).empty());
}

TEST(KillTallyTest, IconsByTypeAndSkin) {
    struct Case {
        int type;
        const char* skin;
        const char* frame;
    };
    // A skin without an icon of its own falls back to the plain one for its type: SKULL2 does so
    // for type 16 but has a roofs icon for type 25. Types 14 and 38 give an empty name.
    const Case cases[] = {
        {15, "", "finish_birdo_icon.png"},
        {16, "NEKO CHAN", "finish_swordman_dojo_icon.png"},
        {16, "MUMMY SOLDIER", "finish_swordman_desert_icon.png"},
        {16, "SKULL", "finish_swordman_roofs_icon.png"},
        {16, "SKULL2", "finish_swordman_icon.png"},
        {20, "RAIDEN CHAN", "finish_armoured_dojo_icon.png"},
        {20, "MUMMY", "finish_armoured_desert_icon.png"},
        {25, "SKULL2", "finish_big_roofs_icon.png"},
        {25, "", "finish_big_icon.png"},
        {28, "", "finish_kiteslasher_icon.png"},
        {36, "", "finish_boss_samurai_alternate_icon.png"},
        {37, "TOURNAMENT ROBOTTO 01", "finish_kanchi_icon.png"},
        {37, "TOURNAMENT ROBOTTO 02", "finish_ginje_icon.png"},
        {37, "", "finish_asimo_icon.png"},
        {14, "", ""},
        {38, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KillTally::iconFrame(c.type, c.skin), c.frame) << c.type << c.skin;
}

TEST(KillTallyTest, CountsShowTwoDigitsAtLeast) {
    EXPECT_EQ(KillTally::countText(3), "x03");
    EXPECT_EQ(KillTally::countText(12), "x12");
    EXPECT_EQ(KillTally::countText(100), "x100");
}

TEST(KillTallyTest, GradeBonusAndPanelTime) {
    struct Case {
        int rank;
        const char* frame;
        float bonus;
        float multiplierWithGems;
    };
    // The multiplier time equals the bonus without gems and half of it with them, as 1.0 and 0.5
    // for rank 0. Rank 4 lies past the last grade and yields an empty frame and zeros.
    const Case cases[] = {{0, "modal_skill_s.png", 1.0f, 0.5f},
                          {1, "modal_skill_a.png", 0.5f, 0.25f},
                          {2, "modal_skill_b.png", 0.0f, 0.0f},
                          {3, "modal_skill_c.png", 0.0f, 0.0f},
                          {4, "", 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(KillTally::gradeFrame(c.rank), c.frame);
        EXPECT_FLOAT_EQ(KillTally::gradeBonus(c.rank), c.bonus);
        EXPECT_FLOAT_EQ(KillTally::multiplierSeconds(c.rank, false), c.bonus);
        EXPECT_FLOAT_EQ(KillTally::multiplierSeconds(c.rank, true), c.multiplierWithGems);
    }
    // The three cases fit 0.6 + 0.2 times the larger of the first two arguments + 0.3 + the grade
    // bonus. For (2, 3, 0) that is 0.6 + 0.6 + 0.3 + 1.0 = 2.5; for (0, 5, 1) it is 0.6 + 1.0 +
    // 0.3 + 0.5 = 2.4.
    EXPECT_FLOAT_EQ(KillTally::panelSeconds(2, 3, 0), 2.5f) << "rank S, two mini-missions, three kinds";
    EXPECT_FLOAT_EQ(KillTally::panelSeconds(3, 0, 2), 0.6f + 0.6f + 0.3f) << "no kills";
    EXPECT_FLOAT_EQ(KillTally::panelSeconds(0, 5, 1), 0.6f + 1.0f + 0.3f + 0.5f);
}

}  // namespace
}  // namespace morvane
