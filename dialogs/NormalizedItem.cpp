/*
 * Puts a popup button together from a background, two price labels, an optional icon and an
 * additive shine. create runs init, which makes the labels and lays them out before it adds the
 * shine and turns the button on. Changes to the bottom text, the icon or the video layout end in
 * recalculateChildPositions, which works out positions afresh from the current texts and sizes.
 * setEnabled owns the button's own scale and beat, both based on _innerScale.
 */
#include "dialogs/NormalizedItem.h"

#include <algorithm>
#include <iterator>

#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"
#include "ui/PriceLabel.h"

namespace morvane {
namespace {

struct Background {
    const char* frame;
    engine::Color3B stroke;
};

// By background type: normal, red, premium, large.
const Background kBackgrounds[] = {
    {"modal_popup_ok.png", {55, 98, 27}},
    {"modal_popup_ok_red.png", {118, 36, 25}},
    {"modal_popup_ok_premium.png", {116, 90, 29}},
    {"modal_popup_ok_large.png", {116, 90, 29}},
};

// The enum value is the row index, so the table must keep the enum's order. A value outside the
// table gets row 0 instead of reading past the end.
const Background& backgroundOf(Popup::BackgroundType type) {
    const int index = static_cast<int>(type);
    return kBackgrounds[index >= 0 && index < static_cast<int>(std::size(kBackgrounds)) ? index : 0];
}

bool hasText(const PriceLabel* label) { return label && !label->getString().empty(); }

float boxWidth(const engine::Node* node) { return node ? node->getBoundingBox().size.width : 0.0f; }

}  // namespace

std::string Popup::NormalizedItem::backgroundFrame(BackgroundType background) { return backgroundOf(background).frame; }

engine::Color3B Popup::NormalizedItem::strokeColor(BackgroundType background) {
    return backgroundOf(background).stroke;
}

Popup::NormalizedItem* Popup::NormalizedItem::create(BackgroundType background, ShopData::Currency currency, bool beats,
                                                     Callback callback, bool largeLabels) {
    auto* item = new NormalizedItem();
    // A failed init deletes the half-made item and gives null. A good one is autoreleased, so the
    // caller must add it to a parent or retain it to keep it.
    if (item->init(background, currency, beats, std::move(callback), largeLabels)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool Popup::NormalizedItem::init(BackgroundType background, ShopData::Currency currency, bool beats, Callback callback,
                                 bool largeLabels) {
    if (!ScalableItem::init(backgroundFrame(background), std::move(callback))) return false;
    // These fields are set before the layout and setEnabled below, which read them.
    _beats = beats;
    _largeLabels = largeLabels;
    _innerScale = 1.0f;
    _videoLayout = false;
    const engine::Color3B stroke = strokeColor(background);
    _topLabel = PriceLabel::create("", 0, currency,
                                   GameLabel::Config(engine::Color3B::WHITE, stroke, true, largeLabels ? 0.5f : 0.36f));
    _bottomLabel = PriceLabel::create(
        "", 0, currency, GameLabel::Config(engine::Color3B::WHITE, stroke, true, largeLabels ? 0.5f : 0.55f));
    // The setters and the layout use both labels without a null check, so init fails if either is
    // missing.
    if (!_topLabel || !_bottomLabel) return false;
    for (PriceLabel* label : {_topLabel, _bottomLabel}) {
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        addChild(label);
    }
    recalculateChildPositions();

    // The button's own background frame, drawn additively over it, brightens just the button's
    // shape. A missing shine is no failure, and setEnabled checks for it.
    _shine = engine::Sprite::createWithSpriteFrameName(backgroundFrame(background));
    if (_shine) {
        addChild(_shine, 1);
        setRelativePosition(_shine, engine::Vec2(0.5f, 0.5f));
        _shine->setBlendFunc(engine::BlendFunc::ADDITIVE);
        _shine->setOpacity(0);
        // One cycle takes 2.1 seconds: 0.8 up, 0.8 down and 0.5 at rest. It runs on the shine
        // itself, so stopAllActions on the button does not end it and setEnabled only has to show
        // or hide the sprite.
        _shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(SHINE_FADE_SECONDS, SHINE_PEAK_OPACITY),
            engine::FadeTo::create(SHINE_FADE_SECONDS, 0), engine::DelayTime::create(SHINE_REST_SECONDS))));
    }
    // Comes after the shine is made, because setEnabled sets its visibility as well as starting
    // the beat.
    setEnabled(true);
    return true;
}

// ---- labels and icon ----

void Popup::NormalizedItem::fitLabel(PriceLabel* label) {
    // On a 200 by 80 button the label gets a box of 150 by 60.
    const engine::Size size = getContentSize();
    label->rescaleWithSize(engine::Size(LABEL_ROOM * size.width, LABEL_ROOM * size.height));
}

