/*
 * Plays a results sequence driven by chained actions. init() builds the halo, title and keeper,
 * and the title's scaling ends in entrance(), which fills the board and scales it down; that
 * action then runs burst() and prompt() in turn. prompt() sets _canDismiss, and until then taps
 * and the back button do nothing. From there a press passes through _pressed to customDismiss(),
 * and didDismiss() runs the stored callback.
 */
#include "meta/EventsPrizeLayer.h"

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Palette.h"
#include "app/Utilities.h"
#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"
#include "menus/MenuScene.h"
#include "meta/CardsLayer.h"
#include "meta/EventsRow.h"
#include "ui/FadeAllTo.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/RisingHalo.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

// Ten rows with nine gaps of 0.02 add up to 10.18, the value of BOARD_ROWS, so a change to the gap
// or to the number of rows has to be carried over there.
constexpr float kRowGap = 0.02f;
constexpr int kKeeperTrack = 3;

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

GameLabel* titleLabel(float scale) {
    GameLabel* label = GameLabel::create(text("RESULTS"), GameLabel::Config(1.4f));
    if (!label) return nullptr;
    label->setAdditionalKerningWithFactor(-0.12f);
    label->setGlow(true);
    label->setScale(scale);
    return label;
}

}  // namespace

// Both arguments are moved out inside the lambda, so it can serve for one init() call and not be
// run again.
EventsPrizeLayer* EventsPrizeLayer::create(EventsData::Tournament tournament, std::function<void()> callback) {
    return engine::createAutoreleasedWith<EventsPrizeLayer>(
        [&](EventsPrizeLayer* layer) { return layer->init(std::move(tournament), std::move(callback)); });
}

// Clears the flag that init() sets as its last step, so the flag stays up through the dismissal
// until the layer is destroyed.
EventsPrizeLayer::~EventsPrizeLayer() { NavigationManager::getInstance()->setIsEventsPrizeActive(false); }

// Reads the stored position, while entrance() numbers the board by list index. The two agree as
// long as the list is sorted by position.
int EventsPrizeLayer::finalPosition(const EventsData::Tournament& tournament) {
    for (const EventsData::Player& player : tournament.players) {
        if (!player.is_bot) return player.position;
    }
    return -1;
}

bool EventsPrizeLayer::init(EventsData::Tournament tournament, std::function<void()> callback) {
    if (!initWithType(BARE)) return false;
    setIntroDuration(0.0f);
    enableModalMenu(false, false, 0.0f);
    // Stored before addKeeper() runs, because the keeper's reaction is picked from _tournament.
    _tournament = std::move(tournament);
    _callback = std::move(callback);
    addRays();
    _halo = RisingHalo::create("modal_thick_halo.png", "modal_thin_halo.png", "modal_glow_halo.png");
    if (_halo) {
        _halo->setMinGlowOpacity(40);
        _halo->setGlowOpacity(50);
        _halo->setGlowTime(0.05f);
        _halo->setRotateTime(240.0f);
        _halo->setScale(4.8f);
        _halo->setColor(Palette::NINJA_DEFAULT_LIGHT);
        // The halo waits fully transparent until entrance() raises its opacity and starts its
        // intro.
        _halo->setOpacity(0);
        addChild(_halo);
        setRelativePosition(_halo, engine::Vec2(0.5f, 0.5f));
    }
    GameLabel* title = titleLabel(1.0f);
    if (!title) return false;
    const float maxWidth = 0.8f * getContentSize().width;
    // Shrinks a title wider than 80% of the layer and never enlarges one. On a layer 1000 wide, a
    // title of 1600 gets 800 / 1600 = 0.5, and one of 700 keeps 1.0.
    _titleScale = title->getContentSize().width > maxWidth ? maxWidth / title->getContentSize().width : 1.0f;
    _title = title;
    addChild(title, 5);
    setRelativePosition(title, engine::Vec2(0.5f, 0.85f));
    AudioManager::getInstance()->playSFX("sfx_levelup_intro.ogg");
    // The width had to be measured first; from here the title grows from nothing to _titleScale,
    // and entrance() starts when it gets there.
    title->setScale(0.0f);
    title->runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::ScaleTo::create(TITLE_SECONDS, _titleScale), engine::EaseType::CubicIn),
        engine::CallFunc::create([this] { entrance(); })));
    addKeeper();
    NavigationManager::getInstance()->setIsEventsPrizeActive(true);
    return true;
}

