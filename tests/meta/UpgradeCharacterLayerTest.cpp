/*
 * Checks the screen that presents a hero's level step: stars, stat texts and bars, the timing of
 * its tap and its callback. A hero is brought to a level through the profile, the layer is shown,
 * and frames are stepped past the break's intro and then the panel's animation, with checks at
 * each stage. The layer only presents the step, so the profile's level must be the same
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterData.h"
#include "data/PlayerData.h"
#include "engine/render/Sprite.h"
#include "meta/UpgradeCharacterLayer.h"
#include "meta/UpgradeStat.h"
#include "tests/support/MetaFixture.h"
#include "tests/support/TouchProbe.h"
#include "ui/ClippingBar.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

// The break's intro (about 16 frames), then the panel's 2.6 s.
constexpr int kIntroFrames = 16;
// At 60 frames a second, 2.6 s make 156 frames.
constexpr int kPanelFrames = 156;

class UpgradeCharacterLayerTest : public testsupport::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        loadSheets({"texture_upgrade_character.plist", "texture_break.plist", "texture_gui.plist"});
    }
    // The hero owned at `level` (0: its card only, still locked).
    static void own(Card::Id hero, int level) {
        engine::RefPtr<Card> card(Card::createDefault(hero));
        profile()->addCard(card.get());
        // Blueprints are added until an upgrade is allowed, then one level is taken, until the
        // wanted level is reached. The level must be one the hero can reach, or the inner loop
        // would not end. For level 0 the body does not run at all.
        while (profile()->getCharacterData(hero)->getLevel() < level) {
            while (!profile()->canUpgradeCharacter(hero)) profile()->addBlueprint(hero);
            profile()->upgradeCharacterLevel(hero);
        }
    }
    UpgradeCharacterLayer* show(Card::Id hero, int* closed) {
        // The callback writes through the pointer, so the caller's counter must live until the
        // layer is closed or gone.
        UpgradeCharacterLayer* layer = UpgradeCharacterLayer::create(hero, [closed] { ++*closed; });
        if (layer) layer->addAsModal(scene);
        return layer;
    }
    static std::vector<std::string> statTexts(const UpgradeCharacterLayer* layer) {
        std::vector<std::string> texts;
        for (const UpgradeStat* stat : layer->getStats()) texts.push_back(stat->getLabel()->getString());
        return texts;
    }
    static float centreX(engine::Node* node) {
        return node->convertToWorldSpace(engine::Vec2(0.5f * node->getContentSize().width, 0.0f)).x;
    }
    static int filledStars(const UpgradeCharacterLayer* layer) {
        // A frame counts as filled when it has a child, except the target frame, whose star
        // belongs to the step being shown. At level 2 the third frame is the target, so the result
        // is 2.
        int filled = 0;
        for (engine::Sprite* frame : layer->getStarFrames())
            filled += frame->getChildrenCount() > 0 && frame != layer->getTargetFrame();
        return filled;
    }
};

// Heroes of three levels whose strength rows are 0, 1 and the top (4: 20, 3: 30); toughness and
// dexterity are 1 at every level. Hero 4's break art has its title on the left, hero 3's on the right.
TEST_F(UpgradeCharacterLayerTest, TheStepFromTheHerosLevelFillsItsStarsAndGrowsItsStatsToTheNextRow) {
    // The target is a zero-based index, so it equals the level before the step: from level 2 the
    // third star is filled. Hero 4's strength stays at 0/20 because the first level's row is 0,
    // while hero 3 goes from 1/30 to 30/30 and a full bar.
    const struct {
        Card::Id hero;
        int level;
        const char* title;
        int target;
        std::vector<std::string> before, after;
        std::vector<float> barsAfter;
        bool titleOnTheLeft;
    } cases[] = {
        {4, 0, "UNLOCKED", 0, {"0/20", "0/1", "0/1"}, {"0/20", "1/1", "1/1"}, {0.0f, 100.0f, 100.0f}, true},
        {3, 2, "LEVEL UP", 2, {"1/30", "1/1", "1/1"}, {"30/30", "1/1", "1/1"}, {100.0f, 100.0f, 100.0f}, false},
    };
    for (const auto& row : cases) {
        own(row.hero, row.level);
        int closed = 0;
        UpgradeCharacterLayer* layer = show(row.hero, &closed);
        ASSERT_NE(layer, nullptr) << row.hero;
        EXPECT_EQ(layer->getStep().level, row.level);
        EXPECT_EQ(layer->getStep().topLevel, 3);
        // One frame beyond the intro, so the title exists while the stats still show their old
        // values.
        stepFrames(kIntroFrames + 1);
        ASSERT_NE(layer->getTitle(), nullptr) << row.hero;
        const std::string title = layer->getTitle()->getString();
        EXPECT_NE(title.find(row.title), std::string::npos) << title;
        EXPECT_EQ(title.find('%'), std::string::npos) << "formatted with the hero's name: " << title;
        ASSERT_EQ(layer->getStarFrames().size(), 3u);
        EXPECT_EQ(layer->getTargetFrame(), layer->getStarFrames()[static_cast<size_t>(row.target)]);
        EXPECT_EQ(filledStars(layer), row.level);
        EXPECT_EQ(statTexts(layer), row.before) << row.hero;

        stepFrames(kPanelFrames);
        EXPECT_EQ(statTexts(layer), row.after) << row.hero;
        for (size_t i = 0; i < layer->getStats().size(); ++i)
            EXPECT_FLOAT_EQ(layer->getStats()[i]->getBar()->getPercentage(), row.barsAfter[i]) << row.hero << i;
        // Title and stats are compared with the layer's middle, and a single flag covers both
        // because they must be on opposite sides.
        const float middle = 0.5f * layer->getContentSize().width;
        EXPECT_EQ(centreX(layer->getTitle()) < middle, row.titleOnTheLeft) << row.hero;
        EXPECT_EQ(centreX(layer->getStatsBackground()) > middle, row.titleOnTheLeft)
            << "the stats in the opposite corner";
        EXPECT_EQ(profile()->getCharacterData(row.hero)->getLevel(), row.level) << "the screen changes nothing";
        layer->removeFromParent();
    }
}

// Taps during the intro and the panel's 2.6 s do nothing; the first one after closes the screen and
// calls back once.
TEST_F(UpgradeCharacterLayerTest, TapsWaitForThePanelAndTheCallbackRunsOnce) {
    own(4, 0);
    int closed = 0;
    UpgradeCharacterLayer* layer = show(4, &closed);
    ASSERT_NE(layer, nullptr);
    // The second tap comes 6 frames before the panel is done. The 8 frames after the loop bring
    // the total to 16 + 150 + 8 = 174, two past the 172 that intro and panel take.
    for (int frames : {kIntroFrames, kPanelFrames - 6}) {
        stepFrames(frames);
        testsupport::tapAt({100, 100});
        EXPECT_FALSE(layer->canTap());
    }
    stepFrames(8);
    ASSERT_TRUE(layer->canTap());
    testsupport::tapAt({100, 100});
    // The second tap hits a screen that is already closing and must not run the callback again.
    testsupport::tapAt({100, 100});
    stepFrames(60);
    EXPECT_EQ(closed, 1);
}

// Over a scene the screen waits for its tap; with nowhere to show it, whatever waits on it goes on.
TEST_F(UpgradeCharacterLayerTest, ShownOverASceneItCallsBackAfterItsTapAndWithoutOneAtOnce) {
    own(4, 0);
    int closed = 0;
    // With no scene there is nothing to tap, so the callback runs before showOver() returns.
    UpgradeCharacterLayer::showOver(nullptr, 4, [&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    UpgradeCharacterLayer::showOver(scene, 4, [&closed] { ++closed; });
    // Still 1: over a real scene the call returns without running the callback, which comes after
    // the tap.
    EXPECT_EQ(closed, 1);
    stepFrames(kIntroFrames + kPanelFrames + 2);
    testsupport::tapAt({100, 100});
    stepFrames(60);
    EXPECT_EQ(closed, 2);
}

// A top value of 0 in the balance rows leaves the bar empty instead of dividing by it.
TEST_F(UpgradeCharacterLayerTest, AStatWithATopOfZeroShowsAnEmptyBar) {
    EXPECT_FLOAT_EQ(UpgradeStat::percentOf(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(UpgradeStat::percentOf(5, 20), 25.0f);
    // The text still shows the new value over the top, 2/0, while the bar stays at 0 through the
    // whole animation.
    UpgradeStat* stat = UpgradeStat::create(UpgradeStat::STRENGTH, 3, 1, 2, 0);
    ASSERT_NE(stat, nullptr);
    scene->addChild(stat);
    stat->animate(0.5f);
    stepFrames(40);
    EXPECT_FLOAT_EQ(stat->getBar()->getPercentage(), 0.0f);
    EXPECT_EQ(stat->getLabel()->getString(), "2/0");
    // A type value of 3 is refused with null, so callers have to check the result.
    EXPECT_EQ(UpgradeStat::create(static_cast<UpgradeStat::Type>(3), 3, 0, 1, 1), nullptr);
}

}  // namespace
}  // namespace morvane
