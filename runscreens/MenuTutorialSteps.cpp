/*
 * Drives the menu tutorials from a table that maps a tutorial id to a list of step functions. The
 * tutorial manager calls perform() with an id and a step number; the chosen function looks up its
 * target on the live menu and hands it back to the manager to be pointed at. The lookups start
 * from the open menu scene, its top or bottom layer or the top popup, and give null as soon as a
 * link in that chain is missing. Steps hold no menu pointers between calls, because the table
 * outlives the menu's screens.
 */
#include "runscreens/MenuTutorialSteps.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "data/CardTable.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Layer.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SelectLevelPanel.h"
#include "menus/SelectLevelStat.h"
#include "meta/ArmoryLayer.h"
#include "meta/ChestConveyorBelt.h"
#include "platform/AnalyticsManager.h"
#include "platform/Bridge.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialStepLayer.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using Step = std::function<void(TutorialManager&)>;
using Arrow = TutorialManager::ArrowDirection;

constexpr float kDelay = 0.5f;
constexpr float kShortDelay = 0.25f;
constexpr float kLongDelay = 1.2f;
constexpr float kTintSeconds = 0.25f;
// Names the scheduled wait, so that the callback can cancel exactly this one on the step layer.
constexpr const char* kArmoryWaitKey = "ARMORY_DELAY";

// Root of the story and armory lookups; null while no menu scene is found.
MenuTopLayer* topLayer() {
    MenuScene* menu = MenuScene::searchMenuScene();
    return menu ? menu->getTopLayer() : nullptr;
}

void ftue(const char* name) { AnalyticsManager::getInstance()->sendFtueEvent(name); }

// Takes a function instead of a button because the table is built once, while the button has to be
// the one on screen when the step runs.
Step highlight(std::function<ScalableItem*()> item, float delay, Arrow arrow) {
    return [item, delay, arrow](TutorialManager& manager) {
        ScalableItem* target = item();
        // The item serves as both nodes of the call; upgradeInDialog() and freeChest() pass a
        // different second node.
        manager.highlightItem(target, target, delay, arrow);
    };
}

// Wraps a step so that its event is sent first. The event therefore counts the step as begun, even
// if its target turns out to be missing.
Step withFtue(const char* name, Step step) {
    return [name, step](TutorialManager& manager) {
        ftue(name);
        step(manager);
    };
}

// The armory button turns white again (it may still be tinted by the bar) before it is pointed at.
Step highlightArmoryButton() {
    return [](TutorialManager& manager) {
        ScalableItem* button = MenuTutorialSteps::armoryButton();
        // The null test covers the tint only; a missing button is still passed on to the manager.
        if (button) button->runAction(engine::TintTo::create(kTintSeconds, 255, 255, 255));
        manager.highlightItem(button, button, kShortDelay, TutorialManager::BELOW);
    };
}

// Waits frame by frame for the armory to be the open screen, then points at one of its tabs.
Step highlightArmoryTabWhenOpen(Card::ArmourType tab) {
    return [tab](TutorialManager& manager) {
        TutorialStepLayer* layer = manager.getStepLayer();
        // Ends without setTutorialDone(), so the tutorial is not recorded as finished.
        if (!layer) return manager.end();
        layer->schedule(
            [&manager, layer, tab](float) {
                // The armory may not be the open screen yet when the step begins, so its tab
                // cannot be looked up before this test passes.
                if (!MenuTutorialSteps::isArmoryOpen()) return;
                // Ends the wait once the armory is there; otherwise the tab would be highlighted
                // again on later frames.
                layer->unschedule(kArmoryWaitKey);
                ScalableItem* button = MenuTutorialSteps::armoryTab(static_cast<int>(tab));
                manager.highlightItem(button, button, kDelay, TutorialManager::ABOVE);
            },
            kArmoryWaitKey);
    };
}

// The id is stored as done before the tutorial is ended. This is what separates a completed
// tutorial from one that merely stops.
Step finish(int id) {
    return [id](TutorialManager& manager) {
        manager.setTutorialDone(id);
        manager.end();
    };
}

Step armoryLevelButton() {
    return [](TutorialManager& manager) {
        // Level ids are text with numbers from 1, while levelButton() counts from 0: the id "4"
        // asks for index 3. The unlocking level is read when the step runs, not when the table is
        // built.
        const int number = Utilities::stoi(NavigationManager::getInstance()->getUnlockArmoryLevel().id.level);
        ScalableItem* button = MenuTutorialSteps::levelButton(number - 1);
        manager.highlightItem(button, button, kDelay, TutorialManager::LEFT);
    };
}