void EventsPrizeLayer::addRays() { CardsLayer::addRisingRays(this); }

// First place gets a sound and an intro followed by its idle loop, second and third go straight
// into one loop, and any other value, including the -1 of a list without a player, gets the
// explaining pair.
void EventsPrizeLayer::addKeeper() {
    _keeper = SpineSkeleton::createWithName("spine_shop");
    if (!_keeper) return;
    _keeper->setScale(1.4f);
    addChild(_keeper, 2);
    setRelativePosition(_keeper, engine::Vec2(0.15f, -0.335f));
    const int position = finalPosition(_tournament);
    const char* loop = nullptr;
    const char* once = nullptr;
    if (position == 1) {
        AudioManager::getInstance()->playSFX("sfx_thug_life.ogg");
        once = "ZZZ CONVERSATION THUG LIFE INTRO";
        loop = "ZZZ CONVERSATION THUG LIFE IDLE";
    } else if (position == 2 || position == 3) {
        _keeper->runAnimation(kKeeperTrack, "ZZZ CONVERSATION THE LOOK", true);
        return;
    } else {
        once = "ZZZ CONVERSATION IDLE EXPLAIN UP";
        loop = "ZZZ CONVERSATION IDLE EXPLAIN";
    }
    _keeper->runAnimation(kKeeperTrack, once, false);
    // The loop name is copied into a string that the completion block owns, since the block runs
    // after this method has returned.
    const std::string next = loop;
    _keeper->executeBlockOnCompletion(
        kKeeperTrack, [this, next] { _keeper->runAnimation(kKeeperTrack, next, true); }, false);
}

// The layer shakes by 2% of its size and the menu scene, when there is one, by an eighth of that:
// 20 units against 2.5 for a width of 1000.
void EventsPrizeLayer::shakeAll() {
    const engine::Size size = getContentSize();
    const engine::Vec2 amplitude(0.02f * size.width, 0.02f * size.height);
    if (MenuScene* menu = MenuScene::searchMenuScene()) menu->runAction(Shake::create(1.0f, amplitude * 0.125f, 100));
    runAction(Shake::create(1.0f, amplitude, 100));
}

