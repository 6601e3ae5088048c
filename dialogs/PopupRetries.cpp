/*
 * Builds the dialogs that offer more retries or more tickets, both from the same parts: header,
 * background, a message with a countdown, a video button and a gem button. What differs is the
 * Counter, a pair of functions that read either RetryData or EventsData, and the small widget
 * placed on the header. Two labels call those functions every half second, so the numbers stay
 * current while the dialog is open. The data callbacks at the end close it when the wait is over
 * or the tournament has ended.
 */
#include <functional>
#include <string>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/UtilitiesTime.h"
#include "data/EventsData.h"
#include "data/RetryData.h"
#include "dialogs/Popup.h"
#include "meta/EventsTickets.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/RetryClock.h"

namespace morvane {
namespace {

using engine::Vec2;

constexpr float kRefreshSeconds = 0.5f;
constexpr float kMessageScale = 0.54f;

// What the retries and the tickets dialogs count and how long until the next one.
struct Counter {
    // Functions instead of numbers, so that each refresh reads the current state.
    std::function<int()> left;
    std::function<double()> untilNext;
};

std::string message(int left) {
    LocalizableManager* texts = LocalizableManager::getInstance();
    // Two separate keys: with 2 left the text is formatted with the number, while 0 or less picks
    // the plain text without one. Tickets use the same two texts.
    return left > 0 ? texts->getFormattedStringForKey("RETRY_MESSAGE %d", {left})
                    : texts->getStringForKey("RETRY_MESSAGE");
}

// `text` now and again every half second, under the dialogs' refresh key.
void refresh(GameLabel* label, std::function<std::string()> text) {
    // Filled at once, because the schedule first fires after half a second and the label is
    // positioned by its size before that.
    label->setString(text());
    // The callback holds the label as a plain pointer and is scheduled on that same label. It must
    // not move to a schedule that can outlive it.
    label->schedule([label, text](float) { label->setString(text()); }, kRefreshSeconds, Popup::RETRY_SCHEDULE_KEY);
}

Counter retriesOfTheChosenLevel() {
    const NavigationManager* navigation = NavigationManager::getInstance();
    // World and level are copied here, so the counter stays with the level for which the dialog
    // was opened even if the navigation moves on.
    const std::string world = navigation->worldId;
    const std::string level = navigation->levelId;
    return {[world, level] { return RetryData::getInstance()->getAvailableRetries(world, level); },
            [world, level] { return RetryData::getInstance()->getTimeToNextRetry(world, level); }};
}

Counter ticketsOfTheTournament() {
    return {[] { return EventsData::getInstance()->getAvailableTickets(); },
            [] { return EventsData::getInstance()->getTimeToNextTicket(); }};
}

}  // namespace

void Popup::retries() {
    engine::Sprite* header = addRefillHeader();
    addRetries(descriptionBackground, header);
    addButton(RETRY_VIDEO, LEFT, true, descriptionBackground);
    mainButton = addButton(RETRY_GEMS, RIGHT, true, descriptionBackground);
}

void Popup::tickets() {
    engine::Sprite* header = addRefillHeader();
    addTickets(descriptionBackground, header);
    addButton(TICKETS_VIDEO, LEFT, true, descriptionBackground);
    mainButton = addButton(TICKETS_GEMS, RIGHT, true, descriptionBackground);
}

engine::Sprite* Popup::addRefillHeader() {
    // Both dialogs carry the RETRIES title, including the one for tickets.
    engine::Sprite* header = addHeader(LocalizableManager::getInstance()->getStringForKey("RETRIES"), NORMAL,
                                       CHARACTER_SHIFT, 0.0f, 1.0f, false, false, false);
    // Both callers read descriptionBackground straight after this, so it has to be set up before
    // they add the counter and the buttons.
    addCentredBackground(1.9f, 1.28f);
    return header;
}

void Popup::addRetries(engine::Node* background, engine::Node* header) {
    const Counter counter = retriesOfTheChosenLevel();
    addRefillCounter(background, counter.left, counter.untilNext);
    const NavigationManager* navigation = NavigationManager::getInstance();
    if (RetryClock* clock = RetryClock::create(navigation->worldId, navigation->levelId)) {
        addChild(clock, 1);
        // Without a header the clock is still added, but stays at its default position.
        if (header) setRelativePositionForNode(clock, Vec2(0.15f, 0.55f), header);
    }
}

void Popup::addTickets(engine::Node* background, engine::Node* header) {
    const Counter counter = ticketsOfTheTournament();
    addRefillCounter(background, counter.left, counter.untilNext);
    if (EventsTickets* counterOfTickets = EventsTickets::create(nullptr, false)) {
        counterOfTickets->setScale(0.6f);
        addChild(counterOfTickets, 1);
        if (header) setRelativePositionForNode(counterOfTickets, Vec2(0.1f, 0.5f), header);
    }
}

void Popup::addRefillCounter(engine::Node* background, std::function<int()> left, std::function<double()> untilNext) {
    if (!background) return;
    GameLabel* text = GameLabel::create("", GameLabel::Config(kMessageScale));
    GameLabel* countdown = GameLabel::create("", GameLabel::Config({111, 255, 71}, {75, 110, 18}, false, 1.0f));
    // The two labels come as a pair: if either is missing, neither is shown.
    if (!text || !countdown) return;
    background->addChild(text);
    text->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    text->setVerticalAlignment(engine::TextVAlignment::CENTER);
    text->setMaxWidth(0.9f * background->getContentSize().width);
    text->setLineHeightWithFactor(0.7f);
    text->setAdditionalKerningWithFactor(-0.12f);
    // The text goes in before the label is placed, and the countdown then hangs from its lower
    // edge. Placing an empty label first would put both in the wrong spot.
    refresh(text, [left] { return message(left()); });
    setPositionWithPadding(text, Vec2(0.0f, 0.05f), false, PaddingRelative::TOP);
    background->addChild(countdown);
    refresh(countdown, [untilNext] { return Utilities::Time::makeReadable(untilNext(), false); });
    setPositionWithMarginForNode(countdown, Vec2::ZERO, MarginRelative::BOTTOM, text);
}

// A refill of the shown level, the tickets filling up or the tournament's end close the dialog
// without an answer.
void Popup::retryDataDidFullRetries(RetryData*, const std::string& world, const std::string& level) {
    const NavigationManager* navigation = NavigationManager::getInstance();
    // Popups of every type have this handler, hence the type test. A refill of some other level
    // leaves the dialog open.
    if (config.type == RETRIES && world == navigation->worldId && level == navigation->levelId) dismiss(false);
}

void Popup::eventsDataDidFullTickets(EventsData*) {
    if (config.type == TICKETS) dismiss(false);
}

void Popup::eventsDataDidTournamentTimeFinished(EventsData*) {
    if (config.type == TICKETS) dismiss(false);
}

}  // namespace morvane
