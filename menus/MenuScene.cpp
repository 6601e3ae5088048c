/*
 * Builds the main menu's layers and decides what the player sees on entry, then switches between
 * the mode screens. load prepares resources and layers, shows pending rewards first, and goes on
 * to unlocks, tutorials, requested jumps, level-up screens and the idle prize. A mode switch is
 * spread over callbacks: changeModal records the target in _nextModal and dismisses the open
 * screen, didDismiss creates the next one, and willAddAsModal makes it _currentModal. Direct jumps
 * skip the dismissal stages and clean up in removeCurrentModal instead.
 */
#include "menus/MenuScene.h"

#include <string>
#include <utility>
#include <vector>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "data/DataManager.h"
#include "data/IdleData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/VersionManager.h"
#include "dialogs/FinderJumps.h"
#include "dialogs/MenuPrompts.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Application.h"
#include "engine/scene/Layer.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SelectSecondaryLevelLayer.h"
#include "meta/ArmoryLayer.h"
#include "meta/BottomBar.h"
#include "meta/CardsLayer.h"
#include "meta/EventsLayer.h"
#include "meta/ShopLayer.h"
#include "meta/TrophyLayer.h"
#include "platform/ABTestManager.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "platform/PlatformSettings.h"
#include "platform/RatingsManager.h"
#include "run/WorldState.h"
#include "runscreens/NextGlobalLevelLayer.h"
#include "runscreens/TutorialManager.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

constexpr const char* kScreenName = "principal";
constexpr const char* kMusic = "bgm_menu.ogg";
constexpr const char* kLevelUpMusic = "bgm_levelup.ogg";
constexpr int kStoryLevelsWithMenuSteps = 7;
constexpr const char* kGroupVersion = "1.3.10";
constexpr Card::Id kGroupBMaterial = 143;
constexpr Card::Id kMaterial = 142;
constexpr float kSweepSeconds = 0.4f;
constexpr float kBlinkSeconds = 0.05f;

// Takes only the id from the given level and asks WorldState again, so the state is the current
// one and not the copy's.
LevelState stateOf(const LevelData& level) {
    return WorldState::getInstance()->getLevelData(level.id.mode, level.id.world, level.id.level).state;
}

// The armory's first material: one card, once.
void grantArmoryMaterial() {
    const bool groupB = ABTestManager::getInstance()->isUserBForVersion(kGroupVersion) ||
                        VersionManager::getInstance()->isFirstVersionUpperThan(kGroupVersion);
    const Card::Id id = groupB ? kGroupBMaterial : kMaterial;
    // The entry chain comes here on every entry while the armory level stays UNLOCKED; the check
    // stops a second card from being added while one is held.
    if (!Inventory::getInstance()->existMaterialCards(id, 1))
        Inventory::getInstance()->addCard(Card::createDefault(id));
}

engine::Sprite* transitionSprite(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // An empty sprite stands in when the frame is not found, so callers can use the result without
    // a null check.
    return sprite ? sprite : engine::Sprite::create();
}

// "Show_Menu_0", then one step for each of the first story levels completed.
void sendMenuSteps() {
    AnalyticsManager* analytics = AnalyticsManager::getInstance();
    analytics->sendFtueEvent("Show_Menu_0");
    // The steps are independent: with levels 1 and 3 completed, steps 0, 1 and 3 are sent.
    for (int level = 1; level <= kStoryLevelsWithMenuSteps; ++level) {
        const LevelData data =
            WorldState::getInstance()->getLevelData(LevelLoader::Info::PRIMARY_MODE, "1", std::to_string(level));
        if (data.state == LevelState::COMPLETED) analytics->sendFtueEvent("Show_Menu_" + std::to_string(level));
    }
}

// The card finder's chest and level rows lead to the live menu's shop chests and level map.
void registerFinderJumps() {
    // The jumps look the menu up when they are called instead of capturing it, so they do nothing
    // once it is gone and find a newer one after a reload.
    FinderJumps::toShop = [](Card::Id id) {
        if (MenuScene* menu = MenuScene::searchMenuScene()) menu->goToShopLayer(id);
    };
    FinderJumps::toChests = [](int chestType) {
        if (MenuScene* menu = MenuScene::searchMenuScene()) menu->goToShopChests(true, chestType);
    };
    FinderJumps::toLevelMap = [] {
        if (MenuScene* menu = MenuScene::searchMenuScene()) menu->goToSelectLevelLayer(true, false, 0.0f);
    };
}

