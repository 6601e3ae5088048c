/*
 * Builds the mission card, slides its parts in, waits for a tap and slides them out again. init()
 * lays out the nodes at their resting places; playEntry() then shifts them aside and animates them
 * back. _nodeMovers links the two ends: the art is entered first with its entry data, the
 * remaining parts are added after the entry, and customDismiss() moves whatever is on the list.
 * The tap gate opens after READY_SECONDS, and a tap or the back button then starts the exit, which
 * ends in the done callback.
 */
#include "runscreens/MissionIntroLayer.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "runscreens/MissionIntroArt.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/TouchListener.h"

namespace morvane {
namespace {

using engine::Vec2;

constexpr float kFrameScale = 2.8f;
constexpr float kArtScale = 2.0f;
constexpr float kDriftSeconds = 5.0f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kElasticPeriod = 1.0f;
constexpr float kKerning = -0.12f;
constexpr const char* kIntroSFX = "sfx_mission_intro.ogg";
constexpr const char* kOutroSFX = "sfx_warp_time_off.ogg";
const engine::Color3B kRowStroke(108, 42, 18);

// Measured anew on each call, so a box read before a move or a resize is out of date afterwards.
engine::Rect box(engine::Node* node) { return node->getBoundingBox(); }

void moveBy(engine::Node* node, float dx, float dy) { node->setPosition(node->getPosition() + Vec2(dx, dy)); }

// Compares the two boxes directly, so both nodes must be measured in the same space, as siblings
// are.
void centreXOn(engine::Node* node, engine::Node* on) { moveBy(node, box(on).getMidX() - box(node).getMidX(), 0); }

// Gives the entry and exit slides one shared period; the caller picks ElasticOut for arriving and
// ElasticIn for leaving.
engine::ActionInterval* elastic(engine::ActionInterval* action, engine::EaseType type) {
    return engine::EaseAction::create(action, type, kElasticPeriod);
}

std::string text(const char* key) { return LocalizableManager::getInstance()->getStringForKey(key); }

GameLabel* rowLabel(const std::string& description) {
    GameLabel* label =
        GameLabel::create(description, GameLabel::Config(engine::Color3B::WHITE, kRowStroke, false, 0.25f));
    if (!label) return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    return label;
}

// Too wide for its row: a text with a space wraps, one without is shrunk.
void fitRowLabel(GameLabel* label, float width) {
    // Taken before wrapping, because the final move needs the height of the single line.
    const float height = box(label).size.height;
    if (box(label).size.width <= width) return;
    if (label->getString().find(' ') == std::string::npos) {
        // Multiplies the scale the label already has: a box 300 wide in a space of 240 ends at 0.8
        // of its former scale.
        label->setScale(label->getScale() * width / box(label).size.width);
        return;
    }
    label->setMaxWidth(width);
    label->setLineHeightWithFactor(0.55f);
    // Wrapping makes the box taller, and the label is raised by twice the growth: from 20 to 36
    // high means 32 up.
    moveBy(label, 0, 2.0f * (box(label).size.height - height));
}

}  // namespace

MissionIntroLayer* MissionIntroLayer::create(Content content, std::function<void()> doneCallback) {
    return engine::createAutoreleasedWith<MissionIntroLayer>(
        [&](MissionIntroLayer* layer) { return layer->init(std::move(content), std::move(doneCallback)); });
}

bool MissionIntroLayer::init(Content content, std::function<void()> doneCallback) {
    if (!initWithType(BARE)) return false;
    _content = std::move(content);
    _doneCallback = std::move(doneCallback);
    _tap = TapGate();
    _isDismissing = false;
    // The blur is optional. The matching removeBlur runs at the end of the exit.
    if (_content.addBlur) _content.addBlur();

    // The order matters from here on. The art is placed relative to the frame, the title and the
    // prompt are aligned to the objective, and the list is placed above the prompt. playEntry()
    // needs these resting places to be final.
    addFrame();
    AudioManager::getInstance()->playSFX(kIntroSFX);
    addArt();
    GameLabel* objective = addObjective();
    addTitle(objective);
    addMiniMissions();
    addPrompt(objective);
    playEntry(objective);
    // Must follow playEntry(), which animates whatever is in _nodeMovers. Added earlier, these
    // parts would get a second slide on top of their own.
    addExitMovers(objective);

    // Clears listeners already registered for this layer, so that the one added next is not
    // doubled.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    addTouchListener(this, true);
    return true;
}

void MissionIntroLayer::addFrame() {
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(FRAME);
    // An empty sprite stands in for missing artwork, because later steps use _frame without a null
    // test.
    if (!frame) frame = engine::Sprite::create();
    addChild(frame);
    frame->setScale(kFrameScale);
    const engine::Size size = box(frame).size;
    const Vec2 anchor = frame->getAnchorPoint();
    // Puts the frame's lower right corner on the layer's, then pushes it out by a fifth of its
    // width. With a layer 1000 wide, a frame 600 wide and anchor x 0.5, x is 1000 - 300 + 120 =
    // 820, so the frame spans 520 to 1120.
    frame->setPosition(Vec2(getContentSize().width, 0) + Vec2((anchor.x - 1) * size.width, anchor.y * size.height) +
                       Vec2(0.2f * size.width, 0));
    _frame = frame;
}

void MissionIntroLayer::addArt() {
    const float shift = MissionIntroArt::aspectShift(engine::Director::getInstance()->getWinSize());
    // One drift step: in a window 1000 wide it is 5 units, so a piece with -2 steps drifts 10
    // units to the left.
    const float step = 0.005f * engine::Director::getInstance()->getWinSize().width;
    for (const MissionIntroArt::Piece& piece : MissionIntroArt::pieces(_content.missionType, _content.stage)) {
        engine::Sprite* art = engine::Sprite::createWithSpriteFrameName(piece.frame);
        // A piece without its sprite is left out, also from the movers, whose nodes are used
        // without a null test.
        if (!art) continue;
        addChild(art);
        art->setScale(kArtScale);
        setRelativePositionForNode(art, Vec2(shift + piece.at.x, piece.at.y), _frame);
        // The final 1.0 sends the art out to the right, the side it came from.
        _nodeMovers.push_back({art, piece.introDuration, Vec2(piece.driftSteps * step, 0), piece.outroDelay, 1.0f});
    }
}

GameLabel* MissionIntroLayer::addObjective() {
    GameLabel* objective = GameLabel::create(_content.objective, GameLabel::Config(engine::Color3B(255, 0, 0), 1.0f));
    if (!objective) return nullptr;
    objective->setLineHeightWithFactor(0.5f);
    objective->setAdditionalKerningWithFactor(kKerning);
    objective->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    objective->setVerticalAlignment(engine::TextVAlignment::CENTER);
    addChild(objective);
    const engine::Size size = getContentSize();
    objective->adjustToSize(engine::Size(0.5f * size.width, 0.4f * size.height));
    // Places the left edge at 5% of the text's own width; the next line centres it at 65% of the
    // layer's height.
    moveBy(objective, 0.05f * box(objective).size.width - box(objective).getMinX(), 0);
    moveBy(objective, 0, 0.65f * size.height - box(objective).getMidY());
    // Slanted last, so the size and position above are worked out from the upright text.
    objective->setSkewX(10.0f);
    return objective;
}

void MissionIntroLayer::addTitle(GameLabel* objective) {
    GameLabel* title = GameLabel::create(text("MISSION_TITLE"), GameLabel::Config(0.5f));
    // Without an objective there is nothing to align to, so no title is added.
    if (!title || !objective) return;
    addChild(title);
    title->setGlow(true);
    title->setAdditionalKerningWithFactor(kKerning);
    centreXOn(title, objective);
    // Lets the title overlap the upper 35% of the objective's box: with a box from 400 to 500 the
    // title's lower edge lies at 465.
    const float bottom = box(objective).getMaxY() - 0.35f * box(objective).size.height;
    moveBy(title, 0, bottom - box(title).getMinY());
    _title = title;
}

void MissionIntroLayer::addMiniMissions() {
    engine::Sprite* list = engine::Sprite::createWithSpriteFrameName(LIST_FRAME);
    if (!list) list = engine::Sprite::create();
    addChild(list);
    // Kept even when the mode shows no list; addExitMovers() removes it in that case.
    _listFrame = list;
    engine::Node* previous = nullptr;
    for (const std::string& description : _content.miniMissions) {
        engine::Sprite* row = engine::Sprite::createWithSpriteFrameName(ROW_FRAME);
        if (!row) row = engine::Sprite::create();
        list->addChild(row);
        if (!previous) {
            setRelativePosition(row, Vec2(0.5f, 0.76f));
        } else {
            row->setPosition(box(previous).getMidX(), 0);
            // Leaves a gap of a quarter of the row's height: below a row 40 high with its lower
            // edge at 100, the next one starts at 90.
            moveBy(row, 0, box(previous).getMinY() - 0.25f * box(previous).size.height - box(row).getMaxY());
        }
        if (GameLabel* label = rowLabel(description)) {
            // The label is added to the list beside its row, not inside it, so its position and
            // width can be compared directly with the row's.
            list->addChild(label);
            label->setPosition(row->getPosition());
            fitRowLabel(label, 0.9f * box(row).size.width);
        }
        previous = row;
    }
}

void MissionIntroLayer::addPrompt(GameLabel* objective) {
    _tapLabel = GameLabel::create(text("TAP_TO_CONTINUE"), GameLabel::Config(0.45f));
    if (!_tapLabel) return;
    addChild(_tapLabel);
    _tapLabel->setAdditionalKerningWithFactor(kKerning);
    // Present but invisible until the card accepts taps; playEntry() then starts the blinking.
    _tapLabel->setOpacity(0);
    _tapLabel->setGlow(true);
    if (objective) centreXOn(_tapLabel, objective);
    // Sets the prompt on the layer's lower edge, and the list is then stacked directly on top of
    // it.
    moveBy(_tapLabel, 0, -box(_tapLabel).getMinY());
    centreXOn(_listFrame, _tapLabel);
    moveBy(_listFrame, 0, box(_tapLabel).getMaxY() - box(_listFrame).getMinY());
}

// Jumps a full layer width to one side (-1 left, 1 right) and animates the same distance back, so
// the node ends where the layout put it. Null nodes are skipped, which covers a missing title or
// objective.
void MissionIntroLayer::slideIn(engine::Node* node, float fromSide, float seconds) {
    if (!node) return;
    const float width = getContentSize().width;
    moveBy(node, fromSide * width, 0);
    node->runAction(elastic(engine::MoveBy::create(seconds, Vec2(-fromSide * width, 0)), engine::EaseType::ElasticOut));
}

void MissionIntroLayer::playEntry(GameLabel* objective) {
    slideIn(objective, -1.0f, 0.651f);
    slideIn(_title, -1.0f, 0.56f);
    slideIn(_listFrame, -1.0f, 0.7f);
    slideIn(_frame, 1.0f, 0.35f);
    const float width = getContentSize().width;
    // At this point the list holds the art alone. A piece starts one width to the right, slides in
    // and then drifts evenly for 5 s.
    for (const NodeMover& mover : _nodeMovers) {
        moveBy(mover.node, width, 0);
        mover.node->runAction(engine::Sequence::create(
            elastic(engine::MoveBy::create(mover.introDuration, Vec2(-width, 0)), engine::EaseType::ElasticOut),
            engine::MoveBy::create(kDriftSeconds, mover.drift)));
    }
    runAction(engine::Sequence::create(
        engine::DelayTime::create(READY_SECONDS), engine::CallFunc::create([this] {
            if (_tapLabel) {
                _tapLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::FadeTo::create(kBlinkSeconds, 255), engine::FadeTo::create(kBlinkSeconds, 0))));
            }
            // Opened by the same callback that starts the blinking, so the prompt does not invite
            // taps before they count.
            _tap.setReady();
        })));
}

