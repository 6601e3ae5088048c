/*
 * Keeps one shared bar with the player's level and three currencies, and moves it between the
 * nodes that want to show it. Hosts form a stack: pushing or popping ends in reallocate, which
 * attaches the bar to the top host, or rebuilds its content when no host is left. Profile updates
 * arrive through playerDataDidUpdate, which animates the level and compares each currency with
 * _shown to float the difference. Child pointers are replaced by a rebuild, so code outside should
 * fetch them anew rather than store them.
 */
#include "meta/BottomBar.h"

#include <algorithm>
#include <cstdio>

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/Bridge.h"
#include "ui/ClippingBar.h"
#include "ui/ClippingBarAction.h"
#include "ui/GameLabel.h"
#include "ui/HelpBubble.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

// Owns the reference from new; the reset callback in getInstance releases it.
BottomBar* instance = nullptr;

PlayerData* profile() { return PlayerData::getInstance(); }

// Indexed by BottomBar::Type, so the rows must follow the enum's order. The amounts are lambdas,
// so the profile is not touched until a row is used. The width shares add up to the whole
// background: 0.40 + 0.37 + 0.23 = 1.
const BottomBar::TypeInfo kTypes[BottomBar::TYPE_COUNT] = {
    {[] { return profile()->getFormatedMainCurrency(); },
     [] { return profile()->getMainCurrency(); },
     "modal_main_currency_icon.png",
     {135, 90, 15},
     "particles_collectible_coin_gold.plist",
     "sfx_currency_main_get.ogg",
     "sfx_currency_main_use.ogg",
     0.40f,
     HelpBubble::mainCurrency},
    {[] { return profile()->getFormatedHardCurrency(); },
     [] { return profile()->getHardCurrency(); },
     "modal_hard_currency_icon.png",
     {14, 83, 125},
     "particles_collectible_gem.plist",
     "sfx_currency_hard_get.ogg",
     "sfx_currency_hard_use.ogg",
     0.37f,
     HelpBubble::hardCurrency},
    {[] { return profile()->getFormatedTournamentCurrency(); },
     [] { return profile()->getTournamentCurrency(); },
     "modal_tournament_currency_icon.png",
     {86, 35, 8},
     "particles_collectible_tournament_coin.plist",
     "sfx_currency_tournament_get.ogg",
     "sfx_currency_tournament_use.ogg",
     0.23f,
     HelpBubble::tournamentCurrency},
};

const engine::Color3B kLevelStroke(101, 101, 101);
constexpr float kLevelLabelScale = 0.5f;
const engine::Vec2 kLevelLabelPosition(0.5f, 0.65f);
const engine::Vec2 kLevelBadgePadding(-1.05f, 0.0f);
constexpr float kAmountScale = 0.36f;
constexpr float kIconScale = 0.87f;
const engine::Vec2 kMiddle(0.5f, 0.5f);
// The boxes on a notched screen: smaller, stacked down the background's right side.
constexpr float kNotchBoxScale = 0.7f;
const engine::Vec2 kNotchBoxPadding[BottomBar::TYPE_COUNT] = {{0.15f, 0.16f}, {0.15f, 0.41f}, {0.15f, 0.66f}};
const engine::Vec2 kNotchBadgePosition(0.12f, 1.0f);

// Pads to at least two digits: 7 becomes "07", while 12 and 123 stay as they are.
// playerDataDidUpdate parses this text back into a number.
std::string twoDigits(int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d", level);
    return text;
}

GameLabel* amountLabel(const std::string& text, const engine::Color3B& stroke) {
    return GameLabel::create(text, GameLabel::Config(engine::Color3B::WHITE, stroke, true, kAmountScale));
}

engine::FiniteTimeAction* fill(float seconds, float from, float to) {
    return ClippingBarAction::create(seconds, from, to);
}

engine::FiniteTimeAction* easedFill(float from, float to) {
    return engine::EaseAction::create(ClippingBarAction::create(BottomBar::FILL_SECONDS, from, to),
                                      engine::EaseType::ExponentialOut);
}

}  // namespace