// The tournament screen asks the menu to build it anew when a tournament ends under it.
ModalLayer* createTournament() {
    EventsLayer* screen = EventsLayer::create();
    if (screen) {
        screen->setRestartCallback([] {
            if (MenuScene* menu = MenuScene::searchMenuScene()) menu->restartModal();
        });
    }
    return screen;
}

MenuScene::ModalFactory& modalFactory() {
    // Built on first use, so a factory can be set at any time, even before the first menu exists.
    // Empty means the built-in screens are used.
    static MenuScene::ModalFactory factory;
    return factory;
}

}  // namespace

MenuScene* MenuScene::_current = nullptr;

void MenuScene::setModalFactory(ModalFactory factory) { modalFactory() = std::move(factory); }

MenuScene* MenuScene::create() { return engine::createAutoreleased<MenuScene>(); }

bool MenuScene::init() {
    if (!engine::Scene::init()) return false;
    NavigationManager::getInstance()->setScreen(kScreenName);
    return true;
}

MenuScene::~MenuScene() {
    // Only a bar that exists is let go of: building one here would bring back the data holders.
    if (BottomBar* bar = BottomBar::peekInstance()) bar->popAllNodes();
    // Another menu may already have taken over in load; the old one must not clear the newer
    // pointer.
    if (_current == this) _current = nullptr;
}

MenuScene* MenuScene::searchMenuScene() { return _current; }

// Must run after init and before any use of the layers. The order inside matters: the scene
// becomes the current one before the screens that search for it are made, and the modal fields are
// reset before the entry can open anything.
void MenuScene::load() {
    _levelUpRunning = false;
    _current = this;
    registerFinderJumps();
    GraphicsManager::getInstance()->preloadResources(ResourcesManager::MENU, true);
    AudioManager::getInstance()->preloadResources(ResourcesManager::MENU, true);
    BottomBar* bar = BottomBar::getInstance();
    if (bar) {
        bar->pushNode(this, 0);
        bar->popNode(this);
    }
    AudioManager::getInstance()->playBGM(kMusic, true, nullptr, true);
    sendMenuSteps();
    buildLayers();
    scheduleUpdate();
    _currentModal = NONE;
    _nextModal = NONE;
    if (_bottomLayer && bar) {
        bar->popNode(_bottomLayer->getBarHost());
        bar->pushNode(_bottomLayer->getBarHost(), 0);
    }
    // With rewards open, the rest of the entry waits for their closing callback. The interstitial
    // check below does not wait for it.
    if (!openPendingRewards()) instantiateMenuNormally();
    showMenuInterstitial();
}

// Cards or a trophy left from an interrupted reveal come first; the entry goes on once they close.
bool MenuScene::openPendingRewards() {
    // Returns whether a reveal screen took over the entry. Cards win over a trophy, and only one
    // of the two is shown per call. If the screen cannot be created the result is false, and load
    // continues the normal entry.
    PlayerData* profile = PlayerData::getInstance();
    const PlayerData::PendingCards pending = profile->getPendingCards();
    const std::pair<Card::Id, int> trophy = profile->getPendingTrophy();
    auto next = [this] { instantiateMenuNormally(); };
    CardsLayer* cards = nullptr;
    ModalLayer* screen = nullptr;
    if (!pending.cards.empty()) {
        std::vector<Card*> list(pending.cards.begin(), pending.cards.end());
        cards = CardsLayer::create(list, pending.keepVectorSize, pending.allFree, pending.mode, pending.world,
                                   pending.level, pending.levelState, pending.hasContinued, next);
        screen = cards;
    } else if (trophy.first != 0) {
        screen = TrophyLayer::create(trophy.first, static_cast<Card::Rarity>(trophy.second), next);
    }
    if (!screen) return false;
    screen->setMenuBottomLayerBlurred(_bottomLayer);
    if (_topLayer) screen->addModalBlurable(_topLayer);
    screen->addAsModal(this);
    if (cards) cards->enter(false);
    return true;
}

