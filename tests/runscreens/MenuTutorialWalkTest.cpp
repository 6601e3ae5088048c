/*
 * Walks the menu tutorials from start to finish on the live menu scene and checks what each one
 * leaves behind: the done flag, the analytics steps and the change to armour or cards. A test
 * first sets story progress and marks earlier tutorials done, because openMenuUntil stops at
 * whichever tutorial starts first. It then hands walk a list of targets, and walk calls press once
 * per target and waits for the tutorial's step number to rise. All of this runs on shared
 * singletons, so progress has to be in place before the menu is created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "characters/CharacterData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "menus/MenuScene.h"
#include "meta/CardsLayer.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "runscreens/MenuTutorialSteps.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialStepLayer.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/MetaFixture.h"
#include "tests/support/TouchProbe.h"
#include "ui/BubbleLayer.h"
#include "ui/FullscreenMask.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

// These ids have to agree with the balance data the fixture loads; the helmet must fit the hero's
// class, or the equip test has nothing to put on.
constexpr Card::Id kHero = 3;     // the first swordman
constexpr Card::Id kHelmet = 35;  // a swordman's helmet
constexpr int kPatience = 240;    // frames a step may take to show

TutorialManager* tutorials() { return TutorialManager::getInstance(); }

// What the player presses at one step: a button of the menu, or anywhere (a hint bubble).
using Target = std::function<engine::Node*()>;
// Returning null is the signal to press that there is no node to aim at, so it taps the fixed
// point (512, 384) instead.
engine::Node* anywhere() { return nullptr; }

// Where the player sees the node's middle.
engine::Vec2 drawnCentre(engine::Node* node) {
    // The middle is taken in the node's own space and then converted, so the result follows the
    // node wherever the screen has placed it.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
}

// The menu tutorials walked through by taps on the live menu: a player past story level 1-1 with the
// first swordman at level 1 wearing its class's starting pieces (no helmet).
class MenuTutorialWalkTest : public testsupport::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        loadSheets({"texture_menu.plist", "texture_select_level.plist", "texture_tutorial.plist", "texture_gui.plist"});
        // The flag is static, so a scene switch left open by an earlier test in the same process
        // would otherwise carry over into this one.
        SceneManager::isTransitioningBetweenScenes = false;
        // The first weapon's level costs one shared material, the one the armory's unlock grants.
        engine::ValueMap balance = metaBalance();
        // The rows are edited by reference inside the local balance table, and every armour other
        // than the named weapon keeps its own costs.
        for (engine::Value& armour : balance["armours"].asValueVector()) {
            engine::ValueMap& row = armour.asValueMap();
            if (row["name"].asString() != "ARMOUR_WEAPON_C1_01") continue;
            row["materials"] = engine::ValueVector{engine::ValueMap{{"MATERIAL_SHARED_01", 1}},
                                                   engine::ValueMap{{"MATERIAL_SHARED_01", 1}}};
        }
        // The new costs reach the game only through this load, so it has to come after the edit
        // above.
        GameData::getInstance()->load(balance);
        Inventory::getInstance()->load();
        PlayerData::getInstance()->load();
        testsupport::loadLevelCatalogue({{"PRIMARY_MODE", "1", "1"},
                                         {"PRIMARY_MODE", "1", "2"},
                                         {"PRIMARY_MODE", "1", "3"},
                                         {"PRIMARY_MODE", "1", "4"},
                                         {"PRIMARY_MODE", "1", "6"},
                                         {"PRIMARY_MODE", "2", "2"}});
        // The blueprint comes before the level upgrade, and the character is chosen last, once it
        // is at level 1.
        profile()->addBlueprint(kHero);
        profile()->upgradeCharacterLevel(kHero);
        NavigationManager::getInstance()->setCharacter(kHero);
        // openMenuUntil stops at the first tutorial that runs, whatever its id, so these two must
        // count as done or they could take the place of the one under test.
        for (int id : {TutorialManager::BASICS, TutorialManager::FIRST_PLAY}) tutorials()->setTutorialDone(id);
    }
    // Story levels 1-1 up to `current` - 1 won, `current` the one to play.
    static void reachStoryLevel(int current) {
        // State 2 stands for won and 1 for open to play. With current = 3, levels 1-1 and 1-2 get
        // 2 and 1-3 gets 1; with current = 1 the loop does nothing and 1-1 alone is opened.
        for (int level = 1; level < current; ++level)
            testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", std::to_string(level), 2);
        testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", std::to_string(current), 1);
    }
    // Opens the menu and taps its unlock bubbles away until tutorial `id` runs.
    bool openMenuUntil(int id) {
        MenuScene* menu = MenuScene::create();
        SceneManager::loadNextScene(menu, SceneManager::IMMEDIATE);
        // The budget is 4 * 240 = 960 frames. A tap goes out on frames 29, 59, 89 and so on, which
        // leaves each bubble about half a second to appear before it is tapped away.
        for (int frame = 0; frame < 4 * kPatience && !tutorials()->running; ++frame) {
            stepFrames(1);
            if (frame % 30 == 29) testsupport::tapAt({512, 384});
        }
        // Fails both when no tutorial started in time and when a different one did, so a wrong
        // setup shows up here and not in the middle of a walk.
        return tutorials()->running && tutorials()->currentId == id;
    }
    // Waits for the step to show its mask or bubble, then presses the target (or taps the bubble away).
    static bool press(const Target& target) {
        for (int frame = 0; frame < kPatience; ++frame) {
            stepFrames(1);
            TutorialStepLayer* layer = tutorials()->getStepLayer();
            // There may be no step layer for some frames between steps, so a missing one means
            // wait and not fail.
            if (!layer) continue;
            bool shown = false;
            // A step counts as shown once its layer has a mask or a bubble among its direct
            // children; a tap before that could arrive while the step is not yet listening.
            for (engine::Node* child : layer->getChildren())
                shown = shown || dynamic_cast<FullscreenMask*>(child) || dynamic_cast<BubbleLayer*>(child);
            if (!shown) continue;
            // The target is looked up only now, because the button may belong to a screen or
            // dialog that an earlier press opened and that did not exist when the list was built.
            engine::Node* node = target();
            testsupport::tapAt(node ? drawnCentre(node) : engine::Vec2(512, 384));
            return true;
        }
        return false;
    }
    // Presses every target in turn; each press moves the tutorial on by a step (or ends it).
    static void walk(int id, const std::vector<Target>& targets) {
        for (size_t i = 0; i < targets.size(); ++i) {
            // The step number is read before the press, since the press itself may already move
            // the tutorial on.
            const int step = tutorials()->getCurrentStep();
            // A failed ASSERT returns from walk alone; the calling test carries on with its own
            // checks, so later failures can follow from this one.
            ASSERT_TRUE(press(targets[i])) << "tutorial " << id << " press " << i << " never shown";
            // The last press ends the tutorial instead of raising the step, so the wait also stops
            // when nothing is running any more.
            for (int frame = 0; frame < kPatience && tutorials()->running && tutorials()->getCurrentStep() == step;
                 ++frame)
                stepFrames(1);
            ASSERT_TRUE(!tutorials()->running || tutorials()->getCurrentStep() > step)
                << "tutorial " << id << " press " << i << " did not move on";
        }
        // Half a second more lets whatever the last press set off play out before the test looks
        // at the results.
        stepFrames(30);
    }
    static bool ftue(const char* step) { return AnalyticsManager::getInstance()->isFtueEventSent(step); }
    static CharacterData* hero() { return profile()->getCharacterData(kHero); }
};

// With 1-1 won and no later tutorial marked done, the weapon tutorial is the one that starts. The
// seven presses go through the story button, the level button, a hint bubble, the armory button,
// its tab, the card and the dialog's button; the two functions that take an index are wrapped in
// lambdas to fit Target.
TEST_F(MenuTutorialWalkTest, TheWeaponTutorialLeadsThroughTheLevelsHintToTheArmoryAndUpgradesTheSword) {
    reachStoryLevel(2);
    ASSERT_TRUE(openMenuUntil(TutorialManager::WEAPON_UPGRADE));
    const int before = hero()->getArmour(Card::ArmourType::WEAPON)->getLevel();
    walk(TutorialManager::WEAPON_UPGRADE,
         {MenuTutorialSteps::storyButton, [] { return MenuTutorialSteps::levelButton(1); }, anywhere,
          MenuTutorialSteps::armoryButton, [] { return MenuTutorialSteps::armoryTab(1); },
          MenuTutorialSteps::armoryCurrentCard, MenuTutorialSteps::dialogMainButton});
    EXPECT_TRUE(tutorials()->isTutorialDone(TutorialManager::WEAPON_UPGRADE));
    EXPECT_FALSE(tutorials()->running);
    for (const char* step : {"Tutorial_Weapon_Start", "Tutorial_Weapon_Armory", "Tutorial_Weapon_Weapon",
                             "Tutorial_Weapon_Sword", "Tutorial_Weapon_Upgrade"})
        EXPECT_TRUE(ftue(step)) << step;
    // The fixture set the cost to the one shared material that the armory's unlock grants, so the
    // upgrade can be paid although the profile was given no materials here.
    EXPECT_EQ(hero()->getArmour(Card::ArmourType::WEAPON)->getLevel(), before + 1) << "upgraded for free";
    // A tutorial that ended without handing input back would leave the menu dead to the player.
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

TEST_F(MenuTutorialWalkTest, TheChestTutorialOpensTheBeltsFrontChestForFree) {
    reachStoryLevel(3);
    tutorials()->setTutorialDone(TutorialManager::WEAPON_UPGRADE);
    // Taken before the menu opens, so gems spent at any point of the tutorial would show in the
    // comparison at the end.
    const int gems = profile()->getHardCurrency();
    ASSERT_TRUE(openMenuUntil(TutorialManager::CHESTS));
    walk(TutorialManager::CHESTS, {MenuTutorialSteps::chestButton});
    EXPECT_TRUE(tutorials()->isTutorialDone(TutorialManager::CHESTS));
    EXPECT_TRUE(ftue("Tutorial_Chest_Start"));
    EXPECT_TRUE(ftue("Tutorial_Chest_Tap_Chest"));
    // The reveal is a CardsLayer added straight under the menu scene, so a search of the direct
    // children is enough.
    bool revealed = false;
    for (engine::Node* child : MenuScene::searchMenuScene()->getChildren())
        revealed = revealed || dynamic_cast<CardsLayer*>(child);
    EXPECT_TRUE(revealed) << "the chest's cards are revealed";
    EXPECT_EQ(profile()->getHardCurrency(), gems);
}

// Progress up to 1-4 with the two earlier tutorials done leaves the armour tutorial as the next
// one. The helmet goes into the inventory before the menu opens, because the hero starts without
// one and the tutorial needs a piece to equip.
TEST_F(MenuTutorialWalkTest, TheArmourTutorialAsksForNotificationsAndEquipsTheNewHelmet) {
    reachStoryLevel(4);
    for (int id : {TutorialManager::WEAPON_UPGRADE, TutorialManager::CHESTS}) tutorials()->setTutorialDone(id);
    engine::RefPtr<Card> helmet(Card::createDefault(kHelmet));
    Inventory::getInstance()->addCard(helmet.get());
    ASSERT_TRUE(openMenuUntil(TutorialManager::EQUIP_ARMOUR));
    walk(TutorialManager::EQUIP_ARMOUR,
         {MenuTutorialSteps::armoryButton, [] { return MenuTutorialSteps::armoryTab(2); },
          MenuTutorialSteps::armoryEquipButton, MenuTutorialSteps::dialogMainButton});
    EXPECT_TRUE(tutorials()->isTutorialDone(TutorialManager::EQUIP_ARMOUR));
    // The permission request is seen as a call recorded on the Java side; a count of exactly 1
    // also catches asking twice.
    EXPECT_EQ(testsupport::javaSide().journal().count("localnotifications_ask_permissions"), 1u);
    for (const char* step :
         {"Tutorial_Armory_Start", "Tutorial_Armory_Tap_Cap", "Tutorial_Armory_Popup", "Tutorial_Armory_Confirm"})
        EXPECT_TRUE(ftue(step)) << step;
    // The slot starts empty, so it must be known to be filled before its id is read on the next
    // line.
    ASSERT_NE(hero()->getArmour(Card::ArmourType::HELMET), nullptr);
    EXPECT_EQ(hero()->getArmour(Card::ArmourType::HELMET)->getId(), kHelmet);
}

}  // namespace
}  // namespace morvane