void MissionIntroLayer::addExitMovers(GameLabel* objective) {
    // Duration and drift are zero because the entry is already over; delay and direction are what
    // the exit reads.
    if (objective) _nodeMovers.push_back({objective, 0.0f, Vec2(), 0.04f, -1.0f});
    if (_title) _nodeMovers.push_back({_title, 0.0f, Vec2(), 0.08f, -1.0f});
    const bool withList =
        _content.mode == LevelLoader::Info::PRIMARY_MODE || _content.mode == LevelLoader::Info::SECONDARY_MODE;
    if (withList) {
        _nodeMovers.push_back({_listFrame, 0.0f, Vec2(), 0.0f, -1.0f});
    } else {
        // In other modes the list goes before it is seen, and the pointer is cleared because the
        // node is no longer part of the card.
        _listFrame->removeFromParentAndCleanup(true);
        _listFrame = nullptr;
    }
    // The largest delay of the card: the frame leaves last, to the right, after the art in front
    // of it has started.
    _nodeMovers.push_back({_frame, 0.0f, Vec2(), 0.16f, 1.0f});
}

void MissionIntroLayer::customDismiss() {
    // Both the back button and a touch can lead here. A second run would stack another set of
    // slides and call removeBlur and dismiss() twice.
    if (_isDismissing) return;
    _isDismissing = true;
    AudioManager::getInstance()->playSFX(kOutroSFX);
    const float width = getContentSize().width;
    float longest = 0.0f;
    for (const NodeMover& mover : _nodeMovers) {
        mover.node->runAction(engine::Sequence::create(
            engine::DelayTime::create(mover.outroDelay),
            elastic(engine::MoveBy::create(OUTRO_SECONDS, Vec2(mover.outroDirection * width, 0)),
                    engine::EaseType::ElasticIn)));
        // The closing callback has to wait for the last part to finish. With the frame's 0.16 s as
        // the largest delay, it comes 0.16 s + OUTRO_SECONDS after the start.
        longest = std::max(longest, mover.outroDelay);
    }
    if (_tapLabel) {
        // The endless blink must stop first, or it would keep changing the opacity against the
        // fade.
        _tapLabel->stopAllActions();
        _tapLabel->runAction(engine::FadeTo::create(OUTRO_SECONDS, 0));
    }
    runAction(engine::Sequence::create(
        engine::DelayTime::create(longest + OUTRO_SECONDS), engine::CallFunc::create([this] {
            if (_content.removeBlur) _content.removeBlur();
            engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
            dismiss(false);
        })));
}

void MissionIntroLayer::didDismiss(bool) {
    // The callback may be empty. It is called here and not in customDismiss(), so the caller hears
    // of the end after the slides have played.
    if (_doneCallback) _doneCallback();
}

bool MissionIntroLayer::didTapAndroidBackButton() {
    if (_tap.back()) customDismiss();
    // Reports the button as handled even while the gate is closed or the exit is running.
    return true;
}

bool MissionIntroLayer::touchBegan(engine::Touch*, engine::Event*) {
    // Touches are passed to the gate from the start; whether one counts is decided by ended(),
    // whose answer alone triggers the exit.
    _tap.began();
    return true;
}

void MissionIntroLayer::touchEnded(engine::Touch*, engine::Event*) {
    if (_tap.ended()) customDismiss();
}

// Tells the gate that the touch it saw begin will not end normally; the card stays open.
void MissionIntroLayer::touchCancelled(engine::Touch*, engine::Event*) { _tap.cancelled(); }

}  // namespace morvane
