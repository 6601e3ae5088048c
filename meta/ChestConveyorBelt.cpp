/*
 * Shows the shop data's chest sequence as a moving belt and lets the player open the front chest
 * or halve its wait with a video. Each frame reads the countdown from ShopData and derives
 * positions, price and timer text from it, so the nodes hold no timing of their own. A halving is
 * the exception: for two seconds actions and a tween drive the front chest and its labels while
 * the per-frame placement stands aside. An opening goes through the payment process, then pays,
 * draws, reports, reveals, advances the shop and rebuilds the chests, in that order.
 */
#include "meta/ChestConveyorBelt.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesTime.h"
#include "characters/SpineSkeleton.h"
#include "data/DailyMissionData.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ClippingRectangleNode.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "meta/ChestCards.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsManager.h"
#include "runscreens/TutorialManager.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/PriceLabel.h"
#include "ui/RisingHalo.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

const engine::Vec2 kMiddle(0.5f, 0.5f);
const engine::Color3B kPlateStroke{101, 101, 101};
const engine::Color3B kVideoStroke{30, 111, 6};
const engine::Color3B kHaloColor{41, 97, 148};
// Tied to the 0.125 factor in playHalving, which is one eighth: eight flashes fill exactly the
// time of the move. Change the two together.
constexpr int kTimerFlashes = 8;

// One row per chest kind. The vertical offset comes before the horizontal one, and the paid names
// before the free ones. The first row also serves as the fallback of kindOf, so it must stay a
// sensible default.
const ChestConveyorBelt::Kind kKinds[] = {
    {ShopData::ChestType::NORMAL,
     "RED CHEST",
     "RED CHEST IDLE 00",
     {0.82f, 0.65f},
     0.0f,
     0.0f,
     "coin",
     "openChestCoin",
     "coin-free",
     "openChestCoinFree"},
    {ShopData::ChestType::PREMIUM,
     "GOLD CHEST",
     "GOLDEN CHEST IDLE 00",
     {1.0f, 0.8f},
     0.045f,
     0.01f,
     "gems",
     "openChestGems",
     "gems-free",
     "openChestGemsFree"},
    {ShopData::ChestType::LEGENDARY,
     "SUPER",
     "SUPER CHEST IDLE 0",
     {1.6f, 1.1f},
     0.03f,
     0.03f,
     "legendary",
     "openChestLegendary",
     "legendary-free",
     "openChestLegendaryFree"},
};

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// Turns a share of the node's size into a point in that node's own space. Shares above 1 are
// allowed and land beyond the right or top edge.
engine::Vec2 at(engine::Node* node, const engine::Vec2& share) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(share.x * size.width, share.y * size.height);
}

// The whole wait of the chest now in front, to compare with the countdown. It depends on the
// shop's current chest and index, so it must be read again once the belt has moved on.
double fullWait() {
    ShopData* shop = ShopData::getInstance();
    return ShopData::getConveyorBeltFreeChestTimeWithType(shop->getCurrentConveyorBeltChest(), shop->beltIndex);
}

}  // namespace

// Returns a reference into the static table, so callers may keep it. A type without a row gets the
// red chest's.
const ChestConveyorBelt::Kind& ChestConveyorBelt::kindOf(ShopData::ChestType type) {
    for (const Kind& kind : kKinds) {
        if (kind.type == type) return kind;
    }
    return kKinds[0];
}

// The part of the wait already passed, from 0 to 1: with 250 left of 1000 it is 0.75. A countdown
// longer than the full wait gives 0 and a negative one gives 1. The first check also avoids a
// division by zero.
float ChestConveyorBelt::waitShare(double left, double full) {
    if (full <= 0.0) return 1.0f;
    return static_cast<float>(std::min(1.0, std::max(0.0, (full - left) / full)));
}

// While waiting, the chest slides left from 0.68 of the width to just short of 0.42; half way
// through it stands at 0.55. At zero it leaves that line and takes the place at 0.16, which is
// where the timer plate sits while it is visible.
engine::Vec2 ChestConveyorBelt::frontPlace(double left, double full) {
    if (left <= 0.0) return engine::Vec2(0.16f, 0.7f);
    return engine::Vec2(0.68f - 0.26f * waitShare(left, full), 0.7f);
}

ChestConveyorBelt* ChestConveyorBelt::create() {
    return engine::createAutoreleasedWith<ChestConveyorBelt>([](ChestConveyorBelt* belt) { return belt->init(); });
}

