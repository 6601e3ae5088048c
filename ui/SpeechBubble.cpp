/*
 * Builds a bubble body sized to its label and arranges body and tail around the node's position.
 * init wraps and centres the label, stretches the body and starts the effects. Each setPosition
 * then undoes the earlier arrangement and, if a tail is shown, placeTail creates a new one, pushes
 * the body off it and into the window, and fixes the tail to the body's edge. The order matters
 * because the tail is a child of the body and is placed from where the body ends up.
 */
#include "ui/SpeechBubble.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Scale9Sprite.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

const engine::Vec2 kCentre(0.5f, 0.5f);
constexpr float kLabelRaise = 0.125f;
constexpr float kShakeSeconds = 1.0f;
constexpr int kShakeSteps = 20;
constexpr float kShakeAmplitude = 0.1f;
// How far a tail reaches into the body, in tail heights.
constexpr float kBottomTailOverlap = 0.09f;
constexpr float kTopTailOverlap = 0.32f;

// Where a side tail sits across the body, as a share of its width, and its skew. The table below
// is indexed by the Horizontal value itself, so its middle entry just fills the place of
// UNDER_POSITION.
struct TailAcross {
    float relativeX;
    float skew;
};
// Left and right tails sit at a fifth of the body from its side, skewed towards it.
constexpr TailAcross kSideTails[] = {{0.2f, SpeechBubble::TAIL_SKEW}, {0.0f, 0.0f}, {0.8f, -SpeechBubble::TAIL_SKEW}};

}  // namespace

SpeechBubble* SpeechBubble::create(GameLabel* label, const Config& config) {
    return engine::createAutoreleasedWith<SpeechBubble>(
        [&](SpeechBubble* bubble) { return bubble->init(label, config); });
}

bool SpeechBubble::init(GameLabel* label, const Config& config) {
    if (!engine::Node::init() || !label) return false;
    _config = config;
    _tail = nullptr;
    _body = engine::Scale9Sprite::createWithSpriteFrameName(BODY_FRAME);
    if (!_body) return false;
    _label = label;
    addChild(_body, BODY_Z_ORDER);

    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    float raise = 0.0f;
    if (label->getContentSize().width > config.maxWidth) {
        const float oldHeight = label->getContentSize().height;
        label->setMaxWidth(config.maxWidth);
        label->setLineHeightWithFactor(WRAPPED_LINE_HEIGHT);
        // An eighth of the height gained by wrapping: a label that grows from 30 to 70 is raised
        // by 5.
        raise = (label->getContentSize().height - oldHeight) * kLabelRaise;
    }
    const engine::Size own = _body->getOriginalSize();
    const engine::Size text = label->getContentSize();
    // The body is the text plus half the frame's own size, but not smaller than the frame. With a
    // 100 x 60 frame, a 200 x 20 text gives 250 x 60.
    _body->setContentSize(engine::Size(std::max(own.width, text.width + own.width / 2),
                                       std::max(own.height, text.height + own.height / 2)));
    _body->addChild(label);
    setRelativePosition(label, kCentre);
    // Added after the centring, which sets the position afresh.
    label->setPositionY(label->getPositionY() + raise);

    setAnchorPoint(kCentre);
    // With the node as large as its body and both centred, the node's position is the body's
    // middle until placeTail moves the body.
    setContentSize(_body->getContentSize());
    setRelativePosition(_body, kCentre);

    const engine::Size& size = _body->getContentSize();
    for (int effect : config.effects) {
        if (effect != Config::SHAKE) continue;
        // The amplitude is a tenth of the body in each direction, so a 200 x 80 body moves by up
        // to 20 and 8 points.
        _body->runAction(Shake::create(
            kShakeSeconds, engine::Vec2(size.width * kShakeAmplitude, size.height * kShakeAmplitude), kShakeSteps));
    }
    return true;
}

void SpeechBubble::setTailConfig(const Config::Tail& tail) {
    _config.tail = tail;
    // Setting the same position again rebuilds the tail from the new settings.
    setPosition(getPosition());
}

void SpeechBubble::setPosition(const engine::Vec2& position) {
    engine::Node::setPosition(position);
    // The node's own init places it before the body exists.
    if (!_body) return;
    // Cancels the shifts of the previous placement, which would otherwise add up with each move.
    setRelativePosition(_body, kCentre);
    if (_tail) {
        _tail->removeFromParent();
        _tail = nullptr;
    }
    // Without a tail the body stays centred on the position, since both shifts are made from
    // placeTail.
    if (!_config.tail.shown) return;
    placeTail();
}

void SpeechBubble::placeTail() {
    const Config::Tail& tail = _config.tail;
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    const bool bottom = tail.vertical == Config::Tail::BOTTOM ||
                        (tail.vertical == Config::Tail::BY_WINDOW_HALF && getPositionY() < windowHeight / 2);
    _tail = engine::Sprite::createWithSpriteFrameName(bottom ? BOTTOM_TAIL_FRAME : TOP_TAIL_FRAME);
    if (!_tail) return;
    _body->addChild(_tail);
    // Made in the body's middle; the steps below move it across and to the body's edge.
    setRelativePosition(_tail, kCentre);

    const float bodyHeight = _body->getContentSize().height;
    const float tailHeight = _tail->getContentSize().height;
    if (_config.keepBodyOffTail) {
        // For a body 100 high and a tail 20 high this is 70, which leaves a tail's height between
        // the position and the body's near edge.
        const float away = bodyHeight / 2 + tailHeight;
        _body->setPositionY(_body->getPositionY() + (bottom ? away : -away));
    }
    // Comes before the tail is placed across, because the conversion below needs the body's final
    // x to find the bubble's position within it.
    keepInsideWindow();

    if (tail.horizontal == Config::Tail::UNDER_POSITION) {
        const engine::Vec2 own(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        _tail->setPositionX(_body->convertToNodeSpace(convertToWorldSpace(own)).x);
    } else if (tail.horizontal == Config::Tail::LEFT || tail.horizontal == Config::Tail::RIGHT) {
        const TailAcross& across = kSideTails[tail.horizontal];
        _tail->setSkewX(across.skew);
        setRelativePosition(_tail, engine::Vec2(across.relativeX, 0.5f));
    }
    const float y = _tail->getPositionY();
    // Starts from the middle and goes to the edge, then back inside by the overlap. With a body of
    // 100 and a tail of 20, y = 50 becomes 1.8 at the bottom or 93.6 on top.
    _tail->setPositionY(bottom ? y - bodyHeight / 2 + kBottomTailOverlap * tailHeight
                               : y + bodyHeight / 2 - kTopTailOverlap * tailHeight);
}

// Compares the node's own x with the window, so the parent's space is expected to match the
// window's. With x = 30, a width of 200 and a window of 1000, the left edge is at -70; the body
// moves by 70 + 20 and ends at the margin.
void SpeechBubble::keepInsideWindow() {
    const float x = getPositionX();
    const float width = _body->getContentSize().width;
    const float windowWidth = engine::Director::getInstance()->getWinSize().width;
    const float margin = WINDOW_MARGIN * windowWidth;
    if (x - width / 2 < 0) {
        _body->setPositionX(_body->getPositionX() - (x - width / 2) + margin);
    }
    if (x + width / 2 > windowWidth) {
        _body->setPositionX(_body->getPositionX() - (x + width / 2 - windowWidth) - margin);
    }
}

}  // namespace morvane
