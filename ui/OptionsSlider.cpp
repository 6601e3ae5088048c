/*
 * Builds a two-position switch and turns touches on its knob into state changes. Setup derives two
 * resting x positions from the track, and all later movement stays between them. A touch gathers
 * its travel while the knob follows the finger; the release reads that travel and the knob's
 * position to choose a side. Taps, drags and outside calls all settle through setOnLeft, which
 * keeps position, frame and state in step.
 */
#include "ui/OptionsSlider.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/TouchListener.h"

namespace morvane {
namespace {

const engine::Color3B kOnFill(106, 252, 6);
const engine::Color3B kOffFill(230, 185, 84);
constexpr float kPressSeconds = 0.5f;
constexpr float kPressElasticPeriod = 0.6f;

}  // namespace

OptionsSlider* OptionsSlider::create(const std::string& baseName, Callback callback) {
    return engine::createAutoreleasedWith<OptionsSlider>(
        [&](OptionsSlider* slider) { return slider->init(baseName, std::move(callback)); });
}

bool OptionsSlider::init(const std::string& baseName, Callback callback) {
    if (!engine::Node::init()) return false;
    _callback = std::move(callback);
    _baseName = baseName;
    _track = engine::Sprite::createWithSpriteFrameName(TRACK_FRAME);
    _knob = engine::Sprite::createWithSpriteFrameName(baseName + "_on.png");
    if (!_track || !_knob) return false;
    _track->setScale(TRACK_SCALE);
    addChild(_track);
    // The labels are positioned against the track, so it must already be scaled and attached. The
    // knob is added after them so that it is drawn over the text it covers.
    _onLabel = addSideLabel("ON", kOnFill, 0.25f);
    _offLabel = addSideLabel("OFF", kOffFill, 0.75f);
    if (!_onLabel || !_offLabel) return false;
    addChild(_knob);
    // The stops depend on the knob's width and the track's final scale, so they are computed once
    // both sprites are ready.
    _leftStopX = stopAt(0.0f);
    _rightStopX = stopAt(1.0f);
    _knob->setPositionX(_rightStopX);
    _onLeft = false;
    addTouchListener(this, true);
    return true;
}

GameLabel* OptionsSlider::addSideLabel(const std::string& text, const engine::Color3B& fill, float relativeX) {
    GameLabel* label = GameLabel::create(text, GameLabel::Config(fill, LABEL_SCALE));
    if (!label) return nullptr;
    label->setAdditionalKerningWithFactor(LABEL_KERNING_FACTOR);
    // The label needs its parent before it is placed; otherwise the world point would be used as
    // its position.
    addChild(label);
    setRelativePositionForNode(label, engine::Vec2(relativeX, 0.5f), _track);
    return label;
}

float OptionsSlider::stopAt(float end) const {
    const engine::Vec2 endPoint = convertToNodeSpace(_track->convertToWorldSpace(
        engine::Vec2(_track->getContentSize().width * end, _track->getContentSize().height * 0.5f)));
    // With track ends at -100 and 100, a knob 50 wide and anchor 0.5, the overhang is 2 and the
    // stops are -77 and 77.
    const float width = _knob->getContentSize().width;
    const float anchorX = _knob->getAnchorPoint().x;
    // Left: the knob's left edge past the left end; right: its right edge past the right end.
    return end < 0.5f ? endPoint.x + width * anchorX - KNOB_OVERHANG * width
                      : endPoint.x + (anchorX - 1.0f) * width + KNOB_OVERHANG * width;
}

void OptionsSlider::setOnLeft(bool left, const Callback& callback) {
    _knob->setPositionX(left ? _leftStopX : _rightStopX);
    _knob->setSpriteFrame(_baseName + (left ? "_off.png" : "_on.png"));
    // The new side is stored before the callback runs, so isOnLeft already agrees with the value
    // passed.
    _onLeft = left;
    if (!callback) return;
    AudioManager::getInstance()->playSFX(SWITCH_SFX);
    callback(_onLeft);
}

void OptionsSlider::pressKnob(float scale) {
    _knob->runAction(engine::EaseAction::create(engine::ScaleTo::create(kPressSeconds, scale),
                                                engine::EaseType::ElasticOut, kPressElasticPeriod));
}

bool OptionsSlider::touchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Size& size = _knob->getContentSize();
    const engine::Vec2 centre = convertToWorldSpace(engine::Vec2::ZERO) + _knob->getPosition();
    // The touch area uses the content size, so the shrinking of a pressed knob does not reduce it.
    const engine::Rect knobRect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    if (!knobRect.containsPoint(touch->getLocation())) return false;
    pressKnob(PRESSED_SCALE);
    _dragTotal = 0.0f;
    return true;
}

void OptionsSlider::touchMoved(engine::Touch* touch, engine::Event*) {
    // This adds up the path, not the net distance: 10 right and 10 back counts as 20, so returning
    // to the start does not make a drag a tap.
    _dragTotal += touch->getLocation().distance(touch->getPreviousLocation());
    const float side = _onLeft ? _leftStopX : _rightStopX;
    // Measuring from the resting stop and the touch's start, not from the last x, keeps clamping
    // from building up an error: a finger 30 past the stop must come back 30 before the knob
    // moves.
    const float x = side + (touch->getLocation().x - touch->getStartLocation().x);
    _knob->setPositionX(std::clamp(x, _leftStopX, _rightStopX));
}

void OptionsSlider::touchEnded(engine::Touch*, engine::Event*) {
    // The callback may close the screen that holds the switch.
    engine::RefPtr<OptionsSlider> keep(this);
    pressKnob(1.0f);
    if (_dragTotal < TAP_TRAVEL * _knob->getContentSize().width) {
        setOnLeft(!_onLeft, _callback);
        return;
    }
    // Stops at -77 and 77 put the middle at 0; a knob released exactly there changes sides,
    // whichever side it came from.
    const float middle = _leftStopX + (_rightStopX - _leftStopX) / 2;
    const float x = _knob->getPositionX();
    if (_onLeft && x >= middle) {
        setOnLeft(false, _callback);
    } else if (!_onLeft && x <= middle) {
        setOnLeft(true, _callback);
    } else {
        // A drag that fell short returns to its own stop; the null callback keeps it silent and
        // unreported.
        setOnLeft(_onLeft, nullptr);
    }
}

// Ending it like a release restores the knob's scale and brings it to a stop; the side can change
// and the callback run here too.
void OptionsSlider::touchCancelled(engine::Touch* touch, engine::Event* event) { touchEnded(touch, event); }

}  // namespace morvane