void MenuScene::showMenuInterstitial() {
    if (!DataManager::getInstance()->canShowInterstitialOnMenu()) return;
    AdManager::getInstance()->showAd(AdManager::getMenuSkippablePlacementId(), [](AdManager::AdState state) {
        // Any outcome other than FAILED counts as shown.
        if (state != AdManager::FAILED) DataManager::getInstance()->interstitialOnMenuSuccess();
    });
}

// The top layer gets to play its unlock first and continues the chain through the callback;
// without that layer the chain runs at once.
void MenuScene::instantiateMenuNormally() {
    if (!_topLayer) return runEntryChain();
    _topLayer->unlockMenuItem(WorldState::getInstance()->getPrimaryCurrentLevelData(), [this] { runEntryChain(); });
}

// Runs once the rewards and the unlock are out of the way. Tutorials are started first, because a
// running one cancels the jump to a screen and the level-up display that follow.
void MenuScene::runEntryChain() {
    NavigationManager* navigation = NavigationManager::getInstance();
    TutorialManager* tutorials = TutorialManager::getInstance();
    const LevelData first = WorldState::getInstance()->getLevelData(LevelLoader::Info::PRIMARY_MODE, "1", "1");
    if (first.state != LevelState::COMPLETED) tutorials->start(TutorialManager::FIRST_PLAY);
    // UNLOCKED is tested for equality, so a level that has since been COMPLETED no longer triggers
    // its step. The same holds for the three checks after this one.
    if (stateOf(navigation->getUnlockArmoryLevel()) == LevelState::UNLOCKED) {
        // The material is granted before the upgrade tutorial starts, so the card is already in
        // the inventory by then.
        grantArmoryMaterial();
        tutorials->start(TutorialManager::WEAPON_UPGRADE);
    }
    if (stateOf(navigation->getUnlockShopLevel()) == LevelState::UNLOCKED) tutorials->start(TutorialManager::CHESTS);
    if (stateOf(navigation->getUnlockSecondaryModeLevel()) == LevelState::UNLOCKED) {
        tutorials->start(TutorialManager::SECONDARY_MODE);
    }
    if (stateOf(navigation->getUnlockEventsLevel()) == LevelState::UNLOCKED)
        tutorials->start(TutorialManager::TOURNAMENTS);
    // This tutorial depends on another one being done, not on a level's state.
    if (tutorials->isTutorialDone(TutorialManager::CHESTS) &&
        !tutorials->isTutorialDone(TutorialManager::EQUIP_ARMOUR)) {
        tutorials->start(TutorialManager::EQUIP_ARMOUR);
    }
    if (!tutorials->running) {
        // At most one jump is made: an upgrade request beats a replay, and a replay beats the
        // return to the last level.
        if (navigation->goToUpgrade) {
            goToArmoryLayer(navigation->character, navigation->upgradeArmour);
        } else if (navigation->isReplayingLevel) {
            goToSelectLevelLayer(true, false, 0.5f);
        } else if (navigation->goToLastLevel) {
            goToSelectLevelLayer(false, navigation->firstTimeBoss, 0.5f);
        }
    }
    // The requests are cleared even when a tutorial kept them from being followed, so they cannot
    // fire on a later entry.
    navigation->setGoToUpgrade(false);
    navigation->setIsReplayingLevel(false);
    navigation->setGoToLastLevel(false);
    navigation->setFirstTimeBoss(false);
    // The idle prize waits for the level-up screens; when there are some, the last one's callback
    // offers it.
    if (!animateNextGlobalLevel()) claimPopup(false);
}