const BottomBar::TypeInfo* BottomBar::typeInfo(Type type) {
    // Doubles as the range check for the methods that take a type from outside.
    return type >= 0 && type < TYPE_COUNT ? &kTypes[type] : nullptr;
}

BottomBar* BottomBar::peekInstance() { return instance; }

BottomBar* BottomBar::getInstance() {
    if (!instance) {
        auto* bar = new (std::nothrow) BottomBar();
        // The instance is stored only after init succeeds, so a failed build leaves it null and
        // the next call tries again.
        if (!bar || !bar->init()) {
            delete bar;
            return nullptr;
        }
        instance = bar;
        // Registered once per created bar. Clearing the pointer lets a later getInstance build a
        // fresh one.
        engine::ResetRegistry::add("BottomBar", [] {
            instance->release();
            instance = nullptr;
        });
    }
    return instance;
}

BottomBar::~BottomBar() {
    if (_observing) profile()->removeObserver(this);
}

// Runs again on the same object when reallocate finds the stack empty, so whatever it builds must
// have been cleared beforehand.
bool BottomBar::init() {
    if (!Node::init()) return false;
    return buildContent();
}

bool BottomBar::buildContent() {
    // The starting amounts are recorded before observing begins, so the first update floats a
    // difference only for a real change since the build.
    for (int type = 0; type < TYPE_COUNT; ++type) _shown[type] = kTypes[type].amount();
    const bool notch = Bridge::getInstance()->is_iphone_x();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(notch ? NOTCH_BACKGROUND : BACKGROUND);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(LEVEL_BACKGROUND);
    if (!background || !badge) return false;
    addChild(background);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setContentSize(background->getContentSize());
    setRelativePosition(background, kMiddle);

    _levelBadge = badge;
    addChild(badge);
    setPositionWithPadding(badge, kLevelBadgePadding, true, PaddingRelative::BOTTOM_LEFT);
    _levelLabel = GameLabel::create(twoDigits(profile()->getGlobalLevel()),
                                    GameLabel::Config(engine::Color3B::WHITE, kLevelStroke, false, kLevelLabelScale));
    if (!_levelLabel) return false;
    badge->addChild(_levelLabel);
    setRelativePosition(_levelLabel, kLevelLabelPosition);
    // The bar's frame is decoration: without it the build goes on, unlike with the other sprites.
    if (engine::Sprite* barFrame = engine::Sprite::createWithSpriteFrameName(LEVEL_BAR_FRAME)) {
        badge->addChild(barFrame);
        setRelativePosition(barFrame, kMiddle);
    }
    _xpBar = ClippingBar::create(LEVEL_BAR);
    if (!_xpBar) return false;
    badge->addChild(_xpBar);
    setRelativePosition(_xpBar, kMiddle);
    _xpBar->setPercentage(profile()->getGlobalLevelPercent());
    changeXPBarColor();

    engine::Node* previous = nullptr;
    for (int type = 0; type < TYPE_COUNT; ++type) {
        // Each box is placed to the right of the one before it, so the boxes have to be built in
        // order.
        previous = addBox(static_cast<Type>(type), background, previous);
        if (!previous) return false;
    }
    // The buttons are made from finished boxes, and the notch layout then moves the buttons, so
    // these two steps cannot swap.
    makeInfoButtons();
    if (notch) placeForNotch(background);
    // Registering comes last, so no update can reach a half-built bar and a failed build has
    // nothing to unregister.
    profile()->addObserver(this);
    _observing = true;
    return true;
}

