/*
 * Builds one stat badge and runs its two effects. animate settles the result and starts a delayed
 * action on the mark; showMark then picks the frame, pops it in and, for a failed stat, reddens
 * the value when the pop ends. The icon's sweep hangs on a wish, set by enableReflex and
 * setOpacity, and on the blur; applyShine joins the two and is the one place that starts or stops
 * it.
 */
#include "menus/SelectLevelStat.h"

#include <string>

#include "app/AudioManager.h"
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

using engine::Color3B;
using engine::Vec2;

const Color3B kNormalFill(255, 255, 255);
const Color3B kNormalStroke(107, 65, 41);
const Color3B kFailedFill(255, 30, 38);
const Color3B kFailedStroke(109, 41, 20);
constexpr float kValueScale = 0.56f;
constexpr const char* kReflexFrame = "modal_reflex.png";

void setColours(GameLabel* label, bool ok) {
    label->setFillColor(ok ? kNormalFill : kFailedFill);
    label->setStrokeColor(ok ? kNormalStroke : kFailedStroke);
}

}  // namespace

SelectLevelStat* SelectLevelStat::create(Type type) {
    return engine::createAutoreleasedWith<SelectLevelStat>([type](SelectLevelStat* stat) { return stat->init(type); });
}

const char* SelectLevelStat::iconFrame(Type type) {
    switch (type) {
        case TOUGHNESS:
            return "select_character_toughness_icon.png";
        case DEXTERITY:
            return "select_character_dexterity_icon.png";
        default:
            return "select_character_strength_icon.png";
    }
}

bool SelectLevelStat::init(Type type) {
    if (!Node::init()) return false;
    _type = type;
    _ok = true;
    _need = 0;
    _shineWanted = _shining = _shineSuppressed = false;

    _background = engine::Sprite::createWithSpriteFrameName(BACKGROUND_FRAME);
    _mark = engine::Sprite::createWithSpriteFrameName(OK_FRAME);
    _icon = engine::Sprite::createWithSpriteFrameName(iconFrame(type));
    _value = GameLabel::create("999", GameLabel::Config(kNormalFill, kNormalStroke, false, kValueScale));
    if (!_background || !_mark || !_icon || !_value) return false;
    addChild(_background);
    // setOpacity writes to direct children, so it dims this holder and leaves the mark's own
    // opacity to the fade in showMark; the cascade then carries the holder's opacity down to the
    // mark.
    _markHolder = engine::Node::create();
    _markHolder->setCascadeOpacityEnabled(true);
    addChild(_markHolder);
    _markHolder->addChild(_mark);
    _mark->setVisible(false);
    addChild(_icon);
    _value->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    addChild(_value);

    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Room for the mark is added on the right: a background 100 wide and a mark 30 wide give a
    // badge 130 wide.
    const engine::Size background = _background->getBoundingBox().size;
    setContentSize(engine::Size(background.width + _mark->getBoundingBox().size.width, background.height));
    setPositionWithPadding(_background, Vec2::ZERO, true, PaddingRelative::LEFT);
    setPositionWithPaddingForNode(_icon, Vec2(0.3f, 0.0f), true, PaddingRelative::LEFT, _background);
    setPositionWithPaddingForNode(_value, Vec2(0.2f, 0.0f), true, PaddingRelative::RIGHT, _background);
    // The holder sits at the badge's origin, so the mark is placed in the badge's own space.
    setPositionWithPaddingForNode(_mark, Vec2::ZERO, true, PaddingRelative::RIGHT, this);
    enableReflex(true);
    return true;
}

void SelectLevelStat::animate(float delay, int value, int need) {
    _need = need;
    // Meeting the need exactly is enough: 5 against 5 is ok, 4 against 5 fails.
    _ok = value >= need;
    _value->setString(std::to_string(value));
    // An earlier failed run may have left the value red, and the result must not show before the
    // mark does.
    setColours(_value, true);
    // Drops a mark still waiting or popping from an earlier call, which would otherwise show and
    // sound as well.
    _mark->stopAllActions();
    _mark->setVisible(false);
    _mark->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] { showMark(); })));
}

void SelectLevelStat::showMark() {
    _mark->setSpriteFrame(_ok ? OK_FRAME : FAIL_FRAME);
    _mark->setVisible(true);
    _mark->setOpacity(0);
    _mark->setScale(MARK_START_SCALE);
    auto* pop = engine::Spawn::create(engine::FadeTo::create(MARK_POP_SECONDS, 255),
                                      engine::ScaleTo::create(MARK_POP_SECONDS, 1.0f));
    const bool ok = _ok;
    _mark->runAction(engine::Sequence::create(engine::EaseAction::create(pop, engine::EaseType::CubicIn),
                                              engine::CallFunc::create([this, ok] {
                                                  AudioManager::getInstance()->playSFX(ok ? OK_SFX : FAIL_SFX);
                                                  if (!ok) setColours(_value, false);
                                              })));
}

void SelectLevelStat::enableReflex(bool on) {
    _shineWanted = on;
    applyShine();
}

void SelectLevelStat::blurEnabled(bool clear) {
    _shineSuppressed = !clear;
    applyShine();
}

void SelectLevelStat::applyShine() {
    const bool run = _shineWanted && !_shineSuppressed;
    // Acts on a change alone, so a fade that sets the opacity at each step neither stacks sweeps
    // nor restarts one.
    if (run == _shining) return;
    if (run) {
        Utilities::periodicReflex(_icon, this, kReflexFrame, Utilities::ReflexType::DIAGONAL, 255, 0, 5.0f, 8.0f, 0.3f,
                                  0.0f, 1.0f);
    } else {
        Utilities::cancelReflex(_icon, this);
    }
    _shining = run;
}

void SelectLevelStat::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // Overwrites the last enableReflex request: 254 stops the sweep and 255 asks for it again. The
    // null check covers a call before init has made the icon.
    if (_icon) enableReflex(opacity == 255);
    for (engine::Node* child : getChildren()) child->setOpacity(opacity);
}

}  // namespace morvane