// Shows pending level-ups one after another. Each closing screen calls this again, until no level
// is left; then the menu music and the idle prize follow. Returns false when nothing was opened,
// leaving the next step to the caller.
bool MenuScene::animateNextGlobalLevel() {
    const int level = PlayerData::getInstance()->nextAnimateGlobalLevel();
    if (TutorialManager::getInstance()->running || level < 1) return false;
    NextGlobalLevelLayer* screen = NextGlobalLevelLayer::create(level, [this] {
        // Cleared before asking for the next level: that call sets the flag again when it opens a
        // screen, and a later reset would wipe it.
        _levelUpRunning = false;
        if (animateNextGlobalLevel()) return;
        AudioManager::getInstance()->playBGM(kMusic, true, nullptr, true);
        claimPopup(false);
    });
    if (!screen) return false;
    _levelUpRunning = true;
    AudioManager::getInstance()->playBGM(kLevelUpMusic, true, nullptr, true);
    openOverMenu(screen);
    return true;
}

// Adds the screen to the scene itself, above the mode screens, and registers both the top layer
// and any open mode screen to be blurred beneath it. It does not touch _currentModal or
// _nextModal.
void MenuScene::openOverMenu(ModalLayer* screen) {
    if (_topLayer) {
        screen->addModalBlurable(_topLayer);
        if (ModalLayer* open = _topLayer->getMainMenuModalLayer()) screen->addModalBlurable(open);
    }
    screen->setMenuBottomLayerBlurred(_bottomLayer);
    screen->addAsModal(this);
}

// Choosing the current hero again changes nothing. Otherwise the navigation state is set first,
// then the bar, the bottom layer and, if it is the open screen, the level map are told to refresh.
void MenuScene::changeCharacter(Card::Id id) {
    NavigationManager* navigation = NavigationManager::getInstance();
    if (id == navigation->character) return;
    navigation->setCharacter(id);
    if (BottomBar* bar = BottomBar::getInstance()) bar->changeXPBarColor();
    if (_bottomLayer) _bottomLayer->changeCharacter();
    ModalLayer* open = _topLayer ? _topLayer->getMainMenuModalLayer() : nullptr;
    if (auto* map = dynamic_cast<SelectLevelLayer*>(open)) map->changeCharacter();
}

// Adds a decoration that removes itself when its action ends. The air puff plays in the middle of
// the node; the sweep crosses the node from one side to the other.
void MenuScene::addTransitionFX(TransitionFX fx, engine::Node* node) {
    if (!_transitionLayer || !node) return;
    if (fx == AIR_MIRRORED || fx == AIR) {
        engine::Sprite* puff = transitionSprite("modal_transition_air.png");
        _transitionLayer->addChild(puff);
        // A negative horizontal scale mirrors the same frames for the opposite direction.
        puff->setScale(fx == AIR_MIRRORED ? -3.0f : 3.0f, 3.0f);
        setRelativePositionForNode(puff, engine::Vec2(0.5f, 0.5f), node);
        engine::Animation* frames =
            engine::AnimationCache::getInstance()->getAnimation("animation_modal_transition_air");
        if (frames) {
            puff->runAction(engine::Sequence::create(engine::Animate::create(frames), engine::RemoveSelf::create()));
        } else {
            // Without the animation nothing else would end the puff, so it is removed straight
            // away.
            puff->runAction(engine::RemoveSelf::create());
        }
        return;
    }
    if (fx != SWEEP_TO_LEFT && fx != SWEEP_TO_RIGHT) return;
    engine::Sprite* sweep = transitionSprite("modal_transition.png");
    _transitionLayer->addChild(sweep);
    const float height = sweep->getContentSize().height;
    // Stretched to 110% of the scene's height: a scene 1000 high and a sprite 100 high give a
    // scale of 11. The test avoids dividing by zero for an empty sprite.
    sweep->setScale(10.0f, height > 0.0f ? getContentSize().height * 1.1f / height : 1.0f);
    // In relative coordinates the node covers 0 to 1, so 2 and -1 both lie a full node width
    // outside it.
    const float from = fx == SWEEP_TO_LEFT ? 2.0f : -1.0f;
    const float to = fx == SWEEP_TO_LEFT ? -1.0f : 2.0f;
    setRelativePositionForNode(sweep, engine::Vec2(from, 0.5f), node);
    const engine::Vec2 end = getAbsolutePositionFromRelativePosition(node, engine::Vec2(to, 0.5f));
    const engine::Vec2 start = getAbsolutePositionFromRelativePosition(node, engine::Vec2(from, 0.5f));
    // The move is relative, so only the distance between the two points counts, not the space they
    // are expressed in.
    sweep->runAction(
        engine::Sequence::create(engine::MoveBy::create(kSweepSeconds, end - start), engine::RemoveSelf::create()));
    engine::Sprite* glow = transitionSprite("modal_transition.png");
    // As a child, the glow travels with the sweep and goes away with it, which also ends its
    // endless blinking. One blink takes 0.1 seconds, so about four fit into a sweep.
    sweep->addChild(glow);
    glow->setScale(1.2f);
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    setRelativePosition(glow, engine::Vec2(0.5f, 0.5f));
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kBlinkSeconds, 0), engine::FadeTo::create(kBlinkSeconds, 255))));
}

