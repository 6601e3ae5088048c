#pragma once
#include <functional>

#include "app/ResourceScene.h"
#include "data/Card.h"
#include "dialogs/ModalLayer.h"

namespace engine {
class Layer;
}  // namespace engine

namespace morvane {

class MenuBottomLayer;
class MenuTopLayer;
class ShopLayer;

// The main menu: the scene shown between runs, and the root of the back-key walk while it lives.
// It holds the bar of mode buttons and at most one mode screen at a time, shown as the bar's modal
// child; the mode screens are made by a factory that each screen's own code provides.
class MenuScene : public ResourceScene, public ModalLayer::Delegate {
public:
    // The mode screens, in the order of their buttons.
    enum Modal : int { NONE = 0, STORY = 1, CHALLENGE = 2, ARMORY = 3, SHOP = 4, TOURNAMENT = 5 };
    // Makes the screen of a mode (autoreleased), or null when it cannot.
    using ModalFactory = std::function<ModalLayer*(Modal)>;
    // The effects on the transition layer: sweeps for screens sliding out, air puffs for screens
    // sliding in.
    enum TransitionFX : int { SWEEP_TO_LEFT = 0, SWEEP_TO_RIGHT = 1, AIR_MIRRORED = 2, AIR = 3 };

    static constexpr int TOP_LAYER_Z_ORDER = 1;
    static constexpr int TRANSITION_LAYER_Z_ORDER = 2;

    static MenuScene* create();
    // The engine scene, then the screen name "principal" for analytics.
    bool init() override;
    ~MenuScene() override;

    void load() override;
    void previsit() override {}
    // The game context, then the first scene's.
    void unloadResources() override;

    // The live menu scene, or null.
    static MenuScene* searchMenuScene();

    // Offers the waiting idle prize; from the foreground it first gives way to the tournament prize.
    void claimPopup(bool fromForeground);

    // Offers the store rating once per install, after story level 1-8.
    bool openRating();
    // Set while a player level-up screen is up; the foreground handler leaves the idle prize alone then.
    bool isLevelUpRunning() const { return _levelUpRunning; }

    // The entry after the reward screens: the unlocks with their bubbles, then the tutorials they
    // start, the navigation wishes of the run screens and the level-up screens.
    void instantiateMenuNormally();
    // Opens the next pending player level-up screen; false when none opened.
    bool animateNextGlobalLevel();
    // Makes `id` the current hero.
    void changeCharacter(Card::Id id);
    // Plays one effect placed relative to `node`; unknown values do nothing.
    void addTransitionFX(TransitionFX fx, engine::Node* node);

    // ---- mode screens ----
    // The story map is the menu's own; the other modes' screens come from the factory when one is set.
    static void setModalFactory(ModalFactory factory);
    // The screen of a mode, or null.
    static ModalLayer* createModal(Modal modal);
    // False when `modal` is already the current one; otherwise the open screen slides out first.
    bool changeModal(Modal modal);
    // Builds the current mode screen anew.
    void restartModal();
    void instantiateNextModal(Modal previous);
    // Closes the open mode screen at once, without its delegate hooks.
    void removeCurrentModal();
    // Opens the map of the navigation state's mode on its world, with the panel open when asked,
    // then pages to the next world when asked.
    void goToSelectLevelLayer(bool showHeroPanel, bool goToNextWorld, float rankDelay);
    // Opens the armory on a hero and an armour slot.
    void goToArmoryLayer(Card::Id id, Card::ArmourType slot);
    // Opens the shop with the offered card of that id highlighted.
    void goToShopLayer(Card::Id id);
    // Opens the shop on its inventory tab at that card.
    void goToShopInventory(Card::Id id);
    // Opens the shop on its chests tab.
    void goToShopChests(bool highlight, int chestType);
    Modal getCurrentModal() const { return _currentModal; }
    Modal getNextModal() const { return _nextModal; }
    MenuTopLayer* getTopLayer() const { return _topLayer; }
    MenuBottomLayer* getBottomLayer() const { return _bottomLayer; }
    engine::Layer* getTransitionLayer() const { return _transitionLayer; }

    // ---- the mode screens' stages ----
    void willAddAsModal(ModalLayer* screen) override;
    void didAddAsModal(ModalLayer* screen) override;
    void willDismiss(ModalLayer* screen) override;
    void didDismiss(ModalLayer* screen, bool flag) override;

    // Adds `screen` over the menu with the bar of mode buttons, the open mode screen and the backdrop
    // blurred under it, as the menu's own screens and prompts open.
    void openOverMenu(ModalLayer* screen);

private:
    static MenuScene* _current;

    void buildLayers();
    // Opens the reveal of pending cards, else the pending trophy; false when neither waits.
    bool openPendingRewards();
    // The menu's skippable ad, when its visits ask for one.
    void showMenuInterstitial();
    // Opens a mode screen directly, without its intro, with its top-bar button marked.
    void openDirectly(Modal modal, ModalLayer* screen);
    // Opens the shop directly, shown as `show` asks.
    void openShop(const std::function<void(ShopLayer*)>& show);
    void runEntryChain();

    MenuBottomLayer* _bottomLayer = nullptr;
    MenuTopLayer* _topLayer = nullptr;
    bool _levelUpRunning = false;
    Modal _currentModal = NONE;
    Modal _nextModal = NONE;
    engine::Layer* _transitionLayer = nullptr;
};

}  // namespace morvane