Step armoryHint() {
    return [](TutorialManager& manager) {
        // Shows a bubble at the strength badge instead of highlighting a button.
        manager.showHelpBubble(MenuTutorialSteps::strengthBadge(),
                               LocalizableManager::getInstance()->getStringForKey("TUTORIAL_ARMORY"), kDelay);
    };
}

Step upgradeInDialog() {
    return [](TutorialManager& manager) {
        // The button is the target, and the dialog's description background goes along as the
        // second node.
        manager.highlightItem(MenuTutorialSteps::dialogMainButton(), MenuTutorialSteps::dialogDescription(), kDelay,
                              TutorialManager::LEFT);
    };
}

Step freeChest() {
    return [](TutorialManager& manager) {
        manager.highlightItem(MenuTutorialSteps::chestButton(), MenuTutorialSteps::beltBackground(), kDelay,
                              TutorialManager::ABOVE);
    };
}

// The wrapped step starts as soon as the request call returns; no answer from the player is looked
// at here.
Step askNotificationsThen(Step step) {
    return [step](TutorialManager& manager) {
        Bridge::getInstance()->localnotifications_ask_permissions();
        step(manager);
    };
}

// Each tutorial's steps; the last entry is every step from its index on.
const std::map<int, std::vector<Step>>& stepTables() {
    // Built on the first call and kept for the life of the program. Position in a list is the step
    // number, so inserting an entry shifts the later ones. Each list needs at least one entry and
    // must end with finish(), because perform() repeats the last entry for higher step numbers.
    static const std::map<int, std::vector<Step>> tables = {
        {TutorialManager::FIRST_PLAY,
         {highlight(MenuTutorialSteps::storyButton, kDelay, TutorialManager::BELOW),
          highlight([] { return MenuTutorialSteps::levelButton(0); }, kDelay, TutorialManager::RIGHT),
          highlight(MenuTutorialSteps::playButton, kDelay, TutorialManager::ABOVE),
          finish(TutorialManager::FIRST_PLAY)}},
        {TutorialManager::WEAPON_UPGRADE,
         {highlight(MenuTutorialSteps::storyButton, kDelay, TutorialManager::BELOW), armoryLevelButton(), armoryHint(),
          withFtue("Tutorial_Weapon_Start", highlightArmoryButton()),
          withFtue("Tutorial_Weapon_Armory", highlightArmoryTabWhenOpen(Card::ArmourType::WEAPON)),
          withFtue("Tutorial_Weapon_Weapon",
                   highlight(MenuTutorialSteps::armoryCurrentCard, kLongDelay, TutorialManager::LEFT)),
          withFtue("Tutorial_Weapon_Sword", upgradeInDialog()),
          withFtue("Tutorial_Weapon_Upgrade", finish(TutorialManager::WEAPON_UPGRADE))}},
        {TutorialManager::CHESTS,
         {withFtue("Tutorial_Chest_Start", freeChest()),
          withFtue("Tutorial_Chest_Tap_Chest", [](TutorialManager& manager) { manager.endStep(false); }),
          finish(TutorialManager::CHESTS)}},
        {TutorialManager::EQUIP_ARMOUR,
         {askNotificationsThen(highlightArmoryButton()),
          withFtue("Tutorial_Armory_Start", highlightArmoryTabWhenOpen(Card::ArmourType::HELMET)),
          withFtue("Tutorial_Armory_Tap_Cap",
                   highlight(MenuTutorialSteps::armoryEquipButton, kLongDelay, TutorialManager::LEFT)),
          withFtue("Tutorial_Armory_Popup",
                   highlight(MenuTutorialSteps::dialogMainButton, kDelay, TutorialManager::LEFT)),
          withFtue("Tutorial_Armory_Confirm", finish(TutorialManager::EQUIP_ARMOUR))}},
    };
    return tables;
}

}  // namespace

bool MenuTutorialSteps::perform(TutorialManager& manager, int id, int step) {
    const auto& tables = stepTables();
    auto table = tables.find(id);
    // A negative step has to be refused here: converted to size_t it would become huge, be clamped
    // to the last entry and mark the tutorial as done.
    if (table == tables.end() || step < 0) return false;
    const std::vector<Step>& steps = table->second;
    // Clamps to the last entry. FIRST_PLAY has four, so step 3 and step 9 both run index 3, its
    // finish().
    steps[std::min<size_t>(static_cast<size_t>(step), steps.size() - 1)](manager);
    return true;
}

