/*
 * Builds the bar of mode buttons and drives their three overlapping states: locked or open, active
 * or resting, and above or below the open mode screen. init lays out the bar first, because the
 * layout factor _k and the bar pieces decide where the buttons go, and the buttons in turn place
 * the labels and badges. Lock changes, whether from world progress or from an unlock sequence,
 * meet in changeItemState, which reads the present state from the button's name. A button's normal
 * tap callback waits in its slot while the button is locked, and a tap on an open button goes
 * through MenuScene::changeModal before the button is marked active.
 */
#include "menus/MenuTopLayer.h"

#include "app/GameApplication.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Palette.h"
#include "app/Utilities.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "meta/UpgradeNotificator.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "ui/BubbleLayer.h"
#include "ui/GameLabel.h"
#include "ui/HelpBubble.h"
#include "ui/MenuLock.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

// The fixed description of one button; what changes at run time lives in MenuTopLayer::Slot under
// the same index.
struct ButtonRow {
    const char* frame;
    const char* kind;
    const char* labelKey;
    const char* unlockKey;
    float x;
    int zOrder;
    int badgeKind;  // -1: none
    LevelData (*unlockLevel)();
    BubbleLayer* (*lockedBubble)(engine::Node*);
};

// The row order must match both enums: the index is the Button value, and the index plus one is
// the MenuScene::Modal value, so SHOP is row 3 and modal 4. The draw orders fall from 4 to 0, so a
// button lies over its right-hand neighbour. Unlock levels are functions because progress is read
// at each check, not once at start-up. Story has no locked bubble.
const ButtonRow kRows[MenuTopLayer::BUTTON_COUNT] = {
    {"menu_game_button.png", "primary", "STORY", "UNLOCK_PRIMARY", 0.14f, 4, -1,
     [] { return NavigationManager::getInstance()->getUnlockPrimaryModeLevel(); }, nullptr},
    {"menu_secondary_button.png", "secondary", "CHALLENGE", "UNLOCK_SECONDARY", 0.32f, 3, 6,
     [] { return NavigationManager::getInstance()->getUnlockSecondaryModeLevel(); }, &HelpBubble::secondaryLevelLocked},
    {"menu_armory_button.png", "armory", "ARMORY", "UNLOCK_ARMORY", 0.5f, 2, 0,
     [] { return NavigationManager::getInstance()->getUnlockArmoryLevel(); }, &HelpBubble::armoryLocked},
    {"menu_shop_button.png", "shop", "SHOP", "UNLOCK_SHOP", 0.68f, 1, -1,
     [] { return NavigationManager::getInstance()->getUnlockShopLevel(); }, &HelpBubble::shopLocked},
    {"menu_events_button.png", "events", "TOURNAMENT", "UNLOCK_EVENTS", 0.86f, 0, 9,
     [] { return NavigationManager::getInstance()->getUnlockEventsLevel(); }, &HelpBubble::eventsLocked},
};

constexpr float kBarHeightShare = 0.213542f;
constexpr float kUltraWideFactor = 0.75f;
constexpr float kUltraWideScreenScale = 0.9f;
constexpr float kButtonY = 0.6f;
// Added to _k, not multiplied by it: with _k at 0.1 an active button scales to 1.25 and a resting
// one to 1.1.
constexpr float kActiveGrowth = 1.15f;
constexpr float kActiveDrop = 0.12f;
constexpr float kActiveSeconds = 0.5f;
constexpr float kActiveElasticPeriod = 0.6f;
constexpr float kTintSeconds = 0.3f;
constexpr float kLabelScale = 0.26f;
constexpr float kBubbleLabelScale = 0.26f;
constexpr float kBubbleWidthFactor = 0.35f;
const engine::Color3B kDimmed(180, 180, 180);

// Compares ids only, so two snapshots of one level with different progress still match.
bool sameLevel(const LevelData& a, const LevelData& b) { return a.id == b.id; }

engine::Action* elasticScale(float scale) {
    return engine::EaseAction::create(engine::ScaleTo::create(kActiveSeconds, scale), engine::EaseType::ElasticOut,
                                      kActiveElasticPeriod);
}

}  // namespace

