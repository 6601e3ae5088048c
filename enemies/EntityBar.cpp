/*
 * Draws a life bar from values polled through a reader function, so it needs no knowledge of the
 * entity's type. Each update takes one reading, places the bar, and compares the share of hit
 * points with the last one to decide on a pop or a flash. Until onEnter has run, update places the
 * bar but leaves the share alone.
 */
#include "enemies/EntityBar.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

// Changes of the shown share smaller than this are none.
constexpr float kFractionEpsilon = 1.1920929e-7f;

}  // namespace

EntityBar* EntityBar::createWithReader(const void* entity, Reader reader, float widthMult, float yPositionMult,
                                       Type type) {
    return engine::createAutoreleasedWith<EntityBar>(
        [&](EntityBar* bar) { return bar->init(entity, std::move(reader), widthMult, yPositionMult, type); });
}

bool EntityBar::init(const void* entity, Reader reader, float widthMult, float yPositionMult, Type type) {
    // update calls the reader without a test, and calling an empty std::function throws, so a bar
    // without one is refused.
    if (!Node::init() || !reader) return false;
    _type = type;
    _entity = entity;
    _reader = std::move(reader);
    _widthMult = widthMult;
    _yPositionMult = yPositionMult;
    // Starting from full makes an entity that is already hurt at the first reading count as
    // changed, so its bar pops.
    _lastFraction = 1.0f;
    _ready = false;

    _frame = engine::Sprite::createWithSpriteFrameName(FRAME);
    _bar = ClippingBar::create(FILL);
    if (!_frame || !_bar) return false;
    addChild(_frame);
    _frame->setPosition(0, 0.5f * _frame->getContentSize().height);
    _frame->setScaleX(_widthMult);
    addChild(_bar);
    _bar->setScaleX(_widthMult);
    setRelativePositionForNode(_bar, engine::Vec2(0.5f, 0.5f), _frame);
    _bar->setPercentage(100);
    _bar->setAlphaThreshold(FILL_ALPHA_THRESHOLD);
    setVisible(false);
    return true;
}

void EntityBar::onEnter() {
    Node::onEnter();
    setVisible(false);
    _ready = true;
}

float EntityBar::fractionOf(const Reading& reading) {
    if (reading.maxHP <= 0) return 1.0f;
    // The casts avoid integer division: 30 of 120 gives 0.25, not 0. Hit points below zero or
    // above the maximum are held at the ends.
    return std::clamp(static_cast<float>(reading.hp) / static_cast<float>(reading.maxHP), 0.0f, 1.0f);
}

void EntityBar::update(float) {
    const Reading reading = _reader();
    // With y 100, a reference point at 150 and a multiplier of 2, the bar sits at 200.
    float y = reading.y + _yPositionMult * (reading.refPointY - reading.y);
    // The percentage is still that of the previous update, so the bar appears one frame after the
    // first loss.
    setVisible(reading.visible && _bar->getPercentage() < 100.0f);
    const float halfHeight = 0.5f * _frame->getContentSize().height;
    const float screenTop = engine::Director::getInstance()->getWinSize().height;
    if (y + halfHeight > screenTop) y = screenTop - halfHeight;
    setPosition(reading.shadowX, y);
    if (!_ready) return;

    const float fraction = fractionOf(reading);
    // Gains and losses both pop, but just a loss flashes. pop stops the bar's actions, so it goes
    // first.
    if (std::fabs(_lastFraction - fraction) > kFractionEpsilon) pop();
    if (fraction < _lastFraction) _bar->flash();
    _lastFraction = fraction;
    _bar->setPercentage(fraction * 100.0f);
}

void EntityBar::pop() {
    // A change during a running pop restarts it from half size and full opacity instead of
    // stacking a second one.
    stopAllActions();
    _bar->stopAllActions();
    _frame->stopAllActions();
    for (engine::Node* part : {static_cast<engine::Node*>(_bar), static_cast<engine::Node*>(_frame)}) {
        part->setOpacity(255);
        part->runAction(engine::FadeTo::create(FADE_TIME, FADED_OPACITY));
    }
    setScale(0.5f);
    runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::ScaleTo::create(0.5f, 1.2f), engine::EaseType::ElasticOut, 0.3f),
        engine::ScaleTo::create(0.1f, 1.0f)));
}

}  // namespace morvane
