/*
 * Builds a column of labels and pictures below the screen and moves all of it up by one shared
 * distance in one shared time. initWithEntries() creates and stacks the lines, then roll()
 * measures the stack and starts the moves together with a timed end. That end, a tap and the back
 * key all meet in customDismiss(), which lets only the first one through. The currency bar hidden
 * at the start is shown again there, so another way out must pass through it too.
 */
#include "menus/CreditsLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "meta/BottomBar.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

using Entry = CreditsLayer::Entry;

constexpr float kTitleSize = 0.28f;
constexpr float kNameSize = 0.35f;
constexpr uint8_t kTitleOpacity = 120;
constexpr uint8_t kNameOpacity = 255;
constexpr float kGroupGap = 1.2f;

Entry title(const char* text, float gap = 0.0f) { return {text, Entry::TEXT, kTitleSize, gap, kTitleOpacity}; }
Entry name(const char* text) { return {text, Entry::TEXT, kNameSize, 0.0f, kNameOpacity}; }

// Gaps stand on the titles that open a group; a title without one follows the line above directly.
const std::vector<Entry> kRoll = {
    {"modal_logo.png", Entry::SPRITE, 1.0f, 0.0f, 255},
    title("developed by", 0.2f),
    title("Morvane"),
    name("Alba Serrano"),
    name("Iker Montalvo"),
    name("Nerea Quintana"),
    name("Pau Ribes"),
    title("Quillet", kGroupGap),
    name("Marta Olivares"),
    name("Jon Arrieta"),
    name("Lucia Beltran"),
    name("Dario Fontana"),
    name("Elena Vidal"),
    name("Hugo Sanmarti"),
    name("Irene Cabello"),
    name("Oscar Lamela"),
    name("Sara Echeverri"),
    name("Tomas Roig"),
    name("Vera Castells"),
    title("SPECIAL THANKS", kGroupGap),
    name("Ainhoa Prats"),
    name("Bruno Aldana"),
    name("Clara Nogales"),
    name("David Ferrer"),
    name("Eva Soler"),
    name("Gael Moya"),
    name("Julia Torrent"),
    name("Leo Amat"),
    name("Nora Gil"),
    name("Raul Mestre"),
};

}  // namespace

const std::vector<Entry>& CreditsLayer::entries() { return kRoll; }

CreditsLayer* CreditsLayer::create() { return createWithEntries(kRoll); }

CreditsLayer* CreditsLayer::createWithEntries(const std::vector<Entry>& entries) {
    return engine::createAutoreleasedWith<CreditsLayer>(
        [&](CreditsLayer* layer) { return layer->initWithEntries(entries); });
}

bool CreditsLayer::init() { return initWithEntries(kRoll); }

bool CreditsLayer::initWithEntries(const std::vector<Entry>& entries) {
    if (!ModalLayer::initWithType(BARE)) return false;
    _tapEnabled = true;
    _tapInProgress = false;
    _dismissingRoll = false;
    _lines.clear();
    for (const Entry& entry : entries) {
        engine::Node* line = createLine(entry);
        // A line that could not be made never enters `_lines`, so the next one closes up to the
        // last line that was.
        if (!line) continue;
        // Must come before placeLine(), which converts coordinates through the line's parent.
        addChild(line);
        line->setOpacity(entry.opacity);
        placeLine(line, _lines.empty() ? nullptr : _lines.back(), entry.gap);
        _lines.push_back(line);
    }
    roll();
    setCurrencyBarVisible(false);
    return true;
}

engine::Node* CreditsLayer::createLine(const Entry& entry) {
    engine::Node* line = nullptr;
    if (entry.type == Entry::SPRITE) {
        line = engine::Sprite::createWithSpriteFrameName(entry.text);
    } else {
        line = GameLabel::create(entry.text, GameLabel::Config(entry.size));
    }
    if (!line) engine::Log::line("Credits: the line \"" + entry.text + "\" cannot be shown and is left out");
    return line;
}

