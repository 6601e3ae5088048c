#pragma once
#include <functional>
#include <string>
#include <vector>

#include "dialogs/ModalLayer.h"
#include "run/LevelData.h"
#include "run/WorldStateObserver.h"
#include "ui/ScalableItem.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

namespace morvane {

class GameLabel;
class MenuLock;
class UpgradeNotificator;

// The bar of the five mode buttons across the top of the menu. Locked modes carry a padlock and
// answer a tap with their help bubble; a mode whose unlock level has been reached opens its padlock
// with a bubble. The open mode screen is this layer's modal child, drawn under the buttons.
class MenuTopLayer : public ModalLayer, public WorldStateObserver {
public:
    enum Button : int { STORY = 0, CHALLENGE = 1, ARMORY = 2, SHOP = 3, TOURNAMENT = 4, BUTTON_COUNT = 5 };
    using Completion = std::function<void(const LevelData&)>;

    static constexpr const char* LOCKED_NAME = "isDisabled";
    static constexpr const char* SELECT_SFX = "sfx_button_selector.ogg";
    static constexpr const char* LOCKED_SFX = "sfx_button_info.ogg";
    static constexpr const char* VISIBILITY_KEY = "VISIBILITY";

    static MenuTopLayer* create();
    bool init() override;
    ~MenuTopLayer() override;

    // ---- the modal's stages (nothing to do) ----
    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool) override {}
    // The exit dialog over the blurred bar.
    bool didTapAndroidBackButton() override;

    // ---- mode screens and buttons ----
    // Adds `screen` as this layer's modal with the buttons above it; null forgets the last one.
    void setMainMenuModalLayer(ModalLayer* screen);
    ModalLayer* getMainMenuModalLayer() const { return _modal.get(); }
    // Marks one button active (null: none); nothing when it is already the active one.
    void changeActiveItem(ScalableItem* button);
    void enableMenu(bool enabled);

    // ---- locks ----
    // Locks or unlocks one button (unlocking opens its padlock and a bubble whose dismissal runs the
    // completion); only the completion when the button is already so.
    void changeItemState(ScalableItem* button, bool locked, const std::string& kind, const LevelData& level,
                         Completion completion);
    // Every lock from the world progress, without animation.
    void changeMenuItemsLockState();
    // Opens, one after another, the modes unlocked at `level`; then the completion.
    void unlockMenuItem(const LevelData& level, std::function<void()> completion);
    void worldStateDidHeavyChange(WorldState*) override { changeMenuItemsLockState(); }

    ScalableItem* getButton(Button which) const { return _slots[which].button; }
    ScalableItem* getStoryButton() const { return getButton(STORY); }
    ScalableItem* getArmoryButton() const { return getButton(ARMORY); }
    ScalableItem* getActiveItem() const { return _active; }
    bool isLocked(Button which) const;
    MenuLock* getLock(Button which) const { return _slots[which].lock.get(); }
    UpgradeNotificator* getBadge(Button which) const { return _slots[which].badge; }
    GameLabel* getLabel(Button which) const { return _slots[which].label; }
    engine::Menu* getButtonMenu() const { return _menu; }
    engine::Sprite* getStoryArrow() const { return _storyArrow; }
    bool isUnlockSequenceFinished() const { return _unlockSequenceFinished; }
    float getScaleFactor() const { return _k; }

private:
    struct Slot {
        ScalableItem* button = nullptr;
        const char* kind = "";
        engine::RefPtr<MenuLock> lock;
        ScalableItem::Callback heldCallback;
        UpgradeNotificator* badge = nullptr;
        GameLabel* label = nullptr;
        int zOrder = 0;
    };

    void buildBar();
    void buildButtons();
    void buildLabelsAndBadges();
    void addStoryArrow();
    bool storyArrowWanted() const;
    Slot* slotOf(ScalableItem* button);
    void lockSlot(Slot& slot);
    void unlockSlot(Slot& slot, const LevelData& level, Completion completion);
    void afterStateChange(Slot& slot);
    void unlockStep(int index, const LevelData& level, std::function<void()> completion);
    void tintBar(const engine::Color3B& color);

    float _k = 0.0f;
    Slot _slots[BUTTON_COUNT];
    engine::Menu* _menu = nullptr;
    ScalableItem* _active = nullptr;
    int _savedZOrder = 0;
    engine::Sprite* _barLeft = nullptr;
    engine::Sprite* _barCentre = nullptr;
    engine::Sprite* _barRight = nullptr;
    engine::Sprite* _storyArrow = nullptr;
    engine::WeakRef<ModalLayer> _modal;
    bool _unlockSequenceFinished = false;
};

}  // namespace morvane
