/*
 * Shows a hero's strength or toughness as a bar of marks. init() creates the full set of marks
 * hidden, and setLevel() then reveals or hides them one after another, starting from what is
 * visible at that moment. A periodic reflex on the icon follows the node's opacity, running at
 * full opacity and cancelled during fades.
 */
#include "meta/EventsStat.h"

#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

constexpr float kInset = 0.06f;
constexpr float kMarkGap = 0.185f;

// Levels 0 to 2 pick a count and any other level gives 0, which empties the bar. No count may
// exceed MARKS, because setLevel() indexes _marks with it unchecked.
int marksOf(int level) {
    static const int marks[] = {EventsStat::MARKS_LOW, EventsStat::MARKS_MIDDLE, EventsStat::MARKS};
    return level >= 0 && level <= 2 ? marks[level] : 0;
}

}  // namespace

EventsStat* EventsStat::create(Type type) {
    return engine::createAutoreleasedWith<EventsStat>([type](EventsStat* stat) { return stat->init(type); });
}

EventsStat::~EventsStat() = default;

bool EventsStat::init(Type type) {
    if (!Node::init()) return false;
    _type = type;
    // Cleared before the enableReflex(true) at the end, which would return at once if the flag
    // were already set.
    _reflexOn = false;
    _blurred = false;
    const bool strength = type == STRENGTH;
    _background = engine::Sprite::createWithSpriteFrameName("events_stat_background.png");
    // The spelling in these frame names is part of the lookup key and has to match the sprite
    // frames.
    _icon =
        engine::Sprite::createWithSpriteFrameName(strength ? "events_strenght_icon.png" : "events_toughness_icon.png");
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("events_stat_bar.png");
    if (!_background || !_icon || !bar) return false;
    setContentSize(_background->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(_background);
    setRelativePosition(_background, engine::Vec2(0.5f, 0.5f));
    _background->addChild(_icon);
    setPositionWithPadding(_icon, engine::Vec2(kInset, 0.0f), false, PaddingRelative::LEFT);
    _background->addChild(bar);
    setPositionWithPadding(bar, engine::Vec2(kInset, 0.0f), false, PaddingRelative::RIGHT);
    engine::Sprite* previous = nullptr;
    for (int index = 0; index < MARKS; ++index) {
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(strength ? "events_strenght_point.png"
                                                                                  : "events_toughness_point.png");
        if (!mark) return false;
        bar->addChild(mark);
        mark->setVisible(false);
        if (previous) {
            const float width = previous->getContentSize().width;
            // Each mark is placed from the one before, 1.185 mark widths further right: marks 20
            // wide stand 23.7 apart.
            mark->setPosition(previous->getPosition() + engine::Vec2(width * (1.0f + kMarkGap), 0.0f));
        } else {
            setRelativePosition(mark, engine::Vec2(0.045f, 0.5f));
        }
        _marks.push_back(mark);
        previous = mark;
    }
    enableReflex(true);
    return true;
}

// Pending shows and hides are stopped first, so a call in mid-animation continues from the marks
// visible now. These form an unbroken run from the left, since marks appear left to right and
// vanish right to left.
void EventsStat::setLevel(int level) {
    _target = marksOf(level);
    int visible = 0;
    for (engine::Sprite* mark : _marks) {
        if (mark->isVisible()) ++visible;
        mark->stopAllActions();
    }
    // Going from 2 marks to 5, marks 2, 3 and 4 appear after 0, 1 and 2 times MARK_SECONDS.
    for (int i = visible; i < _target; ++i) {
        _marks[static_cast<size_t>(i)]->runAction(engine::Sequence::create(
            engine::DelayTime::create(MARK_SECONDS * static_cast<float>(i - visible)), engine::Show::create()));
    }
    // Going from 5 marks to 2, marks 4, 3 and 2 vanish after 0, 1 and 2 times MARK_SECONDS.
    for (int i = visible - 1; i >= _target; --i) {
        _marks[static_cast<size_t>(i)]->runAction(engine::Sequence::create(
            engine::DelayTime::create(MARK_SECONDS * static_cast<float>(visible - 1 - i)), engine::Hide::create()));
    }
}

void EventsStat::enableReflex(bool on) {
    // Repeated requests for the same state end here, so a second periodic reflex is not started on
    // top of a running one.
    if (on == _reflexOn) return;
    if (on && !_blurred) {
        Utilities::periodicReflex(_icon, this, "modal_reflex.png", Utilities::ReflexType::DIAGONAL, 255, 0, 5.0f, 8.0f,
                                  0.3f, 0.0f, 1.0f);
    } else {
        Utilities::cancelReflex(_icon, this);
    }
    _reflexOn = on;
}

void EventsStat::blurEnabled(bool blurred) {
    _blurred = blurred;
    enableReflex(_reflexOn);
}

// A fade calls this with many values, but the reflex changes just when the opacity leaves or
// reaches 255; the steps in between hit the early return.
void EventsStat::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    enableReflex(opacity == 255);
}

}  // namespace morvane
