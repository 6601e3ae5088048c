/*
 * Checks the shared bar with the player's level and three currencies, which moves between screens.
 * Screens push themselves as hosts on a stack, the bar hangs on the newest one, and popping brings
 * it back to the one below. It also observes the profile: a changed amount updates its number and
 * floats a signed text, and gained XP fills the level bar step by step. The bar is a single
 * instance that outlives a host, so the stack has to be emptied after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "meta/BottomBar.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/BubbleLayer.h"
#include "ui/ClippingBar.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class BottomBarTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The profile and the sheets are loaded before the bar is fetched, since it shows amounts
        // from the one with frames from the other.
        testsupport::loadProfile();
        scene = testsupport::runUiScene({"texture_modal.plist"});
        bar = BottomBar::getInstance();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        // The bar is shared, so it is taken off its hosts before the base clears up; the next test
        // must not find old entries on the stack.
        bar->popAllNodes();
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    engine::Layer* addHost() {
        engine::Layer* host = engine::Layer::create();
        scene->addChild(host);
        return host;
    }
    static PlayerData* profile() { return PlayerData::getInstance(); }
    // The floating texts the bar shows now.
    std::vector<std::string> floatingTexts() const {
        std::vector<std::string> texts;
        // The floats hang directly on the bar, while the amount labels sit deeper, inside their
        // boxes, and so are not picked up.
        for (engine::Node* child : bar->getChildren()) {
            if (auto* label = dynamic_cast<GameLabel*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }
    GameLabel* amountLabel(BottomBar::Type type) const { return bar->currencyWithType(type).label; }

    engine::Scene* scene = nullptr;
    BottomBar* bar = nullptr;
};

TEST_F(BottomBarTest, ShowsTheLevelAndTheThreeAmountsInBoxesLeftToRight) {
    EXPECT_EQ(bar->getLevelLabel()->getString(), "01");
    EXPECT_EQ(amountLabel(BottomBar::MAIN_CURRENCY)->getString(), "1000");
    EXPECT_EQ(amountLabel(BottomBar::HARD_CURRENCY)->getString(), "50");
    EXPECT_EQ(amountLabel(BottomBar::TOURNAMENT_CURRENCY)->getString(), "0");
    // 560 wide: boxes of 40, 37 and 23 % of it, the first at the left edge.
    const float widths[] = {224, 207.2f, 128.8f};
    // The left edge expected for the next box, the sum of the widths before it: 0, then 224, then
    // 431.2.
    float left = 0;
    for (int type = 0; type < BottomBar::TYPE_COUNT; ++type) {
        engine::Node* box = bar->getBox(static_cast<BottomBar::Type>(type));
        EXPECT_FLOAT_EQ(box->getContentSize().width, widths[type]) << type;
        // In the bar's space, whatever button the box became.
        EXPECT_NEAR(bar->convertToNodeSpace(box->convertToWorldSpace(engine::Vec2::ZERO)).x, left, 1e-3) << type;
        left += widths[type];
        GameLabel* label = amountLabel(static_cast<BottomBar::Type>(type));
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
        engine::Sprite* icon = bar->currencyWithType(static_cast<BottomBar::Type>(type)).icon;
        EXPECT_NEAR(label->getPositionX(), icon->getBoundingBox().getMinX(), 1e-3) << "the number ends at its icon";
    }
    // A type past the last one gives an entry without a label, not another currency's.
    EXPECT_EQ(bar->currencyWithType(static_cast<BottomBar::Type>(3)).label, nullptr);
}

TEST_F(BottomBarTest, MovesOntoTheNewestHostAndBack) {
    engine::Layer* menu = addHost();
    engine::Layer* dialog = addHost();
    bar->pushNode(menu, 3);
    EXPECT_EQ(bar->getParent(), menu);
    EXPECT_EQ(bar->getLocalZOrder(), 3);
    bar->pushNode(dialog, 0);
    EXPECT_EQ(bar->getParent(), dialog);
    // The bottom-right corner of the window whatever the host.
    EXPECT_FLOAT_EQ(bar->getBoundingBox().getMaxX(), 1024);
    EXPECT_FLOAT_EQ(bar->getBoundingBox().getMinY(), 0);
    bar->popNode(dialog);
    EXPECT_EQ(bar->getParent(), menu);
    // This layer was never pushed, so popping it must not take the menu off.
    bar->popNode(addHost());
    EXPECT_EQ(bar->getParent(), menu) << "an unknown host leaves the bar on the top host";
}

TEST_F(BottomBarTest, PoppingAHostPushedTwiceRemovesBothEntries) {
    engine::Layer* menu = addHost();
    engine::Layer* screen = addHost();
    bar->pushNode(menu, 0);
    bar->pushNode(screen, 0);
    bar->pushNode(screen, 0);
    // One pop clears both entries of the screen. If it took only the newest, the bar would still
    // hang on the screen here.
    bar->popNode(screen);
    EXPECT_EQ(bar->getParent(), menu);
    EXPECT_EQ(bar->getHosts(), std::vector<engine::Node*>{menu});
}

TEST_F(BottomBarTest, AnEmptyStackLeavesTheBarDetachedAndRebuiltFromTheProfile) {
    engine::Layer* menu = addHost();
    bar->pushNode(menu, 0);
    profile()->addMainCurrency(25);
    // Kept only to compare with the label after the pop, as the rebuild replaces the content it
    // belongs to.
    GameLabel* oldLabel = amountLabel(BottomBar::MAIN_CURRENCY);
    bar->popNode(menu);
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_NE(amountLabel(BottomBar::MAIN_CURRENCY), oldLabel);
    EXPECT_EQ(amountLabel(BottomBar::MAIN_CURRENCY)->getString(), "1025");
    EXPECT_TRUE(floatingTexts().empty()) << "running floats went with the old content";
    bar->pushNode(menu, 0);
    profile()->addMainCurrency(25);
    // The same gain floats once. If the rebuild had registered with the profile a second time, +25
    // would appear twice.
    EXPECT_EQ(floatingTexts(), std::vector<std::string>{"+25"}) << "one registration after the rebuild";
}

TEST_F(BottomBarTest, AFreedHostStillOnTheStackIsPassedOver) {
    engine::Layer* menu = addHost();
    bar->pushNode(menu, 0);
    {
        engine::Layer* screen = addHost();
        bar->pushNode(screen, 0);
        // The screen leaves the scene without popping itself, so the stack still holds an entry
        // for a host that is gone.
        screen->removeFromParent();
    }
    stepFrames(1);
    // The menu is now on the stack twice with the dead entry between. The pop removes both menu
    // entries and must not bring the bar back onto the freed screen, so the stack ends up empty.
    bar->pushNode(menu, 1);
    bar->popNode(menu);
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_TRUE(bar->getHosts().empty());
}

TEST_F(BottomBarTest, TappingABoxOrTheLevelOpensItsHelpBubble) {
    bar->pushNode(addHost(), 0);
    auto bubbles = [this] {
        int count = 0;
        // The comparison adds 1 for a bubble and 0 for any other child.
        for (engine::Node* child : scene->getChildren()) count += dynamic_cast<BubbleLayer*>(child) != nullptr;
        return count;
    };
    for (engine::Node* target : {bar->getBox(BottomBar::HARD_CURRENCY), bar->getLevelBadge()}) {
        const engine::Size size = target->getContentSize();
        // The middle of the target in world space, so the tap lands on it wherever the host has
        // put the bar.
        testsupport::tapAt(target->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        stepFrames(1);
    }
    EXPECT_EQ(bubbles(), 1) << "the first bubble takes the second tap";
    EXPECT_EQ(bar->getBoxButton(BottomBar::HARD_CURRENCY)->getSFX(), "sfx_button_info.ogg");
    EXPECT_NE(bar->getLevelButton(), nullptr);
}

TEST_F(BottomBarTest, AGainOrASpendFloatsItsSignedAmountWithItsSound) {
    bar->pushNode(addHost(), 0);
    profile()->addMainCurrency(25);
    EXPECT_EQ(amountLabel(BottomBar::MAIN_CURRENCY)->getString(), "1025") << "at once, no counting";
    profile()->useMainCurrency(25);
    EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"+25", "-25"}));
    GameLabel* spend = nullptr;
    for (engine::Node* child : bar->getChildren()) {
        auto* label = dynamic_cast<GameLabel*>(child);
        if (label && label->getString() == "-25") spend = label;
    }
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(spend->getStrokeLabel()->getColor(), BottomBar::SPEND_STROKE);
    const auto sounds = playedSounds();
    ASSERT_GE(sounds.size(), 2u);
    // Only the last two sounds are looked at, so ones played earlier in the test don't matter.
    EXPECT_EQ(sounds[sounds.size() - 2], "sfx_currency_main_get.ogg");
    EXPECT_EQ(sounds.back(), "sfx_currency_main_use.ogg");
    // 49 frames are about 0.82 s, just past the life of a float.
    stepFrames(49);
    EXPECT_TRUE(floatingTexts().empty()) << "gone after 0.8 s";
}

TEST_F(BottomBarTest, NoChangeShowsNothingAndNoHostOrNoVisibilityKeepsItQuiet) {
    // No host has been pushed yet, so the bar has no parent to play a float on, but the number
    // still goes from 50 to 53.
    profile()->addHardCurrency(3);
    EXPECT_EQ(amountLabel(BottomBar::HARD_CURRENCY)->getString(), "53") << "without a parent only the text";
    EXPECT_TRUE(floatingTexts().empty());
    bar->pushNode(addHost(), 0);
    profile()->addHardCurrency(0);
    EXPECT_TRUE(floatingTexts().empty());
    // Counted before the bar is hidden; the gain after it must leave the number of sounds the
    // same.
    const size_t played = playedSounds().size();
    bar->setVisible(false);
    profile()->addHardCurrency(2);
    EXPECT_EQ(floatingTexts(), std::vector<std::string>{"+2"});
    EXPECT_EQ(playedSounds().size(), played) << "hidden: animated, silent";
    bar->setVisible(true);
}

TEST_F(BottomBarTest, GemsFromOneHundredThousandShowAsPlus99999) {
    // The profile starts with 50 gems, so this lands on 100000 exactly, the first amount that gets
    // the short form.
    profile()->addHardCurrency(100000 - 50);
    EXPECT_EQ(amountLabel(BottomBar::HARD_CURRENCY)->getString(), "+99999");
}

TEST_F(BottomBarTest, TwoLevelsAtOnceFillFlashFillFlashThenSettle) {
    bar->pushNode(addHost(), 0);
    profile()->addXP(450);  // level 3, halfway
    ClippingBar* xp = bar->getXPBar();
    // 12 frames are 0.2 s, halfway through the first fill of 0.4 s, so the level text must not
    // have changed yet.
    stepFrames(12);
    EXPECT_EQ(bar->getLevelLabel()->getString(), "01");
    EXPECT_GT(xp->getPercentage(), 40);
    // 25 frames in all, about 0.42 s: the first level is full, the text has moved on and the fill
    // has started over near empty.
    stepFrames(13);  // past 0.4 s
    EXPECT_EQ(bar->getLevelLabel()->getString(), "02");
    EXPECT_LT(xp->getPercentage(), 20);
    stepFrames(24);  // past 0.8 s
    EXPECT_EQ(bar->getLevelLabel()->getString(), "03");
    // Leaves time for the last flash and the part fill, which stops at the halfway mark of level
    // 3.
    stepFrames(62);
    EXPECT_FLOAT_EQ(xp->getPercentage(), 50);
}

TEST_F(BottomBarTest, ALevelThatDropsOnlyMovesTheFill) {
    bar->pushNode(addHost(), 0);
    profile()->addXP(150);
    // The rise to level 2 has to finish first, or its fill would still be running when the XP
    // drops.
    stepFrames(120);
    ASSERT_EQ(bar->getLevelLabel()->getString(), "02");
    engine::ValueMap section = profile()->getCloudDictionary();
    // XP can't be taken away by a gain, so the drop comes in as a loaded cloud section with just
    // this value changed. 20 XP lies in level 1 and fills 20 % of it.
    section[PlayerData::xpKey()] = 20;
    profile()->loadCloudDictionary(section);
    // Tells the observers about the loaded values, which is what sets the bar moving.
    profile()->didUpdate();
    stepFrames(70);
    EXPECT_EQ(bar->getLevelLabel()->getString(), "02") << "the text changes at the next rebuild";
    EXPECT_FLOAT_EQ(bar->getXPBar()->getPercentage(), 20);
}

}  // namespace
}  // namespace morvane