MenuTopLayer* MenuTopLayer::create() { return engine::createAutoreleased<MenuTopLayer>(); }

bool MenuTopLayer::init() {
    if (!ModalLayer::initWithType(BARE)) return false;
    // The bar itself takes no touches: they go on to the menu beneath.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // The order matters: buttons need the bar and _k, labels and badges need placed buttons, and
    // the lock pass must find the badges to hide them on locked buttons.
    buildBar();
    buildButtons();
    buildLabelsAndBadges();
    changeMenuItemsLockState();
    WorldState::getInstance()->addObserver(this);
    // Keeps the story arrow hidden until an unlockMenuItem sequence has run to its end.
    _unlockSequenceFinished = false;
    addStoryArrow();
    return true;
}

MenuTopLayer::~MenuTopLayer() { WorldState::getInstance()->removeObserver(this); }

void MenuTopLayer::buildBar() {
    _barCentre = engine::Sprite::createWithSpriteFrameName("menu_top_bar_center.png");
    // An empty sprite replaces a missing frame, so the layout below can use the bar pieces without
    // null checks.
    if (!_barCentre) _barCentre = engine::Sprite::create();
    addChild(_barCentre);
    const float layerHeight = getContentSize().height;
    // The gap between the wanted and the actual share of the layer height, enlarged nine times. A
    // bar filling 0.2 of the height gives (0.213542 - 0.2) * 9, about 0.12; a bar taller than the
    // wanted share gives a negative factor. A zero layer height is replaced by 1 to avoid dividing
    // by zero.
    _k = (kBarHeightShare - _barCentre->getContentSize().height / (layerHeight > 0 ? layerHeight : 1.0f)) * 9.0f;
    if (Utilities::isUltraWideDevice()) _k *= kUltraWideFactor;
    setPositionWithPadding(_barCentre, engine::Vec2::ZERO, true, PaddingRelative::TOP);
    _barCentre->setPositionY(_barCentre->getPositionY() - _k * _barCentre->getContentSize().height);
    _barCentre->setScaleX(4.2f + 3.0f * _k);
    _barLeft = engine::Sprite::createWithSpriteFrameName("menu_top_bar_left.png");
    _barRight = engine::Sprite::createWithSpriteFrameName("menu_top_bar_right.png");
    if (!_barLeft) _barLeft = engine::Sprite::create();
    if (!_barRight) _barRight = engine::Sprite::create();
    addChild(_barLeft);
    addChild(_barRight);
    // The side pieces come last because they are placed against the centre piece, which must
    // already have its final position and width.
    setPositionWithMarginForNode(_barLeft, engine::Vec2::ZERO, MarginRelative::LEFT, _barCentre);
    setPositionWithMarginForNode(_barRight, engine::Vec2::ZERO, MarginRelative::RIGHT, _barCentre);
}

void MenuTopLayer::buildButtons() {
    _menu = engine::Menu::create();
    // Beside the mode screens rather than in the content layer, so its z order lifts it above them.
    engine::Layer::addChild(_menu, 0);
    _menu->setPosition(engine::Vec2::ZERO);
    // A frame over the three bar pieces, for placing the buttons.
    engine::Node* frame = engine::Node::create();
    addChild(frame);
    frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Bounding boxes include the scale, so the stretched centre piece counts with its full width
    // on screen.
    frame->setContentSize(engine::Size(_barCentre->getBoundingBox().size.width + _barLeft->getBoundingBox().size.width +
                                           _barRight->getBoundingBox().size.width,
                                       _barCentre->getBoundingBox().size.height));
    setRelativePositionForNode(frame, engine::Vec2(0.5f, 0.5f), _barCentre);
    for (int index = 0; index < BUTTON_COUNT; ++index) {
        const ButtonRow& row = kRows[index];
        Slot& slot = _slots[index];
        slot.kind = row.kind;
        const int modal = index + 1;
        // The button becomes active only when the menu accepts the change; a tap on the mode
        // already shown makes changeModal return false and leaves the bar as it is. The slot is
        // looked up at tap time, as its button is still being assigned here.
        slot.button = ScalableItem::create(row.frame, [this, modal, index](engine::Ref*) {
            MenuScene* menu = MenuScene::searchMenuScene();
            if (menu && menu->changeModal(static_cast<MenuScene::Modal>(modal))) changeActiveItem(_slots[index].button);
        });
        // A button that could not be made leaves a null in its slot, which is why the later loops
        // test for it.
        if (!slot.button) continue;
        slot.button->setSFX(SELECT_SFX);
        _menu->addChild(slot.button, row.zOrder);
        slot.zOrder = row.zOrder;
        setRelativePositionForNode(slot.button, engine::Vec2(row.x, kButtonY + 0.1f * _k), frame);
        slot.button->setScale(1.0f + _k);
        // The bounding box is read after scaling: a button 100 high with _k at 0.1 measures 110
        // and moves up by 11.
        slot.button->setPositionY(slot.button->getPositionY() + _k * slot.button->getBoundingBox().size.height);
    }
    // The frame only served as a measure; the buttons belong to the menu and keep their positions.
    frame->removeFromParent();
}