void CreditsLayer::placeLine(engine::Node* line, engine::Node* above, float gap) {
    const float anchor = line->getAnchorPoint().y;
    const float height = line->getBoundingBox().size.height;
    if (!above) {
        // Puts the top edge at y = 0, just out of sight: with height 40 and anchor 0.5 the line
        // sits at -20 and spans -40 to 0.
        line->setPosition(getContentSize().width / 2, (anchor - 1) * height);
        return;
    }
    // The bottom middle of the line above, in the space the lines share.
    const engine::Size& aboveSize = above->getContentSize();
    const engine::Vec2 bottom =
        line->getParent()->convertToNodeSpace(above->convertToWorldSpace(engine::Vec2(aboveSize.width / 2, 0.0f)));
    // With the bottom above at -40, a gap of 1.2 of a 40 high line and an own height of 20 at
    // anchor 0.5, y is -40 - 10 - 48 = -98, which leaves 48 free between the two.
    line->setPosition(bottom.x, bottom.y + (anchor - 1) * height - gap * above->getBoundingBox().size.height);
}

void CreditsLayer::roll() {
    if (_lines.empty()) {
        // There is no first or last line to measure. The end is left to the scheduler, because
        // this runs inside init, before the layer is handed to its caller.
        scheduleOnce([this](float) { customDismiss(); }, 0.0f, "CREDITS_END");
        return;
    }
    engine::Node* first = _lines.front();
    engine::Node* last = _lines.back();
    // The height of the stack plus that of the layer, for lines anchored at their middle: a stack
    // from 0 down to -500 on a 320 high layer rises 820, which takes its lower end to the top
    // edge.
    _distance = (first->getPositionY() + first->getBoundingBox().size.height / 2) -
                (last->getPositionY() - last->getBoundingBox().size.height / 2) + getContentSize().height;
    // The speed is set by the last line's own height; an empty last line lends the height of the
    // last line that has one, so the roll never takes forever.
    float pace = 0.0f;
    for (auto line = _lines.rbegin(); line != _lines.rend() && pace <= 0.0f; ++line) {
        pace = (*line)->getContentSize().height;
    }
    _duration = pace > 0.0f ? _distance * SECONDS_PER_LAST_LINE_HEIGHT / pace : 0.0f;
    for (engine::Node* line : _lines) line->runAction(engine::MoveBy::create(_duration, engine::Vec2(0, _distance)));
    // The end is timed on the layer itself, with the same duration as the moves, so it hangs on no
    // single line.
    runAction(engine::Sequence::create(engine::DelayTime::create(_duration),
                                       engine::CallFunc::create([this] { customDismiss(); })));
}

void CreditsLayer::onEnter() {
    ModalLayer::onEnter();
    _report.shown();
}

void CreditsLayer::onExit() {
    ModalLayer::onExit();
    _report.closed();
}

bool CreditsLayer::touchBegan(engine::Touch*, engine::Event*) {
    // The first touch trades `_tapEnabled` for `_tapInProgress`; a second finger changes nothing
    // while the tap is held.
    if (_tapEnabled) {
        _tapEnabled = false;
        _tapInProgress = true;
    }
    return true;
}

void CreditsLayer::touchEnded(engine::Touch*, engine::Event*) {
    if (_tapInProgress) customDismiss();
}

void CreditsLayer::touchCancelled(engine::Touch*, engine::Event*) {
    if (!_tapInProgress) return;
    // A cancelled tap does not end the roll, and without this reset neither a later tap nor the
    // back key could end it.
    _tapEnabled = true;
    _tapInProgress = false;
}

bool CreditsLayer::didTapAndroidBackButton() {
    if (_tapEnabled) customDismiss();
    return true;
}

void CreditsLayer::setCurrencyBarVisible(bool visible) {
    // The bar may not exist, in which case there is nothing to hide or show.
    if (BottomBar* bar = BottomBar::getInstance()) bar->setVisible(visible);
}

void CreditsLayer::customDismiss() {
    // The timed end can still come after a tap has closed the roll, and a second dismiss() must
    // not follow.
    if (_dismissingRoll) return;
    setCurrencyBarVisible(true);
    _dismissingRoll = true;
    // No further touch should reach the layer once it is being dismissed.
    eventDispatcher()->removeEventListenersForTarget(this);
    dismiss(false);
}

}  // namespace morvane