engine::Node* BottomBar::addBox(Type type, engine::Sprite* background, engine::Node* previous) {
    const TypeInfo& info = kTypes[type];
    // The three boxes share the background's width, measured from its left edge.
    const engine::Size size = background->getContentSize();
    engine::Node* box = engine::Node::create();
    // On a background 1000 wide the boxes are 400, 370 and 230 wide, starting at 0, 400 and 770.
    box->setContentSize(engine::Size(info.boxWidthShare * size.width, size.height));
    box->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(box);
    if (previous) {
        setPositionWithMarginForNode(box, engine::Vec2::ZERO, MarginRelative::RIGHT, previous);
    } else {
        setPositionWithPaddingForNode(box, engine::Vec2::ZERO, true, PaddingRelative::LEFT, background);
    }
    Currency currency{amountLabel(info.amountText(), info.stroke),
                      engine::Sprite::createWithSpriteFrameName(info.iconFrame)};
    if (!currency.label || !currency.icon) return nullptr;
    currency.icon->setScale(kIconScale);
    box->addChild(currency.icon);
    setPositionWithPadding(currency.icon, engine::Vec2::ZERO, true, PaddingRelative::RIGHT);
    box->addChild(currency.label);
    setPositionWithMarginForNode(currency.label, engine::Vec2::ZERO, MarginRelative::LEFT, currency.icon);
    // Right-aligned against the icon, so longer numbers grow to the left.
    currency.label->setPositionX(currency.label->getPositionX() + currency.label->getContentSize().width * 0.5f);
    currency.label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    _boxes[type] = box;
    _currencies[type] = currency;
    return box;
}

void BottomBar::makeInfoButtons() {
    _levelButton = Utilities::becomeInfoButton(
        _levelBadge, [](ScalableItem*, engine::Node* node) { HelpBubble::playerLevel(node); });
    for (int type = 0; type < TYPE_COUNT; ++type) {
        // The function pointer is copied to a local so that the lambda can hold it by value after
        // the loop has moved on.
        BubbleLayer* (*help)(engine::Node*) = kTypes[type].help;
        _boxButtons[type] =
            Utilities::becomeInfoButton(_boxes[type], [help](ScalableItem*, engine::Node* node) { help(node); });
    }
}

void BottomBar::placeForNotch(engine::Sprite* background) {
    setContentSize(background->getContentSize());
    setPositionWithPadding(background, engine::Vec2::ZERO, true, PaddingRelative::BOTTOM_RIGHT);
    for (int type = 0; type < TYPE_COUNT; ++type) {
        // Where a button exists it is scaled and placed instead of the bare box, so the tappable
        // node and its content stay together. The box itself is the fallback.
        engine::Node* box = _boxButtons[type] ? static_cast<engine::Node*>(_boxButtons[type]) : _boxes[type];
        box->setScale(kNotchBoxScale);
        setPositionWithPaddingForNode(box, kNotchBoxPadding[type], false, PaddingRelative::TOP_RIGHT, background);
    }
    engine::Node* badge = _levelButton ? static_cast<engine::Node*>(_levelButton) : _levelBadge;
    setRelativePositionForNode(badge, kNotchBadgePosition, background);
}

void BottomBar::changeXPBarColor() {
    // Reads the current character at the time of the call, so the bar keeps its old tint until
    // this is called again.
    if (_xpBar) Utilities::Color::nodeColorShift(_xpBar, NavigationManager::getInstance()->character);
}

// ---- hosts ----

void BottomBar::removeFromParentAndCleanup(bool) { Node::removeFromParentAndCleanup(false); }

void BottomBar::pushNode(engine::Node* host, int z) {
    // reallocate dereferences the top host, so a null one must not enter the stack.
    if (!host) {
        engine::Log::line("BottomBar: a null host is not pushed");
        return;
    }
    // The host is stored twice: as a plain pointer for comparing and calling, and as a handle that
    // turns empty once the host is freed.
    _hosts.push_back({host, host, z});
    reallocate();
}

void BottomBar::popNode(engine::Node* host) {
    // Removes each entry of this host, wherever it stands in the stack. A host pushed twice is
    // gone after one pop, and popping a host below the top leaves the bar with the same top host.
    _hosts.erase(std::remove_if(_hosts.begin(), _hosts.end(), [host](const Host& entry) { return entry.node == host; }),
                 _hosts.end());
    reallocate();
}