void MenuTopLayer::buildLabelsAndBadges() {
    const GameLabel::Config config(Palette::CURRENCY_TOURNAMENT_FILL, Palette::CURRENCY_TOURNAMENT_STROKE, true,
                                   kLabelScale);
    for (int index = 0; index < BUTTON_COUNT; ++index) {
        Slot& slot = _slots[index];
        if (!slot.button) continue;
        slot.label =
            GameLabel::create(LocalizableManager::getInstance()->getStringForKey(kRows[index].labelKey), config);
        if (slot.label) {
            addChild(slot.label);
            setPositionWithMarginForNode(slot.label, engine::Vec2(0.0f, 0.5f * _k), MarginRelative::BOTTOM,
                                         slot.button);
        }
        if (kRows[index].badgeKind < 0) continue;
        UpgradeNotificator::Config badgeConfig;
        badgeConfig.kind = kRows[index].badgeKind;
        slot.badge = UpgradeNotificator::create(badgeConfig);
        if (!slot.badge) continue;
        slot.button->addChild(slot.badge);
        // Cancels the scale inherited from the button, so the badge shows at its own size.
        slot.badge->setScale(1.0f / slot.button->getScale());
        setRelativePosition(slot.badge, engine::Vec2(0.9f, 0.75f));
    }
}

// Points at the story button while the menu is idle, until the first story levels are won.
void MenuTopLayer::addStoryArrow() {
    const LevelData fifth = WorldState::getInstance()->getLevelData(LevelLoader::Info::PRIMARY_MODE, "1", "5");
    // Checked once, while the bar is built: with this level completed no arrow is made at all.
    if (fifth.state == LevelState::COMPLETED || !getStoryButton()) return;
    _storyArrow = TutorialManager::addTutorialArrow(this, getStoryButton(), TutorialManager::BELOW);
    if (!_storyArrow) return;
    _storyArrow->setVisible(storyArrowWanted());
    // Visibility is polled because it depends on the tutorial, the popups and the open screen,
    // none of which report to this layer.
    _storyArrow->schedule([this](float) { _storyArrow->setVisible(storyArrowWanted()); }, VISIBILITY_KEY);
}

bool MenuTopLayer::storyArrowWanted() const {
    return _unlockSequenceFinished && !TutorialManager::getInstance()->running && !_modal.get() &&
           !Popup::getTopPopup();
}

bool MenuTopLayer::isLocked(Button which) const {
    // The button's name is the one record of the lock state; a button that was never made counts
    // as open.
    return _slots[which].button && _slots[which].button->getName() == LOCKED_NAME;
}

MenuTopLayer::Slot* MenuTopLayer::slotOf(ScalableItem* button) {
    for (Slot& slot : _slots) {
        // The null test keeps a null argument from matching a slot whose button was never made.
        if (button && slot.button == button) return &slot;
    }
    return nullptr;
}

// ---- mode screens and buttons ----

