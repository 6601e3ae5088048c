/*
 * Checks the stat badge of the level panel and the row of world dots on a bare UI scene. A badge
 * is created quietly, then animate compares a value with a need and, after a delay, pops a mark
 * with its sound and colour. Both kinds of node are added to the running scene, and time passes
 * only through stepped frames, sixty to a second, so the frame counts follow from the delays.
 * Played sounds accumulate over a test and are counted to prove which animations really ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Utilities.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "menus/SelectLevelStat.h"
#include "menus/SelectLevelWorldMarker.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

// Loads the sheets the badges and dots draw from, and keeps the scene so each test can add its own
// nodes.
class SelectLevelStatTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene(
            {"texture_select_character.plist", "texture_select_level.plist", "texture_modal.plist"});
    }
    void TearDown() override {
        // Looked at before the base teardown: a misspelt or unloaded picture only leaves a log
        // line, and this turns it into a failure of the test that caused it.
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    SelectLevelStat* addStat(SelectLevelStat::Type type) {
        // The stat has to hang in the running scene, since actions on a detached node do not
        // advance.
        SelectLevelStat* stat = SelectLevelStat::create(type);
        scene->addChild(stat);
        return stat;
    }
    static size_t count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), name));
    }
    // The sweep's periodic action on the icon.
    static bool sweeping(SelectLevelStat* stat) {
        return stat->getIcon()->getActionByTag(Utilities::PERIODIC_REFLEX_TAG) != nullptr;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(SelectLevelStatTest, IconByTypeAndMarkHiddenUntilAnimated) {
    const struct {
        SelectLevelStat::Type type;
        const char* icon;
    } cases[] = {{SelectLevelStat::STRENGTH, "select_character_strength_icon.png"},
                 {SelectLevelStat::TOUGHNESS, "select_character_toughness_icon.png"},
                 {SelectLevelStat::DEXTERITY, "select_character_dexterity_icon.png"}};
    for (const auto& each : cases) {
        SelectLevelStat* stat = addStat(each.type);
        ASSERT_NE(stat, nullptr);
        EXPECT_EQ(stat->getIcon()->getSpriteFrameName(), each.icon);
        EXPECT_FALSE(stat->getMark()->isVisible());
        // Before any comparison the badge counts as met with a need of 0, so a panel that has not
        // animated yet reports no failure.
        EXPECT_TRUE(stat->isOk());
        EXPECT_EQ(stat->getNeed(), 0);
        EXPECT_EQ(stat->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_TRUE(stat->isShining());
    }
}

TEST_F(SelectLevelStatTest, MarkSaysWhetherTheValueMeetsTheNeed) {
    // The middle row is the boundary: a value equal to the need passes, 4 against 4, and only 3
    // against 4 fails.
    const struct {
        int value;
        int need;
        bool ok;
        const char* frame;
        const char* sound;
    } cases[] = {{5, 4, true, SelectLevelStat::OK_FRAME, SelectLevelStat::OK_SFX},
                 {4, 4, true, SelectLevelStat::OK_FRAME, SelectLevelStat::OK_SFX},
                 {3, 4, false, SelectLevelStat::FAIL_FRAME, SelectLevelStat::FAIL_SFX}};
    for (const auto& each : cases) {
        SelectLevelStat* stat = addStat(SelectLevelStat::STRENGTH);
        // The sound list runs on from row to row, so its length is noted here and that many
        // entries are cut off the front before comparing.
        const size_t before = playedSounds().size();
        // With a delay of 0.3 s the mark is still hidden after 12 frames, 0.2 s. After 72 frames,
        // 1.2 s, both the delay and the 0.5 s pop, 0.8 s together, are over.
        stat->animate(0.3f, each.value, each.need);
        EXPECT_EQ(stat->isOk(), each.ok);
        EXPECT_EQ(stat->getNeed(), each.need);
        EXPECT_EQ(stat->getValueLabel()->getString(), std::to_string(each.value));
        testsupport::stepFrames(12);  // 0.2 s: still waiting
        EXPECT_FALSE(stat->getMark()->isVisible());
        testsupport::stepFrames(60);  // past the delay and the 0.5 s pop
        EXPECT_TRUE(stat->getMark()->isVisible());
        EXPECT_EQ(stat->getMark()->getSpriteFrameName(), each.frame);
        EXPECT_EQ(stat->getMark()->getOpacity(), 255);
        EXPECT_FLOAT_EQ(stat->getMark()->getScale(), 1.0f);
        std::vector<std::string> sounds = playedSounds();
        sounds.erase(sounds.begin(), sounds.begin() + static_cast<long>(before));
        EXPECT_EQ(sounds, std::vector<std::string>{each.sound});
        // The two sides are compared as truths: the digits are red exactly when the need is
        // missed.
        EXPECT_EQ(stat->getValueLabel()->getFillLabel()->getDisplayedColor() == engine::Color3B(255, 30, 38), !each.ok);
    }
}

TEST_F(SelectLevelStatTest, ASecondAnimateCancelsTheFirstAndResetsTheColours) {
    SelectLevelStat* stat = addStat(SelectLevelStat::TOUGHNESS);
    // 1 against 9 fails, and 40 frames, about 0.67 s, outlast the pop, so the mark, red digits and
    // first failure sound are all there to be reset.
    stat->animate(0.0f, 1, 9);
    testsupport::stepFrames(40);
    EXPECT_EQ(count(playedSounds(), SelectLevelStat::FAIL_SFX), 1u);

    stat->animate(0.5f, 2, 9);
    // Checked without stepping a frame: the reset happens inside animate, not when the new delay
    // ends.
    EXPECT_FALSE(stat->getMark()->isVisible());
    EXPECT_EQ(stat->getValueLabel()->getFillLabel()->getDisplayedColor(), engine::Color3B(255, 255, 255));
    // Only 0.1 s of the second call's 0.5 s delay has passed when the third one starts. The 80
    // frames that follow would have let a surviving second call play its failure sound, so a count
    // still at one proves it was cancelled.
    testsupport::stepFrames(6);
    stat->animate(0.2f, 10, 9);
    testsupport::stepFrames(80);
    EXPECT_TRUE(stat->isOk());
    EXPECT_EQ(stat->getMark()->getSpriteFrameName(), SelectLevelStat::OK_FRAME);
    EXPECT_EQ(count(playedSounds(), SelectLevelStat::FAIL_SFX), 1u);
    EXPECT_EQ(count(playedSounds(), SelectLevelStat::OK_SFX), 1u);
    EXPECT_EQ(stat->getValueLabel()->getFillLabel()->getDisplayedColor(), engine::Color3B(255, 255, 255));
}

TEST_F(SelectLevelStatTest, SweepFollowsOpacityAndStopsWhileBlurred) {
    SelectLevelStat* stat = addStat(SelectLevelStat::DEXTERITY);
    EXPECT_TRUE(sweeping(stat));
    // Fading the badge reaches its icon and ends the sweep; full opacity brings the sweep back
    // without another call.
    stat->setOpacity(120);
    EXPECT_FALSE(stat->isShining());
    EXPECT_FALSE(sweeping(stat));
    EXPECT_EQ(stat->getIcon()->getOpacity(), 120);
    stat->setOpacity(255);
    EXPECT_TRUE(sweeping(stat));

    // Blurred beneath a dialog: no sweep, even when the panel fades back in.
    stat->blurEnabled(false);
    // Passing false to blurEnabled means blurred and true means clear. While blurred, going from 0
    // back to 255 must not restart the sweep, so opacity alone does not decide it.
    EXPECT_FALSE(sweeping(stat));
    stat->setOpacity(0);
    stat->setOpacity(255);
    EXPECT_FALSE(sweeping(stat));
    // Clear again: the sweep restarts at once.
    stat->blurEnabled(true);
    EXPECT_TRUE(stat->isShining());
    EXPECT_TRUE(sweeping(stat));
}

TEST_F(SelectLevelStatTest, WorldMarkerDotsAroundTheOriginAndClampedHighlight) {
    SelectLevelWorldMarker* marker = SelectLevelWorldMarker::create(8);
    ASSERT_NE(marker, nullptr);
    scene->addChild(marker);
    EXPECT_EQ(marker->getWorld(), 1);
    ASSERT_EQ(marker->getChildrenCount(), 8u);
    engine::Node* first = marker->getChildByName("WORLD_1");
    engine::Node* last = marker->getChildByName("WORLD_8");
    ASSERT_TRUE(first && last);
    // Dots sit 1.4 dot widths apart, centred on the origin. Of eight, the first is at 1 - 4.5 =
    // -3.5 spacings and the last at 8 - 4.5 = 3.5.
    const float spacing = 1.4f * first->getContentSize().width;
    EXPECT_FLOAT_EQ(first->getPositionX(), -3.5f * spacing);
    EXPECT_FLOAT_EQ(last->getPositionX(), 3.5f * spacing);
    // A new marker already reports world 1 but highlights nothing until setWorld is called.
    for (engine::Node* dot : marker->getChildren()) EXPECT_EQ(dot->getOpacity(), 255);

    const struct {
        int world;
        const char* lit;
    } cases[] = {{3, "WORLD_3"}, {0, "WORLD_1"}, {9, "WORLD_8"}};
    // Only the highlight is clamped: 0 lights the first dot and 9 the eighth, while getWorld
    // returns the number as it was given.
    for (const auto& each : cases) {
        marker->setWorld(each.world);
        EXPECT_EQ(marker->getWorld(), each.world);
        for (engine::Node* dot : marker->getChildren()) {
            EXPECT_EQ(dot->getOpacity(), dot->getName() == each.lit ? 100 : 50) << dot->getName();
        }
    }

    // With an odd count the middle dot falls exactly on the origin, here 2 - 2 = 0 spacings.
    SelectLevelWorldMarker* odd = SelectLevelWorldMarker::create(3);
    scene->addChild(odd);
    EXPECT_FLOAT_EQ(odd->getChildByName("WORLD_2")->getPositionX(), 0.0f);
}

}  // namespace
}  // namespace morvane