ChestConveyorBelt::~ChestConveyorBelt() = default;

// The order matters. The background comes first because its size becomes the belt's size, from
// which the other places are computed. The chests come last because recreateChests ends with an
// update that already touches the timer and the video button. A failed platform sprite is skipped,
// but without the background or the moving art the belt is not created.
bool ChestConveyorBelt::init() {
    if (!Node::init()) return false;
    _moveTime = 0.0f;
    _background = engine::Sprite::createWithSpriteFrameName("chest_cb_background.png");
    if (!_background) return false;
    setContentSize(_background->getContentSize());
    setAnchorPoint(kMiddle);
    addChild(_background);
    setRelativePosition(_background, kMiddle);
    if (!addMovingArt()) return false;
    for (const auto& platform : {std::make_pair("chest_cb_platform_left.png", engine::Vec2(0.2f, 0.31f)),
                                 std::make_pair("chest_cb_platform_right.png", engine::Vec2(0.89f, 0.31f))}) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(platform.first)) {
            addChild(sprite);
            setRelativePosition(sprite, platform.second);
        }
    }
    addTimer();
    addVideoButton();
    recreateChests();
    scheduleUpdate();
    return true;
}

bool ChestConveyorBelt::addMovingArt() {
    const engine::Size size = getContentSize();
    // Cuts the scrolling art at the left 5% and the top 10% of the belt. The chests are added to
    // the belt itself, not to this node, so they are not clipped.
    engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(
        engine::Rect(0.05f * size.width, 0.0f, 0.95f * size.width, 0.9f * size.height));
    if (!clip) return false;
    addChild(clip);
    _arrows = engine::Sprite::createWithSpriteFrameName("chest_cb_arrows.png");
    _glowArrows = engine::Sprite::createWithSpriteFrameName("chest_cb_arrows.png");
    _belt = engine::Sprite::createWithSpriteFrameName("chest_cb_conveyor_belt.png");
    // scrollTextures uses these three without checking them, so creation has to fail here if one
    // could not be made.
    if (!_arrows || !_glowArrows || !_belt) return false;
    // Two copies of the arrows lie on each other: a faint one that stays visible, and a slightly
    // larger additive one that is invisible until playHalving lights it.
    _arrows->setOpacity(50);
    _glowArrows->setOpacity(0);
    _glowArrows->setScale(1.05f);
    _glowArrows->setBlendFunc(engine::BlendFunc::ADDITIVE);
    const std::pair<engine::Sprite*, engine::Vec2> art[] = {
        {_arrows, {0.5f, 0.7f}}, {_glowArrows, {0.5f, 0.7f}}, {_belt, {0.75f, 0.28f}}};
    for (const auto& [sprite, place] : art) {
        clip->addChild(sprite);
        sprite->setPosition(at(this, place));
        // Each sprite gets its own program state, which lets the belt scroll at a different speed
        // from the arrows.
        if (engine::Program* program = engine::ProgramCache::getInstance()->getProgram(DISPLACEMENT_PROGRAM)) {
            sprite->setProgramState(engine::ProgramState::create(program));
        }
        if (engine::Texture2D* texture = sprite->getTexture()) {
            // Repeat wrapping makes the shifted texture coordinates start again at the other edge
            // instead of smearing the border pixels.
            texture->setTexParameters({engine::gl::LINEAR, engine::gl::LINEAR, engine::gl::REPEAT, engine::gl::REPEAT});
        }
    }
    _arrowsOffset = 0.0f;
    _beltOffset = 0.0f;
    // Scheduled under its own key, apart from update, so the textures keep scrolling on frames
    // where update returns early.
    schedule([this](float dt) { scrollTextures(dt); }, SPEED_KEY);
    return true;
}

void ChestConveyorBelt::scrollTextures(float dt) {
    // The speed follows the remaining move time. At rest the arrows shift 0.03 of the texture per
    // second; at the start of a halving, with 2 seconds to go, it is 0.03 + 2 * 0.3 = 0.63, easing
    // back as the time runs out. Taking the remainder by 1 keeps the offset small, and with repeat
    // wrapping the step from 1 to 0 does not show.
    _arrowsOffset = std::fmod(_arrowsOffset + dt * (0.03f + _moveTime * 0.3f), 1.0f);
    _beltOffset = std::fmod(_beltOffset + dt * (0.01f + _moveTime * 0.1f), 1.0f);
    for (engine::Sprite* sprite : {_arrows, _glowArrows}) {
        if (engine::ProgramState* state = sprite->getProgramState()) state->setUniformFloat("u_offset", _arrowsOffset);
    }
    if (engine::ProgramState* state = _belt->getProgramState()) state->setUniformFloat("u_offset", _beltOffset);
}