void MenuTopLayer::setMainMenuModalLayer(ModalLayer* screen) {
    _modal = screen;
    if (!screen) return;
    // The buttons drop back to order 0 before the screen joins, then go one above whatever order
    // it ended up with: a screen at 3 puts them at 4.
    _menu->setLocalZOrder(0);
    screen->addAsModal(this);
    _menu->setLocalZOrder(screen->getLocalZOrder() + 1);
    if (Utilities::isUltraWideDevice()) screen->setScale(kUltraWideScreenScale);
}

void MenuTopLayer::tintBar(const engine::Color3B& color) {
    for (engine::Sprite* piece : {_barLeft, _barCentre, _barRight})
        piece->runAction(engine::TintTo::create(kTintSeconds, color));
}

void MenuTopLayer::changeActiveItem(ScalableItem* button) {
    // Without this return a second call would lower the same button again. Null passes through
    // even when nothing is active, and then only repeats the white tint and the label fade.
    if (button && button == _active) return;
    if (button) {
        button->runAction(elasticScale(_k + kActiveGrowth));
        // The drop is measured on the unscaled content height, so the same amount can be added
        // back when the button rests again: 24 points for a button 200 high, whatever its scale.
        button->setPositionY(button->getPositionY() - kActiveDrop * button->getContentSize().height);
        _savedZOrder = button->getLocalZOrder();
        // With all five buttons present this gives 5, above the row orders 0 to 4.
        button->setLocalZOrder(static_cast<int>(_menu->getChildrenCount()));
        tintBar(kDimmed);
    } else {
        tintBar(engine::Color3B::WHITE);
    }
    for (Slot& slot : _slots) {
        if (!slot.button) continue;
        const bool dimmed = button && slot.button != button;
        slot.button->runAction(engine::TintTo::create(kTintSeconds, dimmed ? kDimmed : engine::Color3B::WHITE));
        // All labels fade out while any button is active, the active one's included, and return
        // when none is.
        if (slot.label) slot.label->runAction(engine::FadeTo::create(kTintSeconds, button ? 0 : 255));
    }
    if (_active) {
        _active->runAction(elasticScale(_k + 1.0f));
        _active->setLocalZOrder(_savedZOrder);
        _active->setPositionY(_active->getPositionY() + kActiveDrop * _active->getContentSize().height);
    }
    _active = button;
}

void MenuTopLayer::enableMenu(bool enabled) { _menu->setEnabled(enabled); }

// ---- locks ----

void MenuTopLayer::changeItemState(ScalableItem* button, bool locked, const std::string&, const LevelData& level,
                                   Completion completion) {
    Slot* slot = slotOf(button);
    const bool lockedNow = button && button->getName() == LOCKED_NAME;
    // An unknown button or one already in the wanted state still runs its completion, so an unlock
    // sequence moves on instead of stopping here.
    if (!slot || locked == lockedNow) {
        if (completion) completion(level);
        return;
    }
    if (locked) {
        lockSlot(*slot);
        afterStateChange(*slot);
        if (completion) completion(level);
    } else {
        // The completion is handed over rather than called here, because it has to wait for the
        // bubble.
        unlockSlot(*slot, level, completion);
        afterStateChange(*slot);
    }
}

void MenuTopLayer::lockSlot(Slot& slot) {
    ScalableItem* button = slot.button;
    button->setName(LOCKED_NAME);
    slot.lock = MenuLock::create(true);
    if (MenuLock* lock = slot.lock.get()) {
        button->addChild(lock);
        setRelativePosition(lock, engine::Vec2(0.5f, 0.5f));
        lock->rescaleChainsWithNode(button, true, true);
    }
    // Kept so that unlockSlot can give the button its mode-opening tap back. changeItemState's
    // early return keeps a second lock from storing the help-bubble callback over it.
    slot.heldCallback = button->getCallback();
    button->setSFX(LOCKED_SFX);
    // The slot's offset in _slots is its row, so the reference must point into that array and not
    // to a copy.
    BubbleLayer* (*bubble)(engine::Node*) = kRows[&slot - _slots].lockedBubble;
    button->setCallback([bubble, button](engine::Ref*) {
        if (bubble) bubble(button);
    });
}