// Any layer may fail to be created, which is why the rest of the class tests the pointers before
// use. The transition layer has its own depth so that effects are ordered separately from the
// screens.
void MenuScene::buildLayers() {
    _bottomLayer = MenuBottomLayer::create();
    if (_bottomLayer) addChild(_bottomLayer);
    _topLayer = MenuTopLayer::create();
    if (_topLayer) addChild(_topLayer, TOP_LAYER_Z_ORDER);
    _transitionLayer = engine::Layer::create();
    if (_transitionLayer) addChild(_transitionLayer, TRANSITION_LAYER_Z_ORDER);
}

// ---- mode screens ----

ModalLayer* MenuScene::createModal(Modal modal) {
    // The story map is always the built-in one. An installed factory answers for all other values,
    // and its null result is passed on without falling back to the switch.
    if (modal == STORY) return SelectLevelLayer::create(true);
    if (modalFactory()) return modalFactory()(modal);
    switch (modal) {
        case CHALLENGE:
            return SelectSecondaryLevelLayer::create(true);
        case ARMORY:
            return ArmoryLayer::create();
        case SHOP:
            return ShopLayer::create();
        case TOURNAMENT:
            return createTournament();
        default:
            return nullptr;
    }
}

// Returns false only when the mode is already current. With no screen open the new one is made at
// once; otherwise the open one is dismissed and didDismiss carries on with _nextModal. Passing
// NONE closes the current screen.
bool MenuScene::changeModal(Modal modal) {
    if (modal == _currentModal) return false;
    _nextModal = modal;
    ModalLayer* open = _topLayer ? _topLayer->getMainMenuModalLayer() : nullptr;
    if (!open) {
        instantiateNextModal(NONE);
        return true;
    }
    if (modal != NONE) {
        // Modes are ordered by value: going to a higher one pushes the old screen left and brings
        // the new one from the right, and going lower does the reverse. Reordering the enum would
        // change the directions.
        open->setDismissType(modal > _currentModal ? ModalLayer::SLIDE_TO_LEFT : ModalLayer::SLIDE_TO_RIGHT);
    }
    open->dismiss(false);
    return true;
}

void MenuScene::restartModal() {
    ModalLayer* open = _topLayer ? _topLayer->getMainMenuModalLayer() : nullptr;
    if (_currentModal == NONE || !open) return;
    // changeModal refuses the current mode, so the same mode is queued here by hand. On the way
    // back in, next equals previous, which selects SLIDE_FROM_LEFT and matches the dismissal to
    // the right.
    _nextModal = _currentModal;
    open->setDismissType(ModalLayer::SLIDE_TO_RIGHT);
    open->dismiss(false);
}

// Creates the queued screen but leaves _currentModal alone; willAddAsModal moves it over. When
// previous is NONE the screen keeps its default intro.
void MenuScene::instantiateNextModal(Modal previous) {
    if (_nextModal == NONE || !_topLayer) return;
    ModalLayer* screen = createModal(_nextModal);
    if (!screen) return;
    if (previous != NONE) {
        screen->setIntroType(_nextModal > previous ? ModalLayer::SLIDE_FROM_RIGHT : ModalLayer::SLIDE_FROM_LEFT);
    }
    screen->setDelegate(this);
    _topLayer->setMainMenuModalLayer(screen);
}