// Moves nothing itself. The bottom label's height depends on whether this text is empty, and that
// takes effect at the next layout, such as the one setBottomLabel runs.
void Popup::NormalizedItem::setTopLabel(const std::string& text, int price) {
    _topLabel->setString(text);
    _topLabel->setQuantity(price);
    fitLabel(_topLabel);
}

void Popup::NormalizedItem::setBottomLabel(const std::string& text, int price) {
    _bottomLabel->setString(text);
    _bottomLabel->setQuantity(price);
    fitLabel(_bottomLabel);
    // Runs after the fit, since the layout measures the fitted label next to the icon.
    recalculateChildPositions();
}

void Popup::NormalizedItem::setIcon(const std::string& frameName) {
    if (_icon) {
        _icon->setSpriteFrame(frameName);
    } else if ((_icon = engine::Sprite::createWithSpriteFrameName(frameName))) {
        addChild(_icon);
    }
    recalculateChildPositions();
}

void Popup::NormalizedItem::removeIcon() {
    if (_icon) _icon->removeFromParentAndCleanup(true);
    // Removal may free the sprite, and the layout below reads _icon.
    _icon = nullptr;
    recalculateChildPositions();
}

void Popup::NormalizedItem::setIdlePrizeVideoSettings() {
    // Nothing but init clears this flag, so later layouts keep the video arrangement.
    _videoLayout = true;
    recalculateChildPositions();
}

void Popup::NormalizedItem::recalculateChildPositions() {
    // Each label's height depends on the other's text: a label alone sits in the middle at 0.5,
    // while two share the button at 0.7 and 0.35, or 0.66 and 0.32 with large labels.
    const float topY = hasText(_bottomLabel) ? (_largeLabels ? 0.66f : 0.7f) : 0.5f;
    const float bottomY = hasText(_topLabel) ? (_largeLabels ? 0.32f : 0.35f) : 0.5f;
    setRelativePosition(_topLabel, engine::Vec2(0.5f, topY));
    setRelativePosition(_bottomLabel, engine::Vec2(0.5f, bottomY));
    const float itemWidth = getContentSize().width;
    const float iconWidth = _icon ? _icon->getContentSize().width : 0.0f;
    // The label and the icon share the room. On a 200 wide button with a 40 wide icon the room is
    // 150, so a 130 wide label is refitted to 110. The max keeps the width from going negative
    // when the icon alone exceeds the room.
    if (boxWidth(_bottomLabel) + iconWidth > LABEL_ROOM * itemWidth) {
        _bottomLabel->rescaleWithSize(
            engine::Size(std::max(0.0f, LABEL_ROOM * itemWidth - iconWidth), _bottomLabel->getContentSize().height));
    }
    if (_icon) {
        // Label and icon side by side around the label's place.
        _icon->setPosition(_bottomLabel->getPosition());
        // The shift does not build up over repeated layouts, because the label was put back at the
        // centre above. With the centre at 100, an icon 40 wide and a label 100 wide, the label
        // moves to 80 and the icon to 158.
        _bottomLabel->setPositionX(_bottomLabel->getPositionX() - 0.5f * iconWidth);
        _icon->setPositionX(_icon->getPositionX() + 0.2f * iconWidth + 0.5f * boxWidth(_bottomLabel));
    }
    // Comes last because it overrides the scale and places set above. The top label takes the
    // bottom one's x, including any shift made for the icon.
    if (_videoLayout) {
        _topLabel->setScale(1.5f);
        _topLabel->setPosition(_bottomLabel->getPosition());
        setRelativePositionY(_topLabel, 0.66f);
        if (_icon) setRelativePositionY(_icon, 0.5f);
    }
}

float Popup::NormalizedItem::getTopLabelScale() const { return _topLabel->getScale(); }

float Popup::NormalizedItem::getBottomLabelScale() const { return _bottomLabel->getScale(); }

// Replaces the fitted scales without a new layout. Setting a text fits that label again, so call
// this after the texts are set.
void Popup::NormalizedItem::setFixedLabelScale(float scale) {
    _topLabel->setScale(scale);
    _bottomLabel->setScale(scale);
}

// ---- state ----

void Popup::NormalizedItem::setInnerScale(float scale) {
    _innerScale = scale;
    // Read first, because the next call changes it. Passing through the opposite state and back
    // leaves the button as it was, with its scale and beat rebuilt around the new value.
    const bool enabled = isEnabled();
    setEnabled(!enabled);
    setEnabled(enabled);
}

void Popup::NormalizedItem::setEnabled(bool enabled) {
    ScalableItem::setEnabled(enabled);
    const bool lively = enabled && _beats;
    if (_shine) _shine->setVisible(lively);
    // The old beat must end before the scale is reset, or it would go on changing the scale and
    // run alongside the new one. Other actions running on the button end here too.
    stopAllActions();
    setScale(_innerScale);
    // An inner scale of 0.8 beats between 0.76 and 0.808.
    if (lively) Utilities::beatAction(this, _innerScale * LOW_BEAT, _innerScale * HIGH_BEAT, 1.0f, 0);
}

}  // namespace morvane
