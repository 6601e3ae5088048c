/*
 * Draws the ticket counter and keeps it in step with EventsData by reading it anew on each frame.
 * init() builds one button holding five frames with a fill bar over each; update() then sets each
 * bar to full, partly filled or empty and calls blink() for tickets that have come in since the
 * last frame. _knownTickets carries the previous count between frames. A tap either calls the
 * stored callback or, with a full store, opens a help bubble.
 */
#include "meta/EventsTickets.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/Utilities.h"
#include "data/EventsData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/ProgressTimer.h"
#include "ui/HelpBubble.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

constexpr float kSlotScale = 1.4f;
constexpr int kHoursPerTicket = 8;

}  // namespace

EventsTickets* EventsTickets::create(std::function<void()> callback, bool interactive) {
    return engine::createAutoreleasedWith<EventsTickets>(
        [&](EventsTickets* tickets) { return tickets->init(std::move(callback), interactive); });
}

EventsTickets::~EventsTickets() = default;

float EventsTickets::rechargePercent(double millisecondsLeft) {
    // A quarter of the refill time left gives 1 - 0.25 = 0.75, so 75. More time left than a whole
    // refill would go below zero and is clamped to 0.
    const double done = 1.0 - millisecondsLeft / EventsData::TIME_TO_REFILL_TICKET;
    return static_cast<float>(std::clamp(done, 0.0, 1.0) * 100.0);
}

bool EventsTickets::init(std::function<void()> callback, bool interactive) {
    if (!Node::init()) return false;
    _callback = std::move(callback);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("events_tickets_background.png");
    if (!background) return false;
    setContentSize(background->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(background);
    setRelativePosition(background, engine::Vec2(0.5f, 0.5f));
    _button = Utilities::becomeButton(background, [this](ScalableItem*, engine::Node*) { tap(); });
    if (!_button) return false;
    _button->setSFX("");
    _button->setAnimatedOpacity(interactive);
    _button->setEnabled(interactive);
    // Starting at the maximum keeps the first update() from blinking tickets the player already
    // had: its blink loop begins at 5 and has nothing to do.
    _knownTickets = SLOTS;
    for (int i = 0; i < SLOTS; ++i) {
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("events_ticket_frame.png");
        engine::Sprite* ticket = engine::Sprite::createWithSpriteFrameName("events_ticket.png");
        engine::ProgressTimer* slot = ticket ? engine::ProgressTimer::create(ticket) : nullptr;
        if (!frame || !slot) return false;
        frame->setScale(kSlotScale);
        _button->addChild(frame);
        // Slot 0 is the rightmost, at 0.84, and slot 4 the leftmost, at 0.16, so the row fills
        // from right to left.
        setRelativePosition(frame, engine::Vec2(0.84f - 0.17f * static_cast<float>(i), 0.5f));
        slot->setType(engine::ProgressTimer::Type::BAR);
        slot->setMidpoint(engine::Vec2(0.5f, 0.0f));
        slot->setBarChangeRate(engine::Vec2(0.0f, 1.0f));
        slot->setPercentage(100.0f);
        slot->setScale(kSlotScale);
        slot->setPosition(frame->getPosition());
        _button->addChild(slot);
        _slots.push_back(slot);
    }
    // Must follow the loop, as update() indexes all five slots without a check.
    scheduleUpdate();
    return true;
}

void EventsTickets::update(float) {
    EventsData* events = EventsData::getInstance();
    const int available = std::clamp(events->getAvailableTickets(), 0, SLOTS);
    for (int i = 0; i < SLOTS; ++i) {
        float percent = 0.0f;
        if (i < available) percent = 100.0f;
        // With 2 tickets, slots 0 and 1 are full, slot 2 shows the recharge and the rest stay
        // empty. With 5 no index matches, so no recharge is shown.
        if (i == available) percent = rechargePercent(events->getTimeToNextTicket());
        _slots[static_cast<size_t>(i)]->setPercentage(percent);
    }
    // Going from 1 to 3 tickets blinks slots 1 and 2; a spent ticket lowers the count without a
    // blink, so its replacement blinks again.
    for (int i = _knownTickets; i < available; ++i) blink(_slots[static_cast<size_t>(i)]);
    _knownTickets = available;
}

void EventsTickets::blink(engine::ProgressTimer* slot) {
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("events_ticket.png");
    if (!flash) return;
    flash->setScale(1.05f);
    flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    flash->setCascadeOpacityEnabled(true);
    flash->setOpacity(0);
    slot->addChild(flash);
    setRelativePosition(flash, engine::Vec2(0.5f, 0.5f));
    auto once = [] {
        return engine::Sequence::create(engine::FadeTo::create(0.25f, 255), engine::FadeTo::create(0.25f, 0));
    };
    flash->runAction(engine::Sequence::create(
        once(), once(), engine::FadeTo::create(0.25f, 255),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 2.0f), engine::FadeTo::create(0.5f, 0)),
        engine::RemoveSelf::create()));
}

void EventsTickets::tap() {
    if (EventsData::getInstance()->getAvailableTickets() > SLOTS - 1) {
        AudioManager::getInstance()->playSFX(Utilities::INFO_BUTTON_SFX);
        HelpBubble::tickets(_button, kHoursPerTicket, SLOTS);
        return;
    }
    AudioManager::getInstance()->playSFX(ScalableItem::DEFAULT_SFX);
    if (_callback) _callback();
}

void EventsTickets::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (engine::Node* child : getChildren()) child->setOpacity(opacity);
}

}  // namespace morvane