// Opens a prepared screen without its intro. _nextModal must be set before the screen is handed to
// the top layer, since willAddAsModal reads it to learn which mode is entering.
void MenuScene::openDirectly(Modal modal, ModalLayer* screen) {
    // Relies on each Modal value being one above the value of its button.
    if (_topLayer) _topLayer->changeActiveItem(_topLayer->getButton(static_cast<MenuTopLayer::Button>(modal - 1)));
    _nextModal = modal;
    if (!screen || !_topLayer) return;
    screen->enableIntroAnimation(false);
    screen->setDelegate(this);
    _topLayer->setMainMenuModalLayer(screen);
}

// Opens the screen of the mode held by NavigationManager. The three arguments matter only for the
// primary mode; any mode not handled below just leaves the current screen closed.
void MenuScene::goToSelectLevelLayer(bool showHeroPanel, bool goToNextWorld, float rankDelay) {
    removeCurrentModal();
    NavigationManager* navigation = NavigationManager::getInstance();
    if (navigation->mode == LevelLoader::Info::PRIMARY_MODE) {
        SelectLevelLayer* map = SelectLevelLayer::create(false);
        // The map is created with false and given its world here, before it is shown, whereas
        // createModal passes true.
        if (map) map->instantiateWorld(navigation->worldId, 0.0f, SelectLevelLayer::NO_PAGING, true, rankDelay);
        openDirectly(STORY, map);
        if (map && showHeroPanel) map->instantiateSelectCharacter(0.0f);
        if (map && goToNextWorld) {
            // Input is blocked for the half second before the map pages on, so nothing can be
            // tapped in between. The weak reference covers a map that is gone by then; input is
            // enabled again either way.
            navigation->disableUserInteraction();
            engine::WeakRef<SelectLevelLayer> weak(map);
            runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([weak] {
                                                   NavigationManager::getInstance()->enableUserInteraction();
                                                   if (SelectLevelLayer* shown = weak.get())
                                                       shown->goToNextWorld(SelectLevelLayer::PAGE_SECONDS);
                                               })));
        }
    } else if (navigation->mode == LevelLoader::Info::SECONDARY_MODE) {
        // Without a factory the screen is created directly, because createModal would pass true
        // instead of false.
        ModalLayer* screen = modalFactory() ? createModal(CHALLENGE) : SelectSecondaryLevelLayer::create(false);
        openDirectly(CHALLENGE, screen);
        // A factory may return some other screen or null; the cast then gives null and the scroll
        // is skipped.
        if (auto* map = dynamic_cast<SelectSecondaryLevelLayer*>(screen)) map->scrollToCharacter();
    } else if (navigation->mode == LevelLoader::Info::TOURNAMENT_MODE) {
        openDirectly(TOURNAMENT, createModal(TOURNAMENT));
    }
}

void MenuScene::goToArmoryLayer(Card::Id id, Card::ArmourType slot) {
    removeCurrentModal();
    ModalLayer* screen = createModal(ARMORY);
    // The hero and slot are chosen before the screen is shown.
    if (auto* armory = dynamic_cast<ArmoryLayer*>(screen)) armory->goToCharacterAndCategory(id, slot);
    openDirectly(ARMORY, screen);
}

// Takes the open screen away without animation so that another can be opened in the same call.
// Does nothing when none is open.
void MenuScene::removeCurrentModal() {
    ModalLayer* open = _topLayer ? _topLayer->getMainMenuModalLayer() : nullptr;
    if (!open) return;
    _topLayer->setMainMenuModalLayer(nullptr);
    // With the delegate cleared, this dismissal does not come back through didDismiss, which could
    // otherwise open a queued screen. The blur it would have lifted is removed at the end instead.
    open->setDelegate(nullptr);
    open->enableDismissAnimation(false);
    open->dismiss(false);
    if (_bottomLayer) _bottomLayer->removeBlur();
}

void MenuScene::goToShopLayer(Card::Id id) {
    openShop([id](ShopLayer* shop) { shop->highlight(id); });
}

void MenuScene::goToShopInventory(Card::Id id) {
    openShop([id](ShopLayer* shop) { shop->goToInventory(id); });
}