void ChestConveyorBelt::addTimer() {
    _timerPlate = engine::Sprite::createWithSpriteFrameName("chest_cb_time_background.png");
    if (!_timerPlate) return;
    // Layer 3 keeps the plate above the chests behind (1) and the front chest's button (2).
    addChild(_timerPlate, 3);
    setRelativePosition(_timerPlate, engine::Vec2(0.16f, 0.7f));
    const GameLabel::Config config(engine::Color3B::WHITE, kPlateStroke, false, 0.2f);
    if (GameLabel* next = GameLabel::create(text("NEXT"), config)) {
        _timerPlate->addChild(next);
        setRelativePosition(next, engine::Vec2(0.5f, 0.7f));
        const float width = 0.8f * _timerPlate->getContentSize().width;
        // The translated word may be wider than the plate, so it is shrunk to 80% of the plate's
        // width only when it exceeds that.
        if (next->getContentSize().width > width) next->rescaleWithSize({width, _timerPlate->getContentSize().height});
    }
    _timerLabel = GameLabel::create("00:00:00", config);
    if (!_timerLabel) return;
    _timerPlate->addChild(_timerLabel);
    setRelativePosition(_timerLabel, engine::Vec2(0.5f, 0.3f));
}

void ChestConveyorBelt::addVideoButton() {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("chest_cb_video_background.png");
    if (!background) return;
    addChild(background, 3);
    setRelativePosition(background, engine::Vec2(0.16f, 0.34f));
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("modal_video_icon.png")) {
        // The negative horizontal scale mirrors the icon.
        icon->setScale(-0.45f, 0.45f);
        background->addChild(icon);
        setRelativePosition(icon, engine::Vec2(0.75f, 0.5f));
    }
    if (GameLabel* twice =
            GameLabel::create("x2", GameLabel::Config(engine::Color3B::WHITE, kVideoStroke, false, 0.36f))) {
        background->addChild(twice);
        setRelativePosition(twice, engine::Vec2(0.3f, 0.5f));
    }
    // The ad can end after the belt has been destroyed, so the callbacks hold a weak reference and
    // do nothing when the belt is gone.
    engine::WeakRef<ChestConveyorBelt> self(this);
    _videoButton = Utilities::becomeButton(background, [self](ScalableItem*, engine::Node*) {
        AdManager::getInstance()->showAd(AdManager::getChestPlacementId(), [self](AdManager::AdState state) {
            if (ChestConveyorBelt* belt = self.get()) belt->videoEnded(state);
        });
    });
}

// Builds a chest and its shadow without attaching either: the caller chooses the parents, since
// the front chest goes into the button and the others onto the belt. Both can come back null,
// independently of each other.
SpineSkeleton* ChestConveyorBelt::addChest(ShopData::ChestType type, engine::Sprite*& shadow) {
    const Kind& kind = kindOf(type);
    SpineSkeleton* chest = SpineSkeleton::createWithName("spine_chests");
    if (chest) {
        chest->setSkin(kind.skin);
        chest->runAnimation(0, kind.idle, true);
        chest->setScale(ShopData::getScaleWithChestTypeAndScale(type, 0.3f));
    }
    shadow = engine::Sprite::createWithSpriteFrameName("shop_card_shadow.png");
    if (shadow) {
        shadow->setOpacity(150);
        const float k = type == ShopData::ChestType::LEGENDARY ? 1.0f : 0.9f;
        const float sx = ShopData::getScaleWithChestTypeAndScale(type, 0.85f) * k;
        const float sy = ShopData::getScaleWithChestTypeAndScale(type, 1.7f) * k;
        shadow->setScale(sx, sy);
        // A one-second breathing loop in four equal steps: wider and flatter, back to normal,
        // narrower and taller, back to normal. The steps are relative to the scale set above, so
        // each kind pulses around its own size.
        shadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.25f, 1.1f * sx, 0.95f * sy), engine::ScaleTo::create(0.25f, sx, sy),
            engine::ScaleTo::create(0.25f, 0.9f * sx, 1.025f * sy), engine::ScaleTo::create(0.25f, sx, sy))));
    }
    return chest;
}

