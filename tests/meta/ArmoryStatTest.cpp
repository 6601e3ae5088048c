/*
 * Checks the small stat display of the armory: its layout, the number it shows, the colours
 * against a base value, and the difference that floats beside it. The fixture puts one toughness
 * stat on a running scene, so its actions advance as frames are stepped. setBaseStat moves the
 * value the stat stands for, while setCompareStat only changes what is shown against it. Both can
 * float a difference, and later calls replace or drop that label, so the tests fetch it again
 * after each change.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "meta/ArmoryStat.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

using Colors = ArmoryStat::Colors;

class ArmoryStatTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The sheets come before create(), which takes its sprite frames from them.
        loadSheets({"texture_armory.plist", "texture_modal.plist"});
        scene = testsupport::runEmptyScene();
        stat = ArmoryStat::create(ArmoryStat::TOUGHNESS);
        ASSERT_NE(stat, nullptr);
        scene->addChild(stat);
    }
    void TearDown() override {
        // Read before the base tear-down; a frame name missing from the sheets fails whichever
        // test used it.
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    static void expectColors(GameLabel* label, const Colors& colors, const char* what) {
        // A failed ASSERT leaves only this helper, which protects the lines below it from a null
        // label; the calling test goes on.
        ASSERT_NE(label, nullptr) << what;
        EXPECT_EQ(label->getFillLabel()->getColor(), colors.fill) << what;
        ASSERT_NE(label->getStrokeLabel(), nullptr) << what;
        EXPECT_EQ(label->getStrokeLabel()->getColor(), colors.stroke) << what;
    }

    engine::Scene* scene = nullptr;
    ArmoryStat* stat = nullptr;
};

TEST_F(ArmoryStatTest, BuildsTheFrameHoleIconAndNumber) {
    EXPECT_EQ(stat->getContentSize(), engine::Size(200, 80));
    EXPECT_EQ(stat->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    // The hole (64 wide) starts 35 % of its width inside the frame's left edge; the icon sits on it.
    EXPECT_FLOAT_EQ(stat->getIcon()->getPosition().x, 0.35f * 64 + 32);
    // Half of the 80 units of height, so the icon is centred.
    EXPECT_FLOAT_EQ(stat->getIcon()->getPosition().y, 40);
    EXPECT_FLOAT_EQ(stat->getLabel()->getPosition().x, 0.65f * 200);
    EXPECT_EQ(stat->getLabel()->getString(), "0");
    EXPECT_TRUE(stat->isReflexOn());
    // A value outside the enum gives no stat at all, not one with a missing icon.
    EXPECT_EQ(ArmoryStat::create(static_cast<ArmoryStat::Type>(3)), nullptr);
}

TEST_F(ArmoryStatTest, TheFirstBaseValueFloatsNoDifferenceAndLaterChangesDo) {
    stat->setBaseStat(12, true, false);
    EXPECT_EQ(stat->getLabel()->getString(), "12");
    EXPECT_EQ(stat->getDiffLabel(), nullptr);
    stat->setBaseStat(15, true, false);
    ASSERT_NE(stat->getDiffLabel(), nullptr);
    EXPECT_EQ(stat->getDiffLabel()->getString(), "+3");
    expectColors(stat->getDiffLabel(), ArmoryStat::BETTER_COLORS, "gain");
    // The base moves to 10 although nothing floats, so the next difference is 8 - 10 = -2 and not
    // 8 - 15 = -7.
    stat->setBaseStat(10, false, false);
    EXPECT_EQ(stat->getDiffLabel(), nullptr) << "a change without showing drops the old one";
    stat->setBaseStat(8, true, false);
    EXPECT_EQ(stat->getDiffLabel()->getString(), "-2");
    expectColors(stat->getDiffLabel(), ArmoryStat::WORSE_COLORS, "loss");
}

TEST_F(ArmoryStatTest, TheDifferenceDriftsFadesAndLeavesAfterOneAndAHalfSeconds) {
    // The first value never floats a difference, so one is set before the change from 5 to 9 that
    // does.
    stat->setBaseStat(5, false, false);
    stat->setBaseStat(9, true, false);
    GameLabel* diff = stat->getDiffLabel();
    ASSERT_NE(diff, nullptr);
    const float startX = diff->getPositionX();
    testsupport::stepFrames(66);  // 1.1 s: moved most of the way, still opaque
    EXPECT_GT(diff->getPositionX(), startX + 80);
    EXPECT_EQ(diff->getOpacity(), 255);
    // 97 frames in all, about 1.6 s, which is just past the label's life.
    testsupport::stepFrames(31);
    EXPECT_EQ(stat->getDiffLabel(), nullptr);
    // The old pointer is only compared here, as the label may be freed by now.
    for (engine::Node* child : stat->getChildren()) EXPECT_NE(child, diff);
}

TEST_F(ArmoryStatTest, ComparedValuesColourAgainstTheBase) {
    stat->setBaseStat(10, false, false);
    stat->setCompareStat(11, false);
    EXPECT_TRUE(stat->isComparing());
    EXPECT_EQ(stat->getLabel()->getString(), "11");
    EXPECT_EQ(stat->getValue(), 10) << "the base value stays";
    expectColors(stat->getLabel(), ArmoryStat::BETTER_COLORS, "better");
    stat->setCompareStat(9, true);
    expectColors(stat->getLabel(), ArmoryStat::WORSE_COLORS, "worse");
    // Counted from the base, 9 - 10 = -1, and not from the 11 compared before.
    EXPECT_EQ(stat->getDiffLabel()->getString(), "-1");
    stat->setCompareStat(-1, false);
    EXPECT_EQ(stat->getLabel()->getString(), "9") << "a negative value changes nothing";
    // A value equal to the base ends the comparison, which restores the colours and drops the
    // floating difference.
    stat->setCompareStat(10, false);
    EXPECT_FALSE(stat->isComparing());
    EXPECT_EQ(stat->getLabel()->getString(), "10");
    expectColors(stat->getLabel(), ArmoryStat::BASE_COLORS, "back to the base");
    EXPECT_EQ(stat->getDiffLabel(), nullptr);
}

TEST_F(ArmoryStatTest, AZeroDifferenceShowsAsZeroInTheWorseColours) {
    stat->addDiffLabel(0);
    // The plus sign belongs to gains above 0 only, so zero stands bare.
    EXPECT_EQ(stat->getDiffLabel()->getString(), "0");
    expectColors(stat->getDiffLabel(), ArmoryStat::WORSE_COLORS, "zero");
}

TEST_F(ArmoryStatTest, TheSweepRunsOnlyAtFullOpacity) {
    stat->setOpacity(100);
    EXPECT_FALSE(stat->isReflexOn());
    // The stat hands its opacity on to its children, or the frame and icon would stay solid while
    // it fades.
    for (engine::Node* child : stat->getChildren()) EXPECT_EQ(child->getOpacity(), 100);
    stat->setOpacity(255);
    EXPECT_TRUE(stat->isReflexOn());
}

TEST_F(ArmoryStatTest, ABlendFlashesTheFrameAndLeaves) {
    const size_t before = stat->getChildrenCount();
    // The flash is one extra child that takes itself away; 31 frames are just over half a second.
    stat->blendStat();
    EXPECT_EQ(stat->getChildrenCount(), before + 1);
    testsupport::stepFrames(31);
    EXPECT_EQ(stat->getChildrenCount(), before);
}

}  // namespace
}  // namespace morvane