void MenuScene::goToShopChests(bool highlight, int chestType) {
    openShop([highlight, chestType](ShopLayer* shop) {
        shop->goToChests();
        if (highlight) shop->highlightChest(static_cast<ShopData::ChestType>(chestType));
    });
}

// Common path of the three shop jumps: the caller's step runs on the new shop before it is shown,
// and is skipped if the screen is not a ShopLayer.
void MenuScene::openShop(const std::function<void(ShopLayer*)>& show) {
    removeCurrentModal();
    ModalLayer* screen = createModal(SHOP);
    if (auto* shop = dynamic_cast<ShopLayer*>(screen)) show(shop);
    openDirectly(SHOP, screen);
}

// ---- the mode screens' stages ----

void MenuScene::willAddAsModal(ModalLayer* screen) {
    // The queue is emptied as the mode becomes current, so a later dismissal without a new request
    // ends with no screen.
    _currentModal = _nextModal;
    _nextModal = NONE;
    // Each blur added here is matched by one removeBlur, in didDismiss or in removeCurrentModal.
    if (_bottomLayer) _bottomLayer->addBlur();
    // The menu buttons stay off until didAddAsModal, so a tap cannot start another switch during
    // the intro.
    if (_topLayer) _topLayer->enableMenu(false);
    if (BottomBar* bar = BottomBar::getInstance()) {
        bar->popNode(this);
        bar->pushNode(this, 1);
    }
    // Screens from openDirectly have the intro turned off and get no puff of air.
    if (!screen->isIntroAnimationEnabled()) return;
    if (screen->getIntroType() == ModalLayer::SLIDE_FROM_RIGHT) addTransitionFX(AIR_MIRRORED, screen->getFrameNode());
    if (screen->getIntroType() == ModalLayer::SLIDE_FROM_LEFT) addTransitionFX(AIR, screen->getFrameNode());
}

void MenuScene::didAddAsModal(ModalLayer*) {
    if (_topLayer) _topLayer->enableMenu(true);
}

void MenuScene::willDismiss(ModalLayer* screen) {
    // Buttons are off again from here until didDismiss.
    if (_topLayer) _topLayer->enableMenu(false);
    if (screen->getDismissType() == ModalLayer::SLIDE_TO_LEFT) addTransitionFX(SWEEP_TO_LEFT, this);
    if (screen->getDismissType() == ModalLayer::SLIDE_TO_RIGHT) addTransitionFX(SWEEP_TO_RIGHT, this);
}

void MenuScene::didDismiss(ModalLayer*, bool) {
    if (!_topLayer) return;
    // Only a real close resets the active button and takes this scene off the bar. In a switch
    // both stay as they are for the next screen.
    if (_nextModal == NONE) {
        _topLayer->changeActiveItem(nullptr);
        if (BottomBar* bar = BottomBar::getInstance()) bar->popNode(this);
    }
    // Saved before the reset, because the next screen's slide direction is worked out from the
    // mode just left.
    const Modal previous = _currentModal;
    _currentModal = NONE;
    if (_bottomLayer) _bottomLayer->removeBlur();
    _topLayer->enableMenu(true);
    // The slot must be emptied before the next screen is created, as that one is put into the same
    // place.
    _topLayer->setMainMenuModalLayer(nullptr);
    instantiateNextModal(previous);
}

void MenuScene::unloadResources() { unloadContexts({ResourcesManager::GAME, ResourcesManager::INIT}); }

// Called with false at the end of the entry. With true, an active events prize stops it and stale
// prompts are closed before anything new is offered.
void MenuScene::claimPopup(bool fromForeground) {
    if (fromForeground && NavigationManager::getInstance()->isEventsPrizeActive) return;
    if (fromForeground) MenuPrompts::closeStalePrompts();
    if (TutorialManager::getInstance()->running) {
        // While a tutorial runs the idle prize is consumed without showing the prompt.
        IdleData::getInstance()->consumePrize();
        return;
    }
    MenuPrompts::offerIdlePrize();
}

bool MenuScene::openRating() { return MenuPrompts::openRating(); }

}  // namespace morvane