void MenuTopLayer::unlockSlot(Slot& slot, const LevelData& level, Completion completion) {
    ScalableItem* button = slot.button;
    // Cleared at once, before the padlock has opened, so checks made meanwhile already see an open
    // button.
    button->setName("");
    const long index = &slot - _slots;
    // Handed to the padlock when there is one, so the normal tap returns through its opening. The
    // slot is found again by index when this runs.
    auto restore = [this, index] {
        Slot& own = _slots[index];
        own.button->setCallback(own.heldCallback);
        own.button->setSFX(SELECT_SFX);
        own.heldCallback = nullptr;
        own.lock = nullptr;
    };
    if (MenuLock* lock = slot.lock.get()) {
        lock->open(restore);
    } else {
        restore();
    }
    const std::string text = LocalizableManager::getInstance()->getStringForKey(kRows[index].unlockKey);
    const float holeScale = Utilities::isUltraWideDevice() ? 0.9f : 1.0f;
    BubbleLayer* bubble =
        BubbleLayer::create(button, text, true, holeScale, kBubbleLabelScale, kBubbleWidthFactor, [completion, level] {
            if (completion) completion(level);
        });
    MenuScene* menu = MenuScene::searchMenuScene();
    // Without a bubble or a menu scene to show it, no dismissal would ever come, so the completion
    // runs directly.
    if (bubble && menu) {
        bubble->addAsModal(menu);
    } else if (completion) {
        completion(level);
    }
}

void MenuTopLayer::afterStateChange(Slot& slot) {
    // Reads the name, so it must follow lockSlot or unlockSlot. The menu scene and its bottom
    // layer may both be absent, as when the bar is locked during init.
    const bool open = slot.button->getName().empty();
    if (slot.badge) slot.badge->setVisible(open);
    MenuScene* menu = MenuScene::searchMenuScene();
    if (&slot == &_slots[SHOP] && menu && menu->getBottomLayer()) menu->getBottomLayer()->enableChestConveyorBelt(open);
}

void MenuTopLayer::changeMenuItemsLockState() {
    for (int index = 0; index < BUTTON_COUNT; ++index) {
        const LevelData level = kRows[index].unlockLevel();
        // An UNLOCKED level whose `unlocked` flag is set still counts as locked; with the flag
        // clear, or once the level is completed, the mode is open.
        const bool locked =
            level.state == LevelState::LOCKED || (level.state == LevelState::UNLOCKED && level.unlocked);
        changeItemState(_slots[index].button, locked, kRows[index].kind, level, nullptr);
    }
}

void MenuTopLayer::unlockMenuItem(const LevelData& level, std::function<void()> completion) {
    _unlockSequenceFinished = false;
    unlockStep(0, level, std::move(completion));
}

void MenuTopLayer::unlockStep(int index, const LevelData& level, std::function<void()> completion) {
    if (index >= BUTTON_COUNT) {
        _unlockSequenceFinished = true;
        if (completion) completion();
        return;
    }
    const LevelData unlockLevel = kRows[index].unlockLevel();
    // Rows with another unlock level are skipped. If two modes share the level, the second waits
    // until the first one's completion has run.
    if (!sameLevel(level, unlockLevel)) return unlockStep(index + 1, level, std::move(completion));
    const int nextIndex = index + 1;
    Completion next = [this, nextIndex, completion](const LevelData& reached) {
        unlockStep(nextIndex, reached, completion);
    };
    changeItemState(_slots[index].button, false, kRows[index].kind, level, std::move(next));
}

bool MenuTopLayer::didTapAndroidBackButton() {
    Popup* exit = Popup::create(Popup::Config(Popup::EXIT, [](Popup*, Popup::Config::Data, std::function<void()>) {
        GameApplication::scheduleLocalNotifications();
        engine::Director::getInstance()->end();
    }));
    MenuScene* menu = MenuScene::searchMenuScene();
    // Every path returns true, so the back key counts as handled even when no dialog could be
    // shown.
    if (!exit || !menu) return true;
    exit->addModalBlurable(this);
    exit->setMenuBottomLayerBlurred(menu->getBottomLayer());
    exit->addAsModal(menu);
    return true;
}

}  // namespace morvane
