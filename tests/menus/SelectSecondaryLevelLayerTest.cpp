/*
 * Checks the challenge map, where each world belongs to a hero, together with its count-ups,
 * trophy screens and first-visit bubbles. Tests that show a map store the records of world "1"
 * first, then open the map and look either at once or after stepped frames. One hero is unlocked
 * and one left locked, so both kinds of world panel appear side by side. Two static helpers for
 * scrolling and stat needs are checked by plain numbers without a map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/render/ProgramCache.h"
#include "menus/BlendableItem.h"
#include "menus/SelectSecondaryLevelLayer.h"
#include "meta/TrophyLayer.h"
#include "run/WorldState.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/MetaFixture.h"
#include "tests/support/TouchProbe.h"
#include "ui/BubbleLayer.h"
#include "ui/GameLabel.h"
#include "ui/SecondaryProgress.h"
#include "ui/SpeechBubble.h"

namespace morvane {
namespace {

using testsupport::stepFrames;
using Mode = LevelLoader::Info::Mode;

constexpr Card::Id kHero = Card::CHARACTER_C1_01;  // challenge world "1"
constexpr Card::Id kLocked = 7;                    // challenge world "2"

// Gives the tests a profile in which kHero is unlocked and kLocked is left as it starts.
class SelectSecondaryLevelLayerTest : public testsupport::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        loadSheets({"texture_challenge.plist", "texture_flares.plist", "texture_select_character.plist",
                    "texture_objective.plist"});
        engine::ProgramCache::getInstance()->loadProgram("shader_hueshift");
        // The first-visit bubbles would otherwise cover the map; the one test about them takes
        // this mark away again.
        profile()->setChallengeNotFirstTime();
        profile()->addBlueprint(kHero);
        profile()->upgradeCharacterLevel(kHero);
    }
    // Worlds "1" and "2" of two levels each; the states of world "1" and whether its second is fresh.
    static void makeWorlds(int first, int second, bool fresh) {
        // World "2" gets levels but no records. The fresh flag becomes "completed" on level 2 of
        // world "1" only, and that is what makes the map count its progress up.
        testsupport::loadLevelCatalogue({{"SECONDARY_MODE", "1", "1"},
                                         {"SECONDARY_MODE", "1", "2"},
                                         {"SECONDARY_MODE", "2", "1"},
                                         {"SECONDARY_MODE", "2", "2"}});
        const std::pair<const char*, int> states[] = {{"1", first}, {"2", second}};
        for (const auto& [level, state] : states) {
            DataManager::getInstance()->setValueMapForKey(
                WorldState::levelStoredKey(Mode::SECONDARY_MODE, "1", level),
                engine::ValueMap{{"state", state},
                                 {"unlocked", false},
                                 {"completed", fresh && std::string(level) == "2"},
                                 {"rank", 4},
                                 {"rank_updated", false}});
        }
        WorldState::getInstance()->load();
    }
    // Unlike a full opening this steps no frames, so a caller can check what holds the moment the
    // map is added. A map that could not be created comes back as null.
    SelectSecondaryLevelLayer* open() {
        SelectSecondaryLevelLayer* map = SelectSecondaryLevelLayer::create(true);
        if (!map) return nullptr;
        map->addAsModal(scene);
        return map;
    }
    // Trophy screens are added to the scene beside the map, not under it, so the scene's own
    // children are searched.
    std::vector<TrophyLayer*> trophies() const {
        std::vector<TrophyLayer*> found;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* trophy = dynamic_cast<TrophyLayer*>(child)) found.push_back(trophy);
        }
        return found;
    }
};

TEST_F(SelectSecondaryLevelLayerTest, AStripThatFillsTheMaskDoesNotScrollAndGivesNoNaN) {
    float percent = 0.0f;
    // The return value says whether there is anything to scroll, and `percent` only counts when it
    // is true. A strip of 400 in a mask of 400 has an overhang of 0, which must not become a
    // divisor.
    EXPECT_FALSE(SelectSecondaryLevelLayer::scrollPercent(10.0f, 50.0f, 400.0f, 400.0f, percent)) << "four worlds";
    EXPECT_FALSE(SelectSecondaryLevelLayer::scrollPercent(10.0f, 50.0f, 400.0f, 300.0f, percent)) << "fewer";
    // A strip of 600 reaches 200 beyond the mask and does scroll. The result of 250 shows that the
    // helper does not limit it to 100.
    ASSERT_TRUE(SelectSecondaryLevelLayer::scrollPercent(150.0f, 50.0f, 400.0f, 600.0f, percent));
    EXPECT_FLOAT_EQ(percent, 250.0f);
    EXPECT_FALSE(std::isnan(percent));
}

TEST_F(SelectSecondaryLevelLayerTest, AFlyingLevelNeverChecksStrengthAndAGroundLevelNeverDexterity) {
    // The stat that does not apply gets a need of 1 in place of the level's own: needs of 30, 20
    // and 10 become strength 1 when flying and dexterity 1 on the ground.
    const auto flying = SelectSecondaryLevelLayer::needsOf(true, 30, 20, 10);
    EXPECT_EQ(flying.strength, 1);
    EXPECT_EQ(flying.dexterity, 10);
    const auto ground = SelectSecondaryLevelLayer::needsOf(false, 30, 20, 10);
    EXPECT_EQ(ground.strength, 30);
    EXPECT_EQ(ground.toughness, 20);
    EXPECT_EQ(ground.dexterity, 1);
}

TEST_F(SelectSecondaryLevelLayerTest, PanelsPerWorldABarOnlyForUnlockedHeroesAndInputBackAtOnceWithoutCountUps) {
    makeWorlds(2, 1, false);
    SelectSecondaryLevelLayer* map = open();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getWorldButtons().size(), 2u);
    // Two worlds but a single bar, as the second hero is locked. No frame has been stepped, so
    // without a count-up input has to be free straight away.
    ASSERT_EQ(map->getProgressBars().size(), 1u);
    EXPECT_EQ(map->getProgressBars()[0]->getHero(), kHero);
    EXPECT_EQ(map->getPendingIntros(), 0);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    EXPECT_NE(map->getBigTrophy(kHero), nullptr);
    EXPECT_EQ(map->getBigTrophy(kLocked), nullptr);
}

TEST_F(SelectSecondaryLevelLayerTest, ALockedHeroGetsABubbleAndAnOpenWorldItsDetailPanel) {
    makeWorlds(2, 1, false);
    SelectSecondaryLevelLayer* map = open();
    ASSERT_NE(map, nullptr);
    stepFrames(90);
    // The locked world must not open a panel; the next tap, on the unlocked one, shows that the
    // map still reacts.
    map->worldTapped(nullptr, kLocked);
    EXPECT_EQ(map->getPanelContainer(), nullptr);
    map->worldTapped(map->getProgressBars()[0], kHero);
    ASSERT_NE(map->getPanelContainer(), nullptr);
    EXPECT_EQ(NavigationManager::getInstance()->worldId, "1");
    // Level 1 is won and level 2 open, so the tap picks level 2 as the one to play.
    EXPECT_EQ(NavigationManager::getInstance()->levelId, "2");
    stepFrames(60);
    EXPECT_TRUE(map->didTapAndroidBackButton()) << "closes the panel, not the map";
    stepFrames(30);
    EXPECT_EQ(map->getPanelContainer(), nullptr);
    EXPECT_FALSE(map->isDismissing());
}

TEST_F(SelectSecondaryLevelLayerTest, ACountUpPassingTwoTiersOpensTwoTrophyScreensAndBlocksInputUntilItEnds) {
    // Both levels are won but the second only just now, so the bar climbs from one of two, 50 %,
    // to 100 %.
    makeWorlds(2, 2, true);
    SelectSecondaryLevelLayer* map = open();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getPendingIntros(), 1);
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled());
    // 150 frames, 2.5 s, let the count-up run to its end, when the number of pending intros falls
    // back to zero.
    stepFrames(150);
    EXPECT_EQ(map->getPendingIntros(), 0);
    EXPECT_GE(trophies().size(), 2u) << "100 % of two levels passes every tier from 60 %";
    EXPECT_EQ(profile()->getPendingTrophy().first, kHero);
    // The number of trophies is left open above, but the profile must hold one pending entry for
    // each screen shown.
    EXPECT_EQ(profile()->getPendingTrophies().size(), trophies().size()) << "each screen's trophy survives a kill";
}

// The map's own first visit shows its three bubbles one after another, once per install.
TEST_F(SelectSecondaryLevelLayerTest, TheFirstVisitsThreeBubblesFollowOneAnotherAndNeverComeBack) {
    makeWorlds(2, 1, false);
    // Takes back the mark made in setup, so the profile counts as never having visited.
    DataManager::getInstance()->deleteValueForKey(PlayerData::challengeFirstTimeKey());
    ASSERT_TRUE(profile()->isChallengeFirstTime());
    // Returns the text of the bubble now showing. One that is on its way out is passed over, since
    // it can still hang on the map beside its successor; no bubble gives an empty text.
    auto bubbleText = [](SelectSecondaryLevelLayer* map) -> std::string {
        for (engine::Node* child : map->getChildren()) {
            auto* bubble = dynamic_cast<BubbleLayer*>(child);
            if (bubble && !bubble->isDismissing() && bubble->getBubble() && bubble->getBubble()->getLabel())
                return bubble->getBubble()->getLabel()->getString();
        }
        return "";
    };
    SelectSecondaryLevelLayer* map = open();
    ASSERT_NE(map, nullptr);
    // Each tap closes one bubble and brings the next, so the keys have to be in the order shown.
    // The 60 frames let the new bubble arrive before it is read and tapped.
    for (const char* key : {"CHALLENGE_FIRST_01", "CHALLENGE_FIRST_02", "CHALLENGE_FIRST_03"}) {
        testsupport::stepFrames(60);
        EXPECT_EQ(bubbleText(map), LocalizableManager::getInstance()->getStringForKey(key));
        testsupport::tapAt(engine::Vec2(512, 384));
    }
    testsupport::stepFrames(60);
    EXPECT_EQ(bubbleText(map), "");
    EXPECT_FALSE(profile()->isChallengeFirstTime());
    // The first map is dismissed and given time to go before a second one opens, so the empty text
    // at the end speaks for a new visit.
    map->dismiss(false);
    testsupport::stepFrames(30);

    map = open();
    testsupport::stepFrames(60);
    EXPECT_EQ(bubbleText(map), "") << "shown once";
}

}  // namespace
}  // namespace morvane
