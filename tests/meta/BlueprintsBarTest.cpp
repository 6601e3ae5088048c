/*
 * Checks the bar that shows how many blueprints a hero has against how many the next level needs.
 * The bar observes the profile, so the tests change only the profile and then read the bar's text,
 * fill and mark. A glow on the mark shows that the need is met or the hero is at the top level.
 */
#include <gtest/gtest.h>

#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "meta/BlueprintsBar.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/UiTest.h"
#include "ui/ClippingBar.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

constexpr Card::Id kHero = 3;

class BlueprintsBarTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        loadSheets({"texture_modal.plist", "texture_cards_01.plist"});
        // The bar reads the hero's blueprints and level when it is made, so the profile has to be
        // loaded first.
        testsupport::loadProfile();
        scene = testsupport::runEmptyScene();
    }
    void TearDown() override {
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    BlueprintsBar* makeBar(bool withMeta = false) {
        BlueprintsBar* bar = BlueprintsBar::create(kHero, withMeta);
        if (bar) scene->addChild(bar);
        return bar;
    }
    static PlayerData* profile() { return PlayerData::getInstance(); }
    // The glow is the icon's only kind of child, so having children at all means glowing.
    static bool glows(BlueprintsBar* bar) { return !bar->getIcon()->getChildren().empty(); }

    engine::Scene* scene = nullptr;
};

TEST_F(BlueprintsBarTest, ALockedHeroShowsTheUnlockMarkAndItsFirstNeed) {
    BlueprintsBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getIcon()->getSpriteFrame()->getName(), BlueprintsBar::UNLOCK_ICON);
    EXPECT_EQ(bar->getLabel()->getString(), "0/1");
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 0);
    // Frame 240 x 50 and mark 64 x 64: 240 + 0.85 x 64 wide, the mark's height.
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 240 + 0.85f * 64);
    // The width above comes to 240 + 54.4 = 294.4; the height is the taller mark's 64, not the
    // frame's 50.
    EXPECT_FLOAT_EQ(bar->getContentSize().height, 64);
    EXPECT_FLOAT_EQ(bar->getIcon()->getPositionX(), 32) << "the mark's left edge on the bar's";
    EXPECT_FALSE(glows(bar));
}

TEST_F(BlueprintsBarTest, FollowsTheProfileAndGlowsWhileTheNeedIsMet) {
    BlueprintsBar* bar = makeBar();
    profile()->addBlueprint(kHero);
    EXPECT_EQ(bar->getLabel()->getString(), "1/1");
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 100);
    EXPECT_TRUE(glows(bar));
    profile()->upgradeCharacterLevel(kHero);
    // The upgrade used up the one blueprint, and the second level needs two.
    EXPECT_EQ(bar->getLabel()->getString(), "0/2");
    EXPECT_FALSE(glows(bar));
    for (int i = 0; i < 3; ++i) profile()->addBlueprint(kHero);
    EXPECT_EQ(bar->getLabel()->getString(), "3/2") << "more than needed: the larger number first";
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 100);
    EXPECT_TRUE(glows(bar));
    // Takes 2 of the 3 blueprints and leaves 1. The two added next make 3, enough for the last
    // upgrade, after which there is no further need to count towards.
    profile()->upgradeCharacterLevel(kHero);
    profile()->addBlueprint(kHero);
    profile()->addBlueprint(kHero);
    profile()->upgradeCharacterLevel(kHero);
    EXPECT_EQ(bar->getLabel()->getString(), "MAX");
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 100);
    EXPECT_EQ(bar->getIcon()->getChildrenCount(), 1u) << "one glow, not one per update";
}

TEST_F(BlueprintsBarTest, AnUnlockedHeroShowsTheUpgradeMark) {
    profile()->addBlueprint(kHero);
    profile()->upgradeCharacterLevel(kHero);
    EXPECT_EQ(makeBar()->getIcon()->getSpriteFrame()->getName(), BlueprintsBar::UPGRADE_ICON);
}

TEST_F(BlueprintsBarTest, AFreedBarNoLongerObservesTheProfile) {
    {
        // The reference keeps the bar alive through removeFromParent, so it is freed at the end of
        // this block, off the scene.
        engine::RefPtr<BlueprintsBar> bar(makeBar(true));
        ASSERT_NE(bar, nullptr);
        bar->removeFromParent();
    }
    // One frame lets releases put off to the end of a frame take place before the profile changes.
    testsupport::stepFrames(1);
    profile()->addBlueprint(kHero);  // would reach a freed bar
    SUCCEED();
}

}  // namespace
}  // namespace morvane