void BottomBar::popAllNodes() {
    _hosts.clear();
    reallocate();
}

std::vector<engine::Node*> BottomBar::getHosts() const {
    std::vector<engine::Node*> hosts;
    // Listed from the bottom of the stack to the top. A freed host may still have an entry until
    // the next reallocate, so it is skipped here.
    for (const Host& entry : _hosts) {
        if (engine::Node* node = entry.alive.get()) hosts.push_back(node);
    }
    return hosts;
}

void BottomBar::detach() {
    if (getParent()) removeFromParentAndCleanup(false);
}

void BottomBar::reallocate() {
    // The bar has to leave its old parent before it can be added to another, even when the top
    // host turns out to be the same.
    detach();
    // A host freed while still on the stack cannot take the bar back.
    _hosts.erase(std::remove_if(_hosts.begin(), _hosts.end(), [](const Host& entry) { return !entry.alive; }),
                 _hosts.end());
    // With no host left the content is thrown away and built afresh, so the next host starts with
    // current amounts and no leftover animation.
    if (_hosts.empty()) {
        removeAllChildrenWithCleanup(true);
        // buildContent registers again, so the old registration is dropped first to avoid a double
        // one.
        if (_observing) profile()->removeObserver(this);
        _observing = false;
        // The children are gone, so the pointers are cleared before init. If the rebuild stops
        // early, the null checks elsewhere still hold.
        _levelLabel = nullptr;
        _xpBar = nullptr;
        _levelBadge = nullptr;
        _boxes = {};
        _boxButtons = {};
        _levelButton = nullptr;
        _currencies = {};
        if (!init()) engine::Log::line("BottomBar: the bar could not be built again");
        return;
    }
    const Host& top = _hosts.back();
    // A popup holds the bar directly, past the content its intro moves.
    if (auto* popup = dynamic_cast<Popup*>(top.node)) {
        popup->addBottomBar(this, top.z);
    } else {
        top.node->addChild(this, top.z);
    }
    // Aligned to the running scene's corner rather than the host's, and done after attaching
    // because the bar's position depends on its parent. Without a running scene the position stays
    // as it was.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        setPositionWithPaddingForNode(this, engine::Vec2::ZERO, true, PaddingRelative::BOTTOM_RIGHT, scene);
    }
}

// ---- the profile ----

void BottomBar::playerDataDidUpdate(PlayerData* playerData) {
    if (!_levelLabel || !_xpBar) return;
    // The level on display comes from the label, not from a field. If a climb from 7 to 9 is
    // interrupted after showing 8, the next update continues from 8.
    const int shown = Utilities::stoi(_levelLabel->getString());
    animateLevel(shown, playerData->getGlobalLevel(), playerData->getGlobalLevelPercent());
    for (int type = 0; type < TYPE_COUNT; ++type) updateCurrencyLabel(playerData, static_cast<Type>(type));
}

void BottomBar::animateLevel(int shownLevel, int level, float percentage) {
    // Read before the running action is stopped, so the new fill starts where the bar stands now.
    const float current = _xpBar->getPercentage();
    std::vector<engine::FiniteTimeAction*> steps;
    // From level 7 at 40 percent to level 9 at 25: fill 40 to 100, flash 8, fill 0 to 100, flash
    // 9, then ease 0 to 25. The label changes only at a flash, when the bar is full.
    if (level > shownLevel) {
        steps.push_back(fill(LEVEL_FILL_SECONDS, current, 100.0f));
        for (int next = shownLevel + 1; next <= level; ++next) {
            steps.push_back(engine::CallFunc::create([this, next] { flashLevel(next); }));
            if (next < level) steps.push_back(fill(LEVEL_FILL_SECONDS, 0.0f, 100.0f));
        }
        steps.push_back(easedFill(0.0f, percentage));
    } else {
        steps.push_back(easedFill(current, percentage));
    }
    // A newer change takes over from where the bar stands.
    _xpBar->stopActionByTag(XP_ACTION_TAG);
    engine::Action* action = engine::Sequence::createWithArray(steps);
    action->setTag(XP_ACTION_TAG);
    _xpBar->runAction(action);
}

