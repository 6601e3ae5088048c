#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace morvane {

class ScalableItem;
class SelectLevelLayer;
class TutorialManager;

// The steps of the tutorials that run on the menu: each step points at one button of the menu (or
// at one badge with a hint bubble), read from the menu when the step begins. A target that is not
// there stops the tutorial (not done) instead of pointing at nothing.
class MenuTutorialSteps {
public:
    // Performs step `step` of menu tutorial `id`; false when `id` is not a menu tutorial. Every step
    // past a tutorial's last one stores it as done and ends it.
    static bool perform(TutorialManager& manager, int id, int step);

    // ---- the menu's targets (null when not shown) ----
    static ScalableItem* storyButton();
    static ScalableItem* armoryButton();
    // The level button of the open story map at `index` (0 for the first level).
    // The open story map, or null.
    static SelectLevelLayer* storyMap();
    static ScalableItem* levelButton(int index);
    static ScalableItem* playButton();
    static engine::Node* strengthBadge();
    static ScalableItem* armoryTab(int tab);
    static ScalableItem* armoryCurrentCard();
    static ScalableItem* armoryEquipButton();
    static bool isArmoryOpen();
    static ScalableItem* dialogMainButton();
    static engine::Node* dialogDescription();
    static ScalableItem* chestButton();
    static engine::Node* beltBackground();
};

}  // namespace morvane
