/*
 * Draws one stat as an icon and a number, and animates changes of that number. init builds the
 * children and switches the reflex on; after that setBaseStat and setCompareStat both write
 * through showNumber, so text and colours change together. _value holds the base number and stays
 * put during a comparison, so differences are measured against it. One floating label at a time is
 * tracked in _diffLabel, and both its own fade-out and removeDiffLabel clear that pointer before
 * the label goes.
 */
#include "meta/ArmoryStat.h"

#include <string>

#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

const char* const kIconFrames[] = {"armory_strength_icon.png", "armory_toughness_icon.png",
                                   "armory_dexterity_icon.png"};
const engine::Vec2 kNumberPosition(0.65f, 0.5f);
// The hole's left edge lies this share of its own width inside the frame's left edge.
const engine::Vec2 kHolePadding(0.35f, 0.0f);

constexpr const char* kReflexFrame = "modal_reflex.png";
constexpr float kReflexMinDelay = 5.0f;
constexpr float kReflexMaxDelay = 8.0f;
constexpr float kReflexSeconds = 0.3f;

GameLabel* makeNumber(const std::string& text, const ArmoryStat::Colors& colors) {
    return GameLabel::create(text, GameLabel::Config(colors.fill, colors.stroke, false, ArmoryStat::LABEL_SCALE));
}

void paint(GameLabel* label, const ArmoryStat::Colors& colors) {
    label->setFillColor(colors.fill);
    label->setStrokeColor(colors.stroke);
}

}  // namespace

const char* ArmoryStat::iconFrame(Type type) {
    // The range check guards the array read below, so kIconFrames has to keep the enum's order.
    if (type < STRENGTH || type > DEXTERITY) return nullptr;
    return kIconFrames[type];
}

ArmoryStat* ArmoryStat::create(Type type) {
    return engine::createAutoreleasedWith<ArmoryStat>([&](ArmoryStat* stat) { return stat->init(type); });
}

bool ArmoryStat::init(Type type) {
    const char* icon = iconFrame(type);
    if (!Node::init() || !icon) return false;
    // Cleared first because enableReflex(true) at the end returns early when the flag already
    // matches.
    _reflex = false;
    _value = 0;
    _comparing = false;
    _type = type;
    _frame = engine::Sprite::createWithSpriteFrameName(FRAME);
    engine::Sprite* hole = engine::Sprite::createWithSpriteFrameName(HOLE);
    _icon = engine::Sprite::createWithSpriteFrameName(icon);
    _label = makeNumber("0", BASE_COLORS);
    // Nothing is attached yet at this point, so a missing sprite ends init without leaving a
    // partly filled node.
    if (!_frame || !hole || !_icon || !_label) return false;
    addChild(_frame);
    addChild(hole);
    addChild(_icon);
    setContentSize(_frame->getContentSize());
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setRelativePosition(_frame, engine::Vec2(0.5f, 0.5f));
    setPositionWithPaddingForNode(hole, kHolePadding, true, PaddingRelative::LEFT, _frame);
    // The icon copies the hole's position, so the hole has to be placed first.
    _icon->setPosition(hole->getPosition());
    addChild(_label);
    setRelativePositionForNode(_label, kNumberPosition, _frame);
    enableReflex(true);
    return true;
}

void ArmoryStat::showNumber(int value, const Colors& colors) {
    _label->setString(std::to_string(value));
    paint(_label, colors);
}

void ArmoryStat::setBaseStat(int value, bool showDifference, bool reset) {
    if (reset || _comparing) removeDiffLabel();
    // A stored 0 counts as "no value yet", so the first number appears without a difference. With
    // base 10 and a compared 14, setBaseStat(14, true, false) drops the preview's "+4", floats a
    // new "+4" and paints the 14 in the base colours.
    if (_value != 0 && _value != value) {
        removeDiffLabel();
        if (showDifference) addDiffLabel(value - _value);
    }
    _comparing = false;
    _value = value;
    showNumber(value, BASE_COLORS);
}

void ArmoryStat::setCompareStat(int value, bool showDifference) {
    if (value < 0) return;
    removeDiffLabel();
    if (value == _value) {
        // An equal value ends the comparison. Nothing floats here, since the value passed is the
        // one already stored.
        setBaseStat(_value, showDifference, true);
        return;
    }
    _comparing = true;
    showNumber(value, value > _value ? BETTER_COLORS : WORSE_COLORS);
    if (showDifference) addDiffLabel(value - _value);
}

void ArmoryStat::addDiffLabel(int difference) {
    removeDiffLabel();
    // std::to_string brings its own minus, so just the plus is added: 3 gives "+3", -3 gives "-3".
    const std::string text = (difference >= 1 ? "+" : "") + std::to_string(difference);
    GameLabel* label = makeNumber(text, difference > 0 ? BETTER_COLORS : WORSE_COLORS);
    if (!label) return;
    label->setPosition(_label->getPosition());
    addChild(label);
    _diffLabel = label;
    // Runs just before RemoveSelf, so _diffLabel does not outlive the label it points to. The
    // comparison keeps an older label from clearing the pointer to a newer one.
    auto* forget = engine::CallFunc::create([this, label] {
        if (_diffLabel == label) _diffLabel = nullptr;
    });
    // Move and fade run side by side and end together: 1.1 s of waiting plus 0.5 s of fading
    // equals the 1.6 s move.
    auto* move = engine::EaseAction::create(
        engine::MoveBy::create(DIFF_MOVE_SECONDS, engine::Vec2(getContentSize().width * 0.5f, 0.0f)),
        engine::EaseType::ExponentialOut);
    auto* fade =
        engine::Sequence::create(engine::DelayTime::create(DIFF_WAIT_SECONDS),
                                 engine::FadeTo::create(DIFF_FADE_SECONDS, 0), forget, engine::RemoveSelf::create());
    label->runAction(engine::Spawn::create(move, fade));
}

void ArmoryStat::removeDiffLabel() {
    if (!_diffLabel) return;
    GameLabel* label = _diffLabel;
    // Forgotten before the short fade, so addDiffLabel can track a new label while this one is
    // still disappearing. Stopping its actions also cancels the pending forget step.
    _diffLabel = nullptr;
    label->stopAllActions();
    label->runAction(
        engine::Sequence::create(engine::FadeTo::create(DIFF_REMOVE_SECONDS, 0), engine::RemoveSelf::create()));
}

void ArmoryStat::blendStat() {
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(FRAME);
    if (!flash) return;
    flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    addChild(flash);
    setRelativePosition(flash, engine::Vec2(0.5f, 0.5f));
    flash->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(BLEND_SECONDS, 0), engine::ScaleTo::create(BLEND_SECONDS, 2.0f)),
        engine::RemoveSelf::create()));
}

void ArmoryStat::enableReflex(bool on) {
    if (on == _reflex) return;
    _reflex = on;
    if (on) {
        Utilities::periodicReflex(_icon, this, kReflexFrame, Utilities::ReflexType::DIAGONAL, 255, 0, kReflexMinDelay,
                                  kReflexMaxDelay, kReflexSeconds, 0.0f, 1.0f);
    } else {
        Utilities::cancelReflex(_icon, this);
    }
}

void ArmoryStat::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // Any value below 255 cancels the sweep, and a return to 255 starts it again. The loop below
    // also reaches a floating difference or a flash, as they are children too.
    enableReflex(opacity == 255);
    for (engine::Node* child : getChildren()) child->setOpacity(opacity);
}

}  // namespace morvane