void ChestConveyorBelt::recreateChests() {
    // The front chest is not in this list because it hangs inside the button and goes away with it
    // below.
    for (engine::Node* old : {static_cast<engine::Node*>(_next), static_cast<engine::Node*>(_afterNext),
                              static_cast<engine::Node*>(_halo), static_cast<engine::Node*>(_frontShadow),
                              static_cast<engine::Node*>(_nextShadow), static_cast<engine::Node*>(_afterNextShadow)}) {
        if (old) old->removeFromParent();
    }
    // becomeButton puts the button inside a menu node, so removing that parent takes away the
    // menu, the button, the chest and the plate together. The plate, the price label and the gem
    // icon die with it, hence the resets that follow: a stale pointer would pass the null checks
    // of showWaiting and showReady.
    if (_frontButton && _frontButton->getParent()) _frontButton->getParent()->removeFromParent();
    _frontButton = nullptr;
    _getPlate = nullptr;
    _priceLabel = nullptr;
    _gemIcon = nullptr;
    ShopData* shop = ShopData::getInstance();
    // Everything is rebuilt from the shop's present sequence, so a caller that opens a chest has
    // to advance the shop before calling this.
    const ShopData::ChestType frontType = shop->getCurrentConveyorBeltChest();
    _front = addChest(frontType, _frontShadow);
    _next = addChest(shop->getNextConveyorBeltChest(), _nextShadow);
    _afterNext = addChest(shop->getDoubleNextConveyorBeltChest(), _afterNextShadow);
    _halo = RisingHalo::create("modal_thick_halo.png", "modal_thin_halo.png", "modal_glow_halo.png");
    if (_halo) {
        _halo->setMinGlowOpacity(120);
        _halo->setGlowOpacity(150);
        _halo->setGlowTime(0.8f);
        _halo->setScaleX(kindOf(frontType).haloScale.x);
        _halo->setScaleY(kindOf(frontType).haloScale.y);
        _halo->setColor(kHaloColor);
        _halo->setRotateTime(20.0f);
        addChild(_halo, 1);
    }
    if (_frontShadow) addChild(_frontShadow, 1);
    engine::Node* holder = engine::Node::create();
    holder->setAnchorPoint(kMiddle);
    // The holder sets the tappable area: a quarter of the belt's width and taller than the belt,
    // so the chest standing out above it can be tapped too.
    holder->setContentSize(engine::Size(0.25f * getContentSize().width, 1.4f * getContentSize().height));
    if (_front) holder->addChild(_front);
    addChild(holder, 2);
    _frontButton = Utilities::becomeButton(holder, [this](ScalableItem*, engine::Node*) { tryOpenChest(); });
    // The button is placed in the belt's own space as the wait runs down, so its menu sits at the
    // belt's origin.
    if (_frontButton && _frontButton->getParent()) _frontButton->getParent()->setPosition(engine::Vec2::ZERO);
    for (engine::Node* node : {static_cast<engine::Node*>(_nextShadow), static_cast<engine::Node*>(_next),
                               static_cast<engine::Node*>(_afterNextShadow), static_cast<engine::Node*>(_afterNext)}) {
        if (node) addChild(node, 1);
    }
    addGetPlate(frontType);
    // Places the new nodes at once instead of leaving them at the origin until the next frame.
    update(0.0f);
}

// Hangs the "GET NOW" plate on the front button, so it follows the chest without being placed each
// frame. When the plate or the label cannot be made, the members stay null and the showing methods
// skip their work.
void ChestConveyorBelt::addGetPlate(ShopData::ChestType type) {
    if (!_frontButton) return;
    _getPlate = engine::Sprite::createWithSpriteFrameName("chest_cb_get_background.png");
    if (!_getPlate) return;
    _getPlate->setScale(1.2f);
    _frontButton->addChild(_getPlate, 3);
    // The legendary chest has its plate higher up than the other kinds.
    setRelativePosition(_getPlate, engine::Vec2(0.5f, type == ShopData::ChestType::LEGENDARY ? 0.86f : 0.72f));
    const GameLabel::Config config(engine::Color3B::WHITE, kPlateStroke, false, 0.2f);
    const engine::Size plate = _getPlate->getContentSize();
    if (GameLabel* get = GameLabel::create(text("GET NOW"), config)) {
        _getPlate->addChild(get);
        setRelativePosition(get, engine::Vec2(0.5f, 0.87f));
        if (get->getContentSize().width > 0.9f * plate.width) get->rescaleWithSize({0.9f * plate.width, plate.height});
    }
    _priceLabel = PriceLabel::create(text("FREE"), 0, ShopData::GEMS,
                                     GameLabel::Config(engine::Color3B::WHITE, kPlateStroke, false, 0.26f));
    if (!_priceLabel) return;
    _getPlate->addChild(_priceLabel);
    setRelativePosition(_priceLabel, engine::Vec2(0.5f, 0.54f));
    if (_priceLabel->getContentSize().width > 0.7f * plate.width) {
        _priceLabel->rescaleWithSize({0.7f * plate.width, plate.height});
    }
}

