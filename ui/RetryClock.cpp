#include "ui/RetryClock.h"

#include "data/RetryData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"

namespace morvane {

namespace {
const engine::Vec2 kFirstSlot{0.7f, 0.5f};
const engine::Vec2 kBarMidpoint{0.5f, 0.0f};
const engine::Vec2 kBarChangeRate{0.0f, 1.0f};
}  // namespace

RetryClock* RetryClock::create(const std::string& world, const std::string& level) {
    return engine::createAutoreleasedWith<RetryClock>([&](RetryClock* clock) { return clock->init(world, level); });
}

bool RetryClock::init(const std::string& world, const std::string& level) {
    if (!Node::init()) return false;
    _world = world;
    _level = level;
    _lastCount = SHURIKEN_COUNT;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(CLOCK_FRAME);
    if (!background) return false;
    setContentSize(background->getContentSize());
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(background);
    setRelativePosition(background, engine::Vec2(0.5f, 0.5f));
    engine::Node* previousSlot = nullptr;
    for (int i = 0; i < SHURIKEN_COUNT; ++i) {
        engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName(SLOT_FRAME);
        if (!slot || !addShurikenOn(slot, previousSlot)) return false;
        previousSlot = slot;
    }
    scheduleUpdate();
    return true;
}

bool RetryClock::addShurikenOn(engine::Sprite* slot, engine::Node* previousSlot) {
    addChild(slot);
    if (previousSlot) {
        setPositionWithMarginForNode(slot, engine::Vec2::ZERO, MarginRelative::LEFT, previousSlot);
    } else {
        setRelativePosition(slot, kFirstSlot);
    }
    engine::Sprite* shuriken = engine::Sprite::createWithSpriteFrameName(SHURIKEN_FRAME);
    engine::ProgressTimer* timer = shuriken ? engine::ProgressTimer::create(shuriken) : nullptr;
    if (!timer) return false;
    timer->setType(engine::ProgressTimer::Type::BAR);
    timer->setBarChangeRate(kBarChangeRate);
    timer->setMidpoint(kBarMidpoint);
    timer->setPercentage(100);
    timer->setPosition(slot->getPosition());
    addChild(timer);
    _timers.pushBack(timer);
    return true;
}

void RetryClock::update(float dt) {
    (void)dt;
    RetryData* retries = RetryData::getInstance();
    const int count = retries->getAvailableRetries(_world, _level);
    for (int i = 0; i < SHURIKEN_COUNT; ++i) {
        float percentage = 0;
        if (i < count) {
            percentage = 100;
        } else if (i == count) {
            const double left = retries->getTimeToNextRetry(_world, _level);
            percentage = static_cast<float>((1.0 - left / RetryData::TIME_TO_REFILL) * 100.0);
        }
        _timers.at(static_cast<size_t>(i))->setPercentage(percentage);
    }
    for (int i = _lastCount; i < count && i < SHURIKEN_COUNT; ++i) flash(i);
    _lastCount = count;
}

void RetryClock::flash(int index) {
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(SHURIKEN_FRAME);
    if (!flash) return;
    flash->setPosition(_timers.at(static_cast<size_t>(index))->getPosition());
    flash->setScale(FLASH_SCALE);
    flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    flash->setOpacity(0);
    engine::FiniteTimeAction* blink = engine::Sequence::create(engine::FadeTo::create(FLASH_BLINK_DURATION, 255),
                                                               engine::FadeTo::create(FLASH_BLINK_DURATION, 0));
    flash->runAction(engine::Sequence::create(
        engine::Repeat::create(blink, FLASH_BLINKS), engine::FadeTo::create(FLASH_BLINK_DURATION, 255),
        engine::Spawn::create(engine::ScaleTo::create(FLASH_BURST_DURATION, FLASH_BURST_SCALE),
                              engine::FadeTo::create(FLASH_BURST_DURATION, 0)),
        engine::RemoveSelf::create()));
    addChild(flash);
}

void RetryClock::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (engine::Node* child : getChildren()) child->setOpacity(opacity);
}

}  // namespace morvane
