/*
 * Builds a strip of hero avatars in a UI scene over a loaded profile, drives it with taps,
 * selectCharacter, unlock and stopBlending, and reads the result back through its items. The
 * callback handed to the strip writes hero ids into `chosen`, so a test can tell a selection that
 * calls back from a silent one. Tests about scrolling set the chosen hero first, then build the
 * strip and run frames; the others look at the state right after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/NavigationManager.h"
#include "characters/CharacterData.h"
#include "data/PlayerData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "meta/CharacterScroll.h"
#include "meta/UpgradeNotificator.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class CharacterScrollTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        testsupport::loadProfile();
        scene = testsupport::runUiScene({"texture_modal.plist", "texture_cards_01.plist"});
    }
    void TearDown() override {
        // Runs after the test body, so a sprite name that the loaded sheets lack fails even a test
        // that looks at no sprites.
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    CharacterScroll* strip(CharacterScroll::Screen screen = CharacterScroll::LEVEL_SELECTION) {
        // A null hero is recorded as Card::NONE and not skipped, so the size of `chosen` equals
        // the number of calls. The lambda holds the fixture, which has to outlive the strip.
        CharacterScroll* made = CharacterScroll::create(
            screen, [this](CharacterData* hero) { chosen.push_back(hero ? hero->getId() : Card::NONE); });
        if (!made) return nullptr;
        scene->addChild(made);
        made->setPosition(512, 384);
        return made;
    }
    // The centre is taken in the button's own space and then converted, so the tap lands on the
    // avatar wherever the strip's position and scrolling have put it.
    static void tap(ScalableItem* button) {
        const engine::Size size = button->getContentSize();
        testsupport::tapAt(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    static PlayerData* profile() { return PlayerData::getInstance(); }

    engine::Scene* scene = nullptr;
    std::vector<Card::Id> chosen;
};

TEST_F(CharacterScrollTest, OneAvatarPerPlayableHeroChainedWhileLocked) {
    // The blueprint and the level make hero 4 the one unlocked hero; the loop expects every other
    // entry to have both chains and a lock.
    profile()->addBlueprint(4);
    profile()->upgradeCharacterLevel(4);
    CharacterScroll* made = strip();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getItems().size(), profile()->getAllCharactersData().size());
    for (const auto& entry : made->getItems()) {
        const bool locked = entry.first != 4;
        EXPECT_EQ(entry.second.chains != nullptr, locked) << entry.first;
        EXPECT_EQ(entry.second.lock != nullptr, locked) << entry.first;
        ASSERT_NE(entry.second.portrait, nullptr) << entry.first;
        EXPECT_EQ(entry.second.button->getSFX(), "sfx_button_selector.ogg");
    }
    EXPECT_EQ(made->getSelected(), Card::CHARACTER_C1_01) << "nothing selected by the strip itself";
}

TEST_F(CharacterScrollTest, TappingAnotherAvatarSelectsAndCallsBackTheSelectedOneDoesNothing) {
    CharacterScroll* made = strip();
    // With these flags a selection made from code leaves `chosen` empty, so the sizes checked
    // below count taps alone.
    made->selectCharacter(3, true, false, false);
    EXPECT_TRUE(chosen.empty());
    // Every hero is locked: selecting still works and calls back.
    const Card::Id other = profile()->getAllCharactersData().at(1)->getId();
    // The second hero of the profile must not be 3, or this tap would hit the avatar that is
    // already selected and call nobody.
    tap(made->getItems().at(other).button);
    EXPECT_EQ(chosen, std::vector<Card::Id>{other});
    EXPECT_EQ(made->getSelected(), other);
    tap(made->getItems().at(other).button);
    EXPECT_EQ(chosen.size(), 1u);
    const CharacterScroll::Item& selected = made->getItems().at(other);
    EXPECT_EQ(selected.background->getColor(), CharacterScroll::SELECTED_COLOR);
    EXPECT_EQ(selected.button->getLocalZOrder(), 1);
    // Hero 3 was selected before the tap, so its dimmed colours show that a change of selection
    // restyles the old avatar as well as the new one.
    const CharacterScroll::Item& dimmed = made->getItems().at(3);
    EXPECT_EQ(dimmed.background->getColor(), CharacterScroll::UNSELECTED_COLOR);
    EXPECT_EQ(dimmed.background->getOpacity(), 100);
    EXPECT_EQ(dimmed.lock->getOpacity(), 150);
    ASSERT_NE(made->getGlow(), nullptr);
    ASSERT_NE(made->getPulse(), nullptr);
    // Hanging on the beat node, the pulse moves with the selected avatar and has to change parent
    // when the selection changes.
    EXPECT_EQ(made->getPulse()->getParent(), selected.button->getBeatNode());
}

TEST_F(CharacterScrollTest, UnlockTakesOffTheSelectedPadlockOnlyAndCallsNobody) {
    CharacterScroll* made = strip();
    // unlock takes no id and works on the current selection, so hero 4 must be selected first.
    // Hero 3 is the neighbour that has to keep its lock.
    made->selectCharacter(4, true, false, false);
    made->unlock();
    EXPECT_EQ(made->getItems().at(4).chains, nullptr);
    EXPECT_EQ(made->getItems().at(4).lock, nullptr);
    EXPECT_NE(made->getItems().at(3).lock, nullptr);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(CharacterScrollTest, StopBlendingFadesThePulseAndGlowAway) {
    CharacterScroll* made = strip();
    made->selectCharacter(3, true, false, false);
    made->stopBlending();
    // No frame runs after stopBlending, so the strip has to drop both pointers in the call itself
    // and not when a fade ends.
    EXPECT_EQ(made->getPulse(), nullptr);
    EXPECT_EQ(made->getGlow(), nullptr);
}

TEST_F(CharacterScrollTest, TheTitleKeepsItsScaleWhenItFits) {
    CharacterScroll* made = strip();
    ASSERT_NE(made->getTitle(), nullptr);
    EXPECT_EQ(made->getTitle()->getString(), "CHARACTERS");
    EXPECT_FLOAT_EQ(made->getTitle()->getConfig().scale, CharacterScroll::TITLE_SCALE);
    // The room for the title is 0.9 * 260 = 234 units; the extra 0.01 absorbs float rounding.
    EXPECT_LE(made->getTitle()->getBoundingBox().size.width, 0.9f * 260 + 0.01f);
}

TEST_F(CharacterScrollTest, TheStripScrollsToTheChosenHeroAndStaysAtItsStartWithoutOne) {
    // Both fields get an id that is meant to match no hero, so neither of them can give the strip
    // a target.
    NavigationManager::getInstance()->character = 99;
    NavigationManager::getInstance()->tournamentCharacter = 99;
    CharacterScroll* still = strip();
    stepFrames(130);
    // Without a chosen hero only the scroll view's own start nudge runs: the strip stays at its start.
    EXPECT_LT(still->getScrollView()->getScrolledPercentHorizontal(), 50) << "no chosen hero, no scroll to it";
    // Set before the second strip is created, which then has a hero to scroll to. The first strip
    // stays in the scene but is not read again.
    NavigationManager::getInstance()->character = profile()->getAllCharactersData().back()->getId();
    CharacterScroll* scrolled = strip();
    stepFrames(130);
    const float percent = scrolled->getScrollView()->getScrolledPercentHorizontal();
    // A NaN would fail the comparison below too; the check of its own tells a broken division from
    // a strip that only stopped too early.
    EXPECT_FALSE(std::isnan(percent));
    EXPECT_GT(percent, 50) << "the last hero is at the far end";
}

TEST_F(CharacterScrollTest, TheTournamentStripListsTheTournamentHeroes) {
    CharacterScroll* made = strip(CharacterScroll::TOURNAMENT);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getItems().size(), 3u);
    EXPECT_EQ(made->getItems().count(15), 1u);
}

TEST_F(CharacterScrollTest, TheArmoryStripCarriesAHeroBadgeOnEachAvatar) {
    CharacterScroll* made = strip(CharacterScroll::ARMORY);
    for (const auto& entry : made->getItems()) {
        int badges = 0;
        for (engine::Node* child : entry.second.button->getBeatNode()->getChildren()) {
            auto* badge = dynamic_cast<UpgradeNotificator*>(child);
            // The bool adds 0 or 1, so just the notificators of the hero kind count. The cast
            // gives null for other children, and the && keeps getKind from being called on them.
            badges += badge && badge->getKind() == UpgradeNotificator::HERO_ANY_UPGRADE;
        }
        EXPECT_EQ(badges, 1) << entry.first;
    }
    EXPECT_EQ(CharacterScroll::portraitFrame(16), "modal_character_avatar_t_02.png");
    EXPECT_EQ(CharacterScroll::portraitFrame(18), "");
}

}  // namespace
}  // namespace morvane