// The answer comes through a callback, possibly after the belt is gone, hence the weak reference.
// It only enables or disables the button; whether the button is visible is decided in placeChests.
void ChestConveyorBelt::askVideoReady() {
    engine::WeakRef<ChestConveyorBelt> self(this);
    AdManager::getInstance()->isAdReady(AdManager::getChestPlacementId(), [self](bool ready) {
        ChestConveyorBelt* belt = self.get();
        if (belt && belt->_videoButton) belt->_videoButton->setEnabled(ready);
    });
}

void ChestConveyorBelt::update(float dt) {
    // A hidden belt does nothing at all: the readiness check and the remaining move time both
    // stand still until it is shown again.
    if (!isVisible()) return;
    // The readiness has one answer slot that other screens share: asked once a second, not each frame,
    // and not while a screen over the menu (a card reveal's video offer) may be waiting for its answer.
    _sinceReadyCheck += dt;
    // The time keeps adding up while the belt is covered, so the first frame after the cover goes
    // asks at once. The counter also starts at the full second, which makes the very first update
    // ask.
    if (_sinceReadyCheck >= READY_CHECK_SECONDS && !isCovered()) {
        _sinceReadyCheck = 0.0f;
        askVideoReady();
    }
    // During a halving the move actions own the front chest's position, and placing it here would
    // overwrite them every frame. The frame that brings the time down to 0 still returns, so
    // normal placement resumes one frame later.
    if (_moveTime > FLT_EPSILON) {
        _moveTime = std::max(0.0f, _moveTime - dt);
        return;
    }
    placeChests();
}

// Under a blurred menu backdrop some screen covers the belt, so its video button cannot be pressed.
bool ChestConveyorBelt::isCovered() const {
    // Climbs to the nearest MenuBottomLayer among the ancestors. A belt outside such a layer, or
    // not attached yet as during init, counts as uncovered.
    for (engine::Node* node = getParent(); node; node = node->getParent()) {
        if (auto* backdrop = dynamic_cast<MenuBottomLayer*>(node)) return backdrop->getBlurCount() > 0;
    }
    return false;
}

// Puts every chest, shadow and label where the current countdown wants them. It runs each frame
// outside a halving, so it must give the same result when nothing has changed.
void ChestConveyorBelt::placeChests() {
    if (!_frontButton) return;
    ShopData* shop = ShopData::getInstance();
    const ShopData::ChestType type = shop->getCurrentConveyorBeltChest();
    const Kind& kind = kindOf(type);
    // The ready flag wins over the countdown, whatever value the countdown still holds.
    const double left = shop->chestReady ? 0.0 : shop->chestCountdown;
    _frontButton->setPosition(at(this, frontPlace(left, fullWait())));
    engine::Node* holder = _front ? _front->getParent() : nullptr;
    if (_front && holder) {
        // The horizontal offset applies only once the chest is ready, and the chest then stands
        // slightly higher. The gold chest goes from (0.5, 0.235) of the holder to (0.51, 0.255).
        _front->setPosition(left > 0.0 ? at(holder, {0.5f, kind.offsetY + 0.19f})
                                       : at(holder, {0.5f + kind.offsetX, kind.offsetY + 0.21f}));
    }
    if (_front && holder) {
        // The chest lives in the holder's space but the halo and the shadow are children of the
        // belt, so its position is converted through world space. This has to follow the placing
        // of the button and the chest above, or both would trail one frame behind.
        const engine::Vec2 front = convertToNodeSpace(holder->convertToWorldSpace(_front->getPosition()));
        const engine::Rect box = _front->getBoundingBox();
        if (_halo) _halo->setPosition(front + engine::Vec2(0.05f * box.size.width, 0.42f * box.size.height));
        if (_frontShadow) _frontShadow->setPosition(front + engine::Vec2(0.08f * box.size.width, 0.0f));
    }
    const std::pair<SpineSkeleton*, engine::Sprite*> behind[] = {{_next, _nextShadow}, {_afterNext, _afterNextShadow}};
    const ShopData::ChestType types[] = {shop->getNextConveyorBeltChest(), shop->getDoubleNextConveyorBeltChest()};
    for (size_t index = 0; index < 2; ++index) {
        SpineSkeleton* chest = behind[index].first;
        if (!chest) continue;
        const Kind& behindKind = kindOf(types[index]);
        // The second chest in line is centred past the belt's right edge, at 1.05 of the width or
        // a little more, so it shows only partly on the belt.
        chest->setPosition(index == 0 ? at(this, {0.9f, behindKind.offsetY + 0.295f})
                                      : at(this, {behindKind.offsetX + 1.05f, behindKind.offsetY + 0.29f}));
        if (behind[index].second) {
            behind[index].second->setPosition(chest->getPosition() +
                                              engine::Vec2(0.08f * chest->getBoundingBox().size.width, 0.0f));
        }
    }
    if (left > 0.0) {
        showWaiting(type, left);
    } else {
        showReady();
    }
    if (_timerLabel) _timerLabel->setString(Utilities::Time::makeReadable(left, true));
    // The timer and the video offer make sense only during a wait; hiding them also clears the
    // place the ready chest moves to.
    if (_timerPlate) _timerPlate->setVisible(left > 0.0);
    if (_videoButton) _videoButton->setVisible(left > 0.0);
}