void BottomBar::flashLevel(int level) {
    addRing(_levelLabel, engine::Color3B::WHITE);
    _levelLabel->setString(twoDigits(level));
}

void BottomBar::addRing(engine::Node* target, const engine::Color3B& color) {
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName(RING);
    if (!ring) return;
    ring->setColor(color);
    ring->setBlendFunc(engine::BlendFunc::ADDITIVE);
    ring->setScale(0.0f);
    // The ring is a child of the bar, not of the target, so it is placed once over the target's
    // middle and does not follow it. It grows from nothing while fading, then removes itself.
    addChild(ring);
    setRelativePositionForNode(ring, kMiddle, target);
    ring->runAction(engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(RING_SECONDS, RING_SCALE),
                                                                   engine::FadeTo::create(RING_SECONDS, 0)),
                                             engine::RemoveSelf::create()));
}

void BottomBar::updateCurrencyLabel(PlayerData*, Type type) {
    const TypeInfo* info = typeInfo(type);
    if (!info || !_currencies[type].label) return;
    const int amount = info->amount();
    const int old = _shown[type];
    // Stored before the early return, so a change that arrives while the bar has no host updates
    // the text silently and is not announced later.
    _shown[type] = amount;
    _currencies[type].label->setString(info->amountText());
    if (amount == old || !getParent()) return;
    addRing(_currencies[type].label, info->stroke);
    // Going from 500 to 450 floats "-50", while the label itself jumps straight to the new amount.
    floatChange(type, amount - old);
}

void BottomBar::floatChange(Type type, int difference) {
    const TypeInfo& info = kTypes[type];
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(info.iconFrame);
    GameLabel* text = GameLabel::create(
        (difference >= 0 ? "+" : "") + std::to_string(difference),
        GameLabel::Config(engine::Color3B::WHITE, difference >= 0 ? info.stroke : SPEND_STROKE, true, kAmountScale));
    if (!icon || !text) return;
    addChild(icon);
    setRelativePositionForNode(icon, kMiddle, _currencies[type].label);
    addChild(text);
    setPositionWithMarginForNode(text, engine::Vec2::ZERO, MarginRelative::RIGHT, icon);
    // A hidden bar still creates the floating nodes but stays silent.
    if (isVisible()) AudioManager::getInstance()->playSFX(difference >= 0 ? info.gainSound : info.spendSound);
    // Icon and text get the same motion separately, so they rise side by side by twice the icon's
    // height, for example 80 for an icon 40 high.
    const float rise = 2.0f * icon->getContentSize().height;
    for (engine::Node* floating : {static_cast<engine::Node*>(icon), static_cast<engine::Node*>(text)}) {
        floating->runAction(engine::Spawn::create(
            engine::MoveBy::create(FLOAT_SECONDS, engine::Vec2(0.0f, rise)),
            engine::Sequence::create(engine::DelayTime::create(FLOAT_FADE_DELAY),
                                     engine::FadeTo::create(FLOAT_FADE_SECONDS, 0), engine::RemoveSelf::create())));
    }
}

// Null for an unknown type. The box belongs to the bar and is destroyed when the host stack
// empties, so the pointer should not be kept beyond that.
engine::Node* BottomBar::getBox(Type type) const { return typeInfo(type) ? _boxes[type] : nullptr; }

ScalableItem* BottomBar::getBoxButton(Type type) const { return typeInfo(type) ? _boxButtons[type] : nullptr; }

// The amount last taken from the profile, at the build or at an update; 0 for an unknown type.
int BottomBar::getShownAmount(Type type) const { return typeInfo(type) ? _shown[type] : 0; }

BottomBar::Currency BottomBar::currencyWithType(Type type) const {
    // An unknown type yields an empty pair, so callers should check the label and icon before
    // using them.
    return typeInfo(type) ? _currencies[type] : Currency{};
}

}  // namespace morvane