void EventsPrizeLayer::entrance() {
    shakeAll();
    // A second, additive copy of the title starts at the same place and size, grows to double
    // while fading out, and then removes itself.
    if (GameLabel* echo = titleLabel(_titleScale)) {
        echo->setBlendFunc(engine::BlendFunc::ADDITIVE);
        echo->setPosition(_title->getPosition());
        addChild(echo, 6);
        echo->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0.5f, 2.0f * _titleScale), engine::FadeTo::create(0.5f, 0)),
            engine::RemoveSelf::create()));
    }
    // This sprite is never added to a node; it supplies the row size from which the board's size
    // is worked out.
    engine::Sprite* sample = engine::Sprite::createWithSpriteFrameName("events_first_background.png");
    if (!sample) return;
    const engine::Size row = sample->getContentSize();
    _board = engine::Node::create();
    _board->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _board->setContentSize(engine::Size(row.width, BOARD_ROWS * row.height));
    _board->setCascadeOpacityEnabled(true);
    addChild(_board, 3);
    // The title has finished scaling when entrance() runs, so its box has the final size. The
    // board's centre goes half its unscaled height below that box, and the later scaling leaves
    // the centre in place because the anchor is the middle.
    const engine::Rect title = _title->getBoundingBox();
    _board->setPosition(
        engine::Vec2(0.5f * getContentSize().width, title.getMinY() - 0.5f * _board->getContentSize().height));
    if (engine::Scale9Sprite* backdrop =
            engine::Scale9Sprite::createWithSpriteFrameName("events_results_background.png")) {
        backdrop->setContentSize(_board->getContentSize() * 1.03f);
        _board->addChild(backdrop);
        setRelativePosition(backdrop, engine::Vec2(0.5f, 0.5f));
    }
    engine::Sprite* previous = nullptr;
    for (size_t index = 0; index < _tournament.players.size(); ++index) {
        engine::Sprite* sprite = EventsRow::create(static_cast<int>(index), false);
        // A row that can't be built is left out without a gap: the next one hangs below the last
        // row made but keeps the number of its own index.
        if (!sprite) continue;
        _board->addChild(sprite, 1);
        if (previous) {
            setPositionWithMarginForNode(sprite, engine::Vec2(0.0f, kRowGap), MarginRelative::BOTTOM, previous);
        } else {
            sprite->setPosition(engine::Vec2(0.5f * _board->getContentSize().width,
                                             _board->getContentSize().height - 0.5f * sprite->getContentSize().height));
        }
        EventsRow::addPlayer(sprite, _tournament.players[index]);
        previous = sprite;
    }
    if (_halo) {
        _halo->setOpacity(255);
        _halo->runIntroAnimation(0.5f);
    }
    // At scale s the board is half as high as the layer. For a layer of 1000 and a board of 1250,
    // s is 0.4 and the animation starts at 1.2.
    const float s = 0.5f * getContentSize().height / _board->getContentSize().height;
    _board->setScale(3.0f * s);
    _board->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseAction::create(engine::ScaleTo::create(BOARD_SECONDS, s), engine::EaseType::QuarticIn),
            FadeAllTo::create(BOARD_SECONDS, 255.0f, true, 0.0f)),
        engine::CallFunc::create([this] { burst(); }), engine::CallFunc::create([this] { prompt(); })));
}

void EventsPrizeLayer::burst() {
    AudioManager::getInstance()->playSFX("sfx_levelup_card.ogg");
    if (_halo) {
        _halo->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.2f, 8.0f), engine::ScaleTo::create(0.5f, 4.8f)));
    }
    shakeAll();
}

void EventsPrizeLayer::prompt() {
    GameLabel* label = GameLabel::create(text("TAP_TO_CONTINUE"), GameLabel::Config(0.45f));
    if (label) {
        label->setAdditionalKerningWithFactor(-0.12f);
        label->setGlow(true);
        label->setOpacity(0);
        addChild(label, 7);
        setPositionWithPadding(label, engine::Vec2(0.0f, 1.1f), true, PaddingRelative::BOTTOM);
        label->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 255), engine::FadeTo::create(0.5f, 0))));
    }
    // Set even when the label could not be created, so the screen can be closed without the
    // prompt.
    _canDismiss = true;
}

// _dismissing is never reset, which keeps a tap and the back button from both calling dismiss().
void EventsPrizeLayer::customDismiss() {
    if (_dismissing) return;
    _dismissing = true;
    _canDismiss = false;
    dismiss(false);
}

void EventsPrizeLayer::didDismiss(bool) {
    if (_callback) _callback();
}

// Returns true even when nothing is closed. During a press _canDismiss is false, so the button
// can't interfere with the tap.
bool EventsPrizeLayer::didTapAndroidBackButton() {
    if (_canDismiss) customDismiss();
    return true;
}

// The press uses up _canDismiss, and _pressed remembers that it began when closing was allowed. A
// finger put down before the prompt and lifted after it leaves _pressed false and closes nothing.
bool EventsPrizeLayer::touchBegan(engine::Touch*, engine::Event*) {
    if (_canDismiss && !_dismissing) {
        _canDismiss = false;
        _pressed = true;
    }
    return true;
}

void EventsPrizeLayer::touchEnded(engine::Touch*, engine::Event*) {
    if (_pressed) customDismiss();
}

// A cancelled press gives the permission back, so the next tap can close the screen; without this
// the layer would stay open.
void EventsPrizeLayer::touchCancelled(engine::Touch*, engine::Event*) {
    if (!_pressed) return;
    _pressed = false;
    _canDismiss = true;
}

}  // namespace morvane