void ChestConveyorBelt::showWaiting(ShopData::ChestType type, double left) {
    if (!_priceLabel || !_getPlate) return;
    const int price = ShopData::getGemCostWithTimeToFreeChest(type, left);
    char label[16];
    std::snprintf(label, sizeof label, "%d", price);
    // Undoes any shrinking applied to the "FREE" text, so that the width measured below is that of
    // the price at full size.
    _priceLabel->setScale(1.0f);
    _priceLabel->setString(label);
    _priceLabel->setQuantity(price);
    // Stops the beat started by showReady, which would otherwise keep changing the plate's scale.
    _getPlate->stopAllActions();
    _getPlate->setScale(1.0f);
    // Created on the first waiting frame and kept, because this method runs every frame. showReady
    // removes it again.
    if (!_gemIcon) {
        _gemIcon = engine::Sprite::createWithSpriteFrameName("modal_hard_currency_icon.png");
        if (_gemIcon) {
            _gemIcon->setScale(0.5f);
            _getPlate->addChild(_gemIcon);
        }
    }
    const engine::Vec2 middle = at(_getPlate, {0.5f, 0.54f});
    const float labelWidth = _priceLabel->getContentSize().width * _priceLabel->getScale();
    const float iconWidth = _gemIcon ? _gemIcon->getContentSize().width * 0.5f : 0.0f;
    // Centres the label and icon as a pair: each moves by half of the other's width. With a label
    // 40 wide and an icon 20 wide, the label moves 10 left and covers -30 to 10, and the icon
    // moves 20 right and covers 10 to 30.
    _priceLabel->setPosition(middle - engine::Vec2(0.5f * iconWidth, 0.0f));
    if (_gemIcon) _gemIcon->setPosition(middle + engine::Vec2(0.5f * labelWidth, 0.0f));
}

void ChestConveyorBelt::showReady() {
    if (!_priceLabel || !_getPlate) return;
    _priceLabel->setScale(1.0f);
    _priceLabel->setQuantity(0);
    _priceLabel->setString(text("FREE"));
    _priceLabel->setPosition(at(_getPlate, {0.5f, 0.54f}));
    // Runs every frame while the chest is ready, so the beat starts only if the plate has no
    // action yet; otherwise a new one would pile up each frame.
    if (_getPlate->getNumberOfRunningActions() == 0) Utilities::beatAction(_getPlate, 0.99f, 1.05f, 2.0f, 0);
    const float width = 0.7f * _frontButton->getContentSize().width;
    if (_priceLabel->getContentSize().width > width)
        _priceLabel->rescaleWithSize({width, _getPlate->getContentSize().height});
    if (_gemIcon) {
        _gemIcon->removeFromParent();
        // Cleared so that the next wait on the same plate makes a new icon instead of using the
        // removed one.
        _gemIcon = nullptr;
    }
}