// ---- the menu's targets ----

SelectLevelLayer* MenuTutorialSteps::storyMap() {
    MenuTopLayer* bar = topLayer();
    // The top layer has one slot for the open screen, so the cast doubles as the test that this
    // screen is the story map.
    return bar ? dynamic_cast<SelectLevelLayer*>(bar->getMainMenuModalLayer()) : nullptr;
}

ScalableItem* MenuTutorialSteps::storyButton() {
    MenuTopLayer* bar = topLayer();
    return bar ? bar->getStoryButton() : nullptr;
}

ScalableItem* MenuTutorialSteps::armoryButton() {
    MenuTopLayer* bar = topLayer();
    return bar ? bar->getArmoryButton() : nullptr;
}

ScalableItem* MenuTutorialSteps::levelButton(int index) {
    SelectLevelLayer* map = storyMap();
    // A closed map counts as an empty list, which lets the range test below cover both cases.
    const std::vector<ScalableItem*> buttons = map ? map->getLevelButtons() : std::vector<ScalableItem*>{};
    // Index -1, which armoryLevelButton() would ask for with level number 0, gives null as well.
    return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(index)] : nullptr;
}

ScalableItem* MenuTutorialSteps::playButton() {
    SelectLevelLayer* map = storyMap();
    return map ? map->getPanel()->getPlayButton() : nullptr;
}

engine::Node* MenuTutorialSteps::strengthBadge() {
    SelectLevelLayer* map = storyMap();
    return map ? map->getPanel()->getBadge(SelectLevelStat::STRENGTH) : nullptr;
}
namespace {

// Looks into the same slot as storyMap(), this time for the armory; the tab, card and equip
// lookups and isArmoryOpen() rest on it.
ArmoryLayer* openArmory() {
    MenuTopLayer* bar = topLayer();
    return bar ? dynamic_cast<ArmoryLayer*>(bar->getMainMenuModalLayer()) : nullptr;
}

// The chest belt hangs on the bottom layer, so it can be found whichever screen the top layer has
// open.
ChestConveyorBelt* chestBelt() {
    MenuScene* menu = MenuScene::searchMenuScene();
    MenuBottomLayer* bottom = menu ? menu->getBottomLayer() : nullptr;
    return bottom ? bottom->getChestBelt() : nullptr;
}

}  // namespace

ScalableItem* MenuTutorialSteps::armoryTab(int tab) {
    ArmoryLayer* armory = openArmory();
    // The tab arrives as a plain int, because the header does not declare Card; it must hold a
    // Card::ArmourType value.
    return armory ? armory->getTab(static_cast<Card::ArmourType>(tab)) : nullptr;
}

ScalableItem* MenuTutorialSteps::armoryCurrentCard() {
    ArmoryLayer* armory = openArmory();
    return armory ? armory->getCardButton() : nullptr;
}

ScalableItem* MenuTutorialSteps::armoryEquipButton() {
    ArmoryLayer* armory = openArmory();
    return armory ? armory->getEquipButton() : nullptr;
}

bool MenuTutorialSteps::isArmoryOpen() { return openArmory() != nullptr; }

ScalableItem* MenuTutorialSteps::dialogMainButton() {
    // Takes whichever popup is on top, without checking that it is the dialog the tutorial
    // expects.
    Popup* dialog = Popup::getTopPopup();
    return dialog ? dialog->getMainButton() : nullptr;
}

engine::Node* MenuTutorialSteps::dialogDescription() {
    Popup* dialog = Popup::getTopPopup();
    return dialog ? dialog->getDescriptionBackground() : nullptr;
}

ScalableItem* MenuTutorialSteps::chestButton() {
    ChestConveyorBelt* belt = chestBelt();
    // A hidden belt counts as having no chest button, while beltBackground() does not look at
    // visibility.
    return belt && belt->isVisible() ? belt->getFrontChestButton() : nullptr;
}

engine::Node* MenuTutorialSteps::beltBackground() {
    ChestConveyorBelt* belt = chestBelt();
    return belt ? belt->getBackground() : nullptr;
}

}  // namespace morvane
