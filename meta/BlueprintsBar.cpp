/*
 * Shows a hero's blueprint count as a filled bar with text and a mark beside it. init builds and
 * places the sprites, fills them from the profile and registers as an observer last; from then on
 * playerDataDidUpdate repeats the same two steps. showProgress has to run before changeIconBlend,
 * because the glow is decided from the percentage stored in the bar.
 */
#include "meta/BlueprintsBar.h"

#include <algorithm>
#include <string>

#include "app/Utilities.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/ClippingBar.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

const engine::Color3B kLabelStroke(41, 97, 148);
constexpr float kIconOverlap = 0.85f;  // of the mark's width that widens the bar
const engine::Vec2 kMetaFrameMargin(-0.06f, 0.0f);
constexpr uint8_t kGlowPeak = 180;
constexpr float kGlowInSeconds = 0.4f;
constexpr float kGlowOutSeconds = 1.0f;
constexpr float kGlowWaitSeconds = 0.4f;

bool isLockedHero(Card::Id id) {
    if (Card::typeWithId(id) != Card::Type::CHARACTER) return false;
    // A hero without a profile entry counts as locked. A card that is not a character never gets
    // this far, so it takes the upgrade mark.
    const CharacterData* hero = PlayerData::getInstance()->getCharacterData(id);
    return !hero || !hero->isUnlocked();
}

}  // namespace

BlueprintsBar* BlueprintsBar::create(Card::Id id, bool withMetaFrame) {
    return engine::createAutoreleasedWith<BlueprintsBar>(
        [&](BlueprintsBar* bar) { return bar->init(id, withMetaFrame); });
}

BlueprintsBar::~BlueprintsBar() {
    // init can fail before it registers, so the flag tells whether there is anything to undo.
    if (_observing) PlayerData::getInstance()->removeObserver(this);
}

bool BlueprintsBar::init(Card::Id id, bool withMetaFrame) {
    if (!Node::init()) return false;
    _id = id;
    engine::Sprite* meta = withMetaFrame ? engine::Sprite::createWithSpriteFrameName(META_FRAME) : nullptr;
    if (withMetaFrame && !meta) return false;
    if (meta) addChild(meta);
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(FRAME);
    _icon = engine::Sprite::createWithSpriteFrameName(isLockedHero(id) ? UNLOCK_ICON : UPGRADE_ICON);
    _bar = ClippingBar::create(PROGRESS);
    _label = GameLabel::create("", GameLabel::Config(engine::Color3B::WHITE, kLabelStroke, false, LABEL_SCALE));
    if (!frame || !_icon || !_bar || !_label) return false;
    addChild(frame);
    // Z order 1 keeps the mark above the bar and label, which are added later at the default
    // order.
    addChild(_icon, 1);
    const engine::Size frameSize = frame->getContentSize();
    const engine::Size iconSize = _icon->getContentSize();
    // With a frame 200 wide and a mark 40 wide the node is 200 + 0.85 * 40 = 234 wide. The frame
    // sits flush right and the mark flush left, so they overlap by 6.
    setContentSize(
        engine::Size(frameSize.width + kIconOverlap * iconSize.width, std::max(frameSize.height, iconSize.height)));
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setPositionWithPadding(frame, engine::Vec2::ZERO, true, PaddingRelative::RIGHT);
    setPositionWithPadding(_icon, engine::Vec2::ZERO, true, PaddingRelative::LEFT);

    addChild(_bar);
    _bar->setPosition(frame->getPosition());
    Utilities::Color::nodeColorShift(_bar, id);
    addChild(_label);
    _label->setPosition(frame->getPosition());
    showProgress();
    Utilities::Color::nodeColorShift(_label, id);
    changeIconBlend();
    // Placed against the frame, so this waits until the frame has its final position. The meta
    // frame was added first and therefore draws beneath the rest.
    if (meta) setPositionWithPaddingForNode(meta, kMetaFrameMargin, false, PaddingRelative::RIGHT, frame);

    PlayerData::getInstance()->addObserver(this);
    _observing = true;
    return true;
}

void BlueprintsBar::showProgress() {
    const PlayerData::CharacterUpgradeInfo info = PlayerData::getInstance()->getCharacterUpgradeInfo(_id);
    // Treating a requirement of 0 or less as full also keeps the division below from dividing by
    // zero. Otherwise 7 of 20 blueprints give 35 percent.
    const bool full = info.isMaxLevel || info.nextRequirement <= 0;
    _bar->setPercentage(full ? 100.0f : 100.0f * static_cast<float>(info.available) / info.nextRequirement);
    _label->setString(info.isMaxLevel ? "MAX"
                                      : std::to_string(info.available) + "/" + std::to_string(info.nextRequirement));
}

void BlueprintsBar::playerDataDidUpdate(PlayerData*) {
    showProgress();
    changeIconBlend();
}

void BlueprintsBar::changeIconBlend() {
    const bool full = _bar->getPercentage() >= 100.0f;
    // The mark's child list doubles as the "is glowing" flag, so repeated updates neither stack
    // glows nor restart the pulse. Any other child added to the mark would break this test and be
    // removed with the glow.
    if (full && _icon->getChildren().empty()) {
        engine::Sprite* glow = engine::Sprite::createWithSpriteFrame(_icon->getSpriteFrame());
        if (!glow) return;
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        glow->setOpacity(0);
        _icon->addChild(glow);
        setRelativePosition(glow, engine::Vec2(0.5f, 0.5f));
        // One pulse lasts 0.4 + 1.0 + 0.4 = 1.8 seconds, and the sprite starts at opacity 0 so
        // that the first one rises from nothing.
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(kGlowInSeconds, kGlowPeak), engine::FadeTo::create(kGlowOutSeconds, 0),
            engine::DelayTime::create(kGlowWaitSeconds))));
    } else if (!full && !_icon->getChildren().empty()) {
        _icon->removeAllChildrenWithCleanup(true);
    }
}

}  // namespace morvane