// Called by the tween of videoEnded with a value running from the old wait to the halved one. The
// shop's countdown has already jumped by then, and update does not refresh the labels during the
// move, so the timer and the price are counted down here from the tween's value.
void ChestConveyorBelt::updateTweenAction(float value, const std::string& key) {
    if (key != TWEEN_KEY) return;
    if (value > FLT_EPSILON) {
        if (_timerLabel) _timerLabel->setString(Utilities::Time::makeReadable(value, true));
        if (_priceLabel) {
            const int price =
                ShopData::getGemCostWithTimeToFreeChest(ShopData::getInstance()->getCurrentConveyorBeltChest(), value);
            char label[16];
            std::snprintf(label, sizeof label, "%d", price);
            _priceLabel->setString(label);
            _priceLabel->setQuantity(price);
        }
        return;
    }
    // The tween has reached zero, so the texts change to the free state now. The gem icon and the
    // plate follow when placeChests runs after the move.
    if (_timerLabel) _timerLabel->setString(NO_TIME);
    if (_priceLabel) {
        _priceLabel->setQuantity(0);
        _priceLabel->setString(text("FREE"));
    }
}

// ---- opening ----

void ChestConveyorBelt::tryOpenChest() {
    // The type and the price are read at the tap, and the type is carried into the callback, so
    // the chest opened is the one that was priced even if a dialog stays open for a while. A ready
    // chest passes a price of 0 through the same payment path.
    ShopData* shop = ShopData::getInstance();
    const ShopData::ChestType type = shop->getCurrentConveyorBeltChest();
    const int price = shop->chestReady ? 0 : ShopData::getGemCostWithTimeToFreeChest(type, shop->chestCountdown);
    const bool tutorial = TutorialManager::getInstance()->running;
    engine::WeakRef<ChestConveyorBelt> self(this);
    // A dialog it opens blurs the menu's backdrop and lies over its bar of mode buttons.
    MenuScene* menu = MenuScene::searchMenuScene();
    Popup::initIngamePaymentProcess(price, ShopData::GEMS, tutorial, menu ? menu->getBottomLayer() : nullptr,
                                    menu ? menu->getTopLayer() : nullptr, [self, type](int amount) {
                                        if (ChestConveyorBelt* belt = self.get()) belt->openWith(type, amount);
                                    });
}

void ChestConveyorBelt::openWith(ShopData::ChestType type, int amount) {
    AnalyticsManager::getInstance()->sendFtueEvent("Tutorial_Chest_Buy");
    PlayerData* profile = PlayerData::getInstance();
    if (amount > 0) profile->useHardCurrency(amount);
    ShopData* shop = ShopData::getInstance();
    TutorialManager* tutorials = TutorialManager::getInstance();
    // Must be read before the shop advances at the end, since it describes the chest being opened.
    // A running tutorial also counts as free, so the report then shows no gems spent.
    const bool free = shop->chestReady || tutorials->running;
    int bonus = 0;
    if (type != ShopData::ChestType::NORMAL) {
        bonus = ChestCards::coinBonus(type);
        profile->addMainCurrency(bonus);
    }
    // Until the armory tutorial is done, a gem chest gives the fixed set, whatever the player's
    // level. The other kinds are drawn normally even then.
    const bool fixed = type == ShopData::ChestType::PREMIUM && !tutorials->isTutorialDone(ARMORY_TUTORIAL);
    const std::vector<Card::Id> ids =
        fixed ? ChestCards::firstGemChest() : ChestCards::draw(type, profile->getGlobalLevel());
    std::vector<Card*> cards;
    // Holds a reference to each card while the raw pointers in cards are handed to the report and
    // the reveal. Ids for which no card can be created are left out of both.
    engine::RefVector<Card*> kept;
    for (Card::Id id : ids) {
        if (Card* card = Card::createDefault(id)) {
            kept.pushBack(card);
            cards.push_back(card);
        }
    }
    const Kind& kind = kindOf(type);
    // A belt chest is never paid in coins, so the coins argument is 0. The same flag selects the
    // event, the name, the type and the gem amount, which keeps the four consistent.
    ChestCards::report(free ? kind.freeEvent : kind.paidEvent, free ? kind.freeName : kind.paidName,
                       free ? "REWARD" : "BUY", 2, cards, bonus, 0, free ? 0 : amount);
    // The closing callback captures nothing, so it can run however long the reveal stays open,
    // even after the belt is gone.
    ChestCards::reveal(cards, type, nullptr, [] {
        // The chest tutorial's reveal leads on to the armory tutorial.
        TutorialManager* tutorial = TutorialManager::getInstance();
        if (tutorial->isTutorialDone(CHEST_TUTORIAL) && !tutorial->isTutorialDone(ARMORY_TUTORIAL))
            tutorial->start(ARMORY_TUTORIAL);
    });
    DailyMissionData::getInstance()->sendDailyMissionEvent(true, DailyMission::OPEN_CHESTS, 1);
    if (!tutorials->isTutorialDone(ARMORY_TUTORIAL)) {
        AnalyticsManager::getInstance()->sendFtueEvent("Tutorial_Chest_ShowCards");
    }
    // The shop advances first, because recreateChests reads the new front chest and the two behind
    // it from there.
    shop->userOpenConveyorBeltChest();
    recreateChests();
}

// ---- halving the wait ----

void ChestConveyorBelt::videoEnded(int state) {
    // Only a video watched to the end counts; any other outcome leaves the wait untouched.
    if (state != AdManager::WATCHED || !_frontButton) return;
    ShopData* shop = ShopData::getInstance();
    // The countdown is read on both sides of the halving, because the tween needs the old value
    // and the shop keeps only the new one.
    const double before = shop->chestCountdown;
    shop->reduceConveyorBeltChestTimeByHalf();
    const double after = shop->chestCountdown;
    AudioManager::getInstance()->playSFX(HALF_SFX);
    // Does three things at once: it makes update leave the front chest alone, speeds up the
    // scrolling textures, and sets the lengths used by playHalving, so it has to come before that
    // call.
    _moveTime = MOVE_SECONDS;
    playHalving();
    // Input stays blocked until the move ends, so the chest cannot be opened half way through it.
    // cleanup releases the block if the belt goes away first.
    _moveBlock.hold();
    runAction(engine::Sequence::create(engine::DelayTime::create(MOVE_SECONDS),
                                       engine::CallFunc::create([this] { _moveBlock.release(); })));
    // With a full wait of 1000, going from 800 to 400 left moves the chest from 0.628 to 0.524 of
    // the width. When nothing is left, the move ends at 0.42, the end of the waiting stretch, and
    // the next placement puts the chest at its ready place.
    const engine::Vec2 target =
        after > 0.0 ? at(this, frontPlace(after, fullWait())) : at(this, engine::Vec2(0.42f, 0.7f));
    const engine::Vec2 offset = target - _frontButton->getPosition();
    // The same relative move serves all three because the button's menu sits at the belt's origin.
    // The chest itself needs no action, as it travels inside the button.
    for (engine::Node* node : {static_cast<engine::Node*>(_frontButton), static_cast<engine::Node*>(_halo),
                               static_cast<engine::Node*>(_frontShadow)}) {
        if (!node) continue;
        node->runAction(
            engine::EaseAction::create(engine::MoveBy::create(MOVE_SECONDS, offset), engine::EaseType::QuarticOut));
    }
    // Tells updateTweenAction the wait to display, over the same two seconds as the move.
    runAction(engine::ActionTween::create(MOVE_SECONDS, TWEEN_KEY, static_cast<float>(before),
                                          static_cast<float>(std::max(0.0, after))));
}

void ChestConveyorBelt::playHalving() {
    if (_glowArrows) {
        _glowArrows->setOpacity(255);
        _glowArrows->runAction(engine::FadeTo::create(_moveTime, 0));
    }
    if (!_timerPlate) return;
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrame(_timerPlate->getSpriteFrame());
    if (!flash) return;
    flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    _timerPlate->addChild(flash);
    setRelativePosition(flash, kMiddle);
    // The length of one fade. With a move of 2 seconds it is 0.125, so a flash of two fades takes
    // 0.25 and the eight of them last the whole move. The copy then grows to twice its size while
    // fading for another half second, and removes itself.
    const float half = _moveTime * 0.5f * 0.125f;
    flash->runAction(engine::Sequence::create(
        engine::Repeat::create(
            engine::Sequence::create(engine::FadeTo::create(half, 120), engine::FadeTo::create(half, 255)),
            kTimerFlashes),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 2.0f), engine::FadeTo::create(0.5f, 0)),
        engine::RemoveSelf::create()));
}

void ChestConveyorBelt::cleanup() {
    // Cleaning up a node stops its actions, including the one that would release the block after
    // the move. Without this call, a belt removed during a halving would leave input blocked.
    _moveBlock.release();
    engine::Node::cleanup();
}

}  // namespace morvane
