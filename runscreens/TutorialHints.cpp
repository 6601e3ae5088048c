/*
 * Builds looping gesture hints, a dashed guide line and a pointing arrow out of engine sprites and
 * actions. gestureAnimation picks the hint for a gesture code, sets up a Frame with the area and
 * the signed scales, and passes it to one of the hint builders, which start from handSprite and
 * mostly run a repeated sequence. The helpers that return actions build new ones on each call, so
 * no action object is shared between steps. Nothing is kept here between calls; the sprites and
 * their running actions carry all the state.
 */
#include "runscreens/TutorialHints.h"

#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using engine::Vec2;

constexpr float kFadeInSeconds = 0.4f;
constexpr float kFadeOutSeconds = 0.25f;
constexpr float kTouchSeconds = 0.25f;
constexpr float kRestSeconds = 1.0f;
constexpr float kSecondTapSeconds = 0.2f;
constexpr float kSecondTapScale = 2.5f;
constexpr float kSwipeSeconds = 0.85f;
// Longer than the 0.4 second fade-in, so the first pulse already finds the finger opaque.
constexpr float kHoldPulseSeconds = 0.5f;
constexpr float kHaloSeconds = 0.25f;
constexpr float kDashGlowSeconds = 0.5f;
constexpr float kDashGlowGrowth = 1.2f;
// Fractions of the hint area's height: in an area 480 high an upward swipe runs from 168 to 312, a
// downward one back.
constexpr float kSwipeLow = 0.35f;
constexpr float kSwipeHigh = 0.65f;
// Decides both which half a hint takes and whether it is mirrored; codes 10 to 13 therefore count
// as right-hand ones.
constexpr int kLastLeftAction = 4;

// NONE stands for codes 3, 4, 8 and 9, which draw no hand.
enum class Hint { TAP, SWIPE_UP, SWIPE_DOWN, HOLD, RELEASE, NONE };

// By gesture code.
const Hint kHints[] = {Hint::TAP,  Hint::SWIPE_UP, Hint::SWIPE_DOWN, Hint::NONE,   Hint::NONE,
                       Hint::TAP,  Hint::SWIPE_UP, Hint::SWIPE_DOWN, Hint::NONE,   Hint::NONE,
                       Hint::HOLD, Hint::HOLD,     Hint::RELEASE,    Hint::RELEASE};

// The frame the hint rests in, its two scales, and where in the frame it goes.
struct Frame {
    // Read only while a hint is being built; no action captures the Frame, so it may live on the
    // caller's stack.
    engine::Layer* layer;
    // Negative on a mirrored hint: the sign flips the picture, the size stays 2 or 4.
    float restX;
    float largeX;

    // Answers a point in the step layer's coordinates, as the hand is a child of that layer and
    // not of the hint layer. With a step layer of 800 by 480, the right half starts at x 400 and
    // its centre comes out at (600, 240).
    Vec2 at(const Vec2& relative) const {
        const engine::Size size = layer->getContentSize();
        return layer->getPosition() + Vec2(relative.x * size.width, relative.y * size.height);
    }
    engine::ScaleTo* rest(float seconds) const { return engine::ScaleTo::create(seconds, restX, 2.0f); }
    engine::ScaleTo* large(float seconds) const { return engine::ScaleTo::create(seconds, largeX, 4.0f); }
};

// The lambda keeps the pointer and not the text, so the name must outlive the action, as the
// class's constants do. The node that runs it must be a Sprite, because the cast is unchecked.
engine::FiniteTimeAction* frameChange(const char* frame) {
    return engine::CallFuncN::create(
        [frame](engine::Node* node) { static_cast<engine::Sprite*>(node)->setSpriteFrame(frame); });
}

// A ring that bursts out of the hand.
void haloBurst(engine::Node* hand) {
    engine::Sprite* halo = engine::Sprite::createWithSpriteFrameName(TutorialHints::HALO_FRAME);
    if (!halo) return;
    // As a child the ring follows the hand and takes on its scale; the order of -1 puts it behind
    // the hand.
    hand->addChild(halo, -1);
    setRelativePosition(halo, Vec2(0.5f, 0.5f));
    // The ring removes itself at the end, or an endless hint would pile up invisible sprites.
    halo->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kHaloSeconds, 2.0f), engine::FadeTo::create(kHaloSeconds, 0)),
        engine::RemoveSelf::create()));
}

engine::FiniteTimeAction* haloAction() { return engine::CallFuncN::create(haloBurst); }

// The hand shrinks from large to rest size as it appears, as if it came down on the screen.
engine::FiniteTimeAction* fadeIn(const Frame& frame) {
    return engine::Spawn::create(engine::FadeTo::create(kFadeInSeconds, 255), frame.rest(kFadeInSeconds));
}

// Ends at opacity 0 and large scale, the state handSprite starts from, so a repeated loop joins
// without a jump.
engine::FiniteTimeAction* fadeOut(const Frame& frame) {
    return engine::Spawn::create(engine::FadeTo::create(kFadeOutSeconds, 0), frame.large(kFadeOutSeconds));
}

// One touch: the finger comes down with a ring and lifts.
std::vector<engine::FiniteTimeAction*> touch() {
    return {frameChange(TutorialHints::TOUCH_FRAME), haloAction(), engine::DelayTime::create(kTouchSeconds),
            frameChange(TutorialHints::HAND_FRAME)};
}

// Answers null when the picture is missing, and the builders pass that on. Otherwise the hand sits
// centred at the large scale, which fadeIn then brings down.
engine::Sprite* handSprite(engine::Layer* stepLayer, const Frame& frame, const char* name, uint8_t opacity) {
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName(name);
    if (!hand) return nullptr;
    stepLayer->addChild(hand);
    hand->setPosition(frame.at(Vec2(0.5f, 0.5f)));
    hand->setOpacity(opacity);
    hand->setScale(frame.largeX, 4.0f);
    return hand;
}

engine::Sprite* tapHint(engine::Layer* stepLayer, const Frame& frame, bool twice) {
    engine::Sprite* hand = handSprite(stepLayer, frame, TutorialHints::HAND_FRAME, 0);
    if (!hand) return nullptr;
    std::vector<engine::FiniteTimeAction*> steps{fadeIn(frame)};
    for (engine::FiniteTimeAction* step : touch()) steps.push_back(step);
    if (twice) {
        // The in-between scale must keep the mirroring sign; a positive one on the left half would
        // turn the hand over in mid-animation.
        const float sign = frame.restX < 0 ? -1.0f : 1.0f;
        steps.push_back(engine::ScaleTo::create(kSecondTapSeconds, sign * kSecondTapScale, kSecondTapScale));
        steps.push_back(frame.rest(kSecondTapSeconds));
        // Calls touch() again for new actions rather than pushing the first four a second time.
        for (engine::FiniteTimeAction* step : touch()) steps.push_back(step);
    }
    steps.push_back(fadeOut(frame));
    // An invisible pause before the next round.
    steps.push_back(engine::DelayTime::create(kRestSeconds));
    hand->runAction(engine::RepeatForever::create(engine::Sequence::createWithArray(steps)));
    return hand;
}

engine::Sprite* swipeHint(engine::Layer* stepLayer, const Frame& frame, bool up) {
    engine::Sprite* hand = handSprite(stepLayer, frame, TutorialHints::HAND_FRAME, 0);
    if (!hand) return nullptr;
    const Vec2 start = frame.at(Vec2(0.5f, up ? kSwipeLow : kSwipeHigh));
    const Vec2 end = frame.at(Vec2(0.5f, up ? kSwipeHigh : kSwipeLow));
    hand->setPosition(start);
    // Place comes first because each round leaves the hand at the end point, and the next fade-in
    // has to show it back at the start.
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Place::create(start), fadeIn(frame),
        frameChange(up ? TutorialHints::SWIPE_UP_FRAME : TutorialHints::SWIPE_DOWN_FRAME),
        engine::EaseAction::create(engine::MoveTo::create(kSwipeSeconds, end), engine::EaseType::CubicOut),
        frameChange(TutorialHints::HAND_FRAME), fadeOut(frame), engine::DelayTime::create(kRestSeconds))));
    return hand;
}

engine::Sprite* holdHint(engine::Layer* stepLayer, const Frame& frame) {
    engine::Sprite* finger = handSprite(stepLayer, frame, TutorialHints::TOUCH_FRAME, 0);
    if (!finger) return nullptr;
    // The fade-in runs once, beside the pulse loop and not inside it, so the finger stays down.
    finger->runAction(fadeIn(frame));
    // A ring every half second once the finger is fully shown.
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kHoldPulseSeconds), engine::CallFuncN::create([](engine::Node* node) {
            if (node->getOpacity() == 255) haloBurst(node);
        }))));
    return finger;
}

// A still, faint hand with no actions. Since no fadeIn will shrink it, the rest scale is set
// directly.
engine::Sprite* releaseHint(engine::Layer* stepLayer, const Frame& frame) {
    engine::Sprite* hand = handSprite(stepLayer, frame, TutorialHints::HAND_FRAME, 100);
    if (hand) hand->setScale(frame.restX, 2.0f);
    return hand;
}

// Lays an additive copy over the dash. It grows from scale 0.5 to 0.6 while fading out, stays
// unseen for half a second, then jumps back to full for the next one-second round.
void addDashGlow(engine::Layer* stepLayer, engine::Sprite* dash) {
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrame(dash->getSpriteFrame());
    if (!glow) return;
    stepLayer->addChild(glow);
    glow->setPosition(dash->getPosition());
    glow->setScale(TutorialHints::DASH_SCALE);
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kDashGlowSeconds, kDashGlowGrowth * TutorialHints::DASH_SCALE),
                              engine::FadeTo::create(kDashGlowSeconds, 0)),
        engine::DelayTime::create(kDashGlowSeconds), engine::CallFuncN::create([](engine::Node* node) {
            node->setScale(TutorialHints::DASH_SCALE);
            node->setOpacity(255);
        }))));
}

// By arrow direction: the turn of the picture (it points right unturned) and the side of the target.
struct ArrowPlace {
    float rotation;
    int side;
};
// Indexed by direction, so the row order is part of addArrow's contract. For direction 1 the arrow
// sits above the target and a quarter turn clockwise makes it point down.
const ArrowPlace kArrowPlaces[] = {
    {0.0f, MarginRelative::LEFT},
    {90.0f, MarginRelative::TOP},
    {180.0f, MarginRelative::RIGHT},
    {270.0f, MarginRelative::BOTTOM},
};

}  // namespace

engine::Sprite* TutorialHints::addArrow(engine::Node* parent, engine::Node* target, int direction) {
    // A null node or a direction outside the table answers null before anything is added.
    if (!parent || !target || direction < 0 || direction >= int(std::size(kArrowPlaces))) return nullptr;
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(ARROW_FRAME);
    if (!arrow) return nullptr;
    parent->addChild(arrow);
    arrow->setScale(2.0f);
    arrow->setRotation(kArrowPlaces[direction].rotation);
    setPositionWithMarginForNode(arrow, Vec2(0, 0), kArrowPlaces[direction].side, target);
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(ARROW_ANIMATION);
    if (!animation) {
        engine::Log::line(std::string("TutorialHints: the arrow stays still, no \"") + ARROW_ANIMATION + "\"");
        return arrow;
    }
    arrow->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    return arrow;
}

// Answers null for a null layer or an unknown code with nothing added. For a NONE code the hint
// layer, and off the whole screen the guide line too, have been added by the time null comes back.
engine::Sprite* TutorialHints::gestureAnimation(engine::Layer* stepLayer, int action, bool wholeScreen, bool twice) {
    if (!stepLayer || action < 0 || action >= int(std::size(kHints))) return nullptr;
    // An empty layer that only marks out the area Frame measures.
    engine::Layer* hintLayer = engine::Layer::create();
    stepLayer->addChild(hintLayer);
    const engine::Size size = stepLayer->getContentSize();
    if (!wholeScreen) {
        hintLayer->setContentSize(engine::Size(size.width / 2.0f, size.height));
        // Needs the halved width set just above; it shifts the area to the right half.
        if (action > kLastLeftAction) hintLayer->setPositionX(hintLayer->getContentSize().width);
        addLine(stepLayer, 0.5f * size.width, true);
    }
    // On the whole screen the hand is never mirrored, even for codes 0 to 4.
    const bool mirrored = !wholeScreen && action <= kLastLeftAction;
    const Frame frame{hintLayer, mirrored ? -2.0f : 2.0f, mirrored ? -4.0f : 4.0f};
    switch (kHints[action]) {
        case Hint::TAP:
            return tapHint(stepLayer, frame, twice);
        case Hint::SWIPE_UP:
            return swipeHint(stepLayer, frame, true);
        case Hint::SWIPE_DOWN:
            return swipeHint(stepLayer, frame, false);
        case Hint::HOLD:
            return holdHint(stepLayer, frame);
        case Hint::RELEASE:
            return releaseHint(stepLayer, frame);
        case Hint::NONE:
            break;
    }
    return nullptr;
}

// Only vertical lines are drawn; a false `vertical` answers 0.
int TutorialHints::addLine(engine::Layer* stepLayer, float position, bool vertical) {
    if (!stepLayer || !vertical) return 0;
    // The probe is never added to the layer; it gives the height to measure and the frame the
    // dashes share.
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName(LINE_FRAME);
    const float dash = probe ? DASH_SCALE * probe->getBoundingBox().size.height : 0.0f;
    // Also keeps the division below from dividing by zero.
    if (dash <= 0.0f) {
        engine::Log::line(std::string("TutorialHints: no guide line, \"") + LINE_FRAME + "\" has no height");
        return 0;
    }
    const float length = stepLayer->getContentSize().height;
    // Rounds down to whole dashes and spreads the remainder over count + 1 gaps, one at either end
    // included. With a length of 480 and dashes of 50 that is 9 dashes and gaps of 3. A dash
    // longer than the layer gives 0 and draws nothing.
    const int count = int(length / dash);
    const float gap = (length - float(count) * dash) / float(count + 1);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrame(probe->getSpriteFrame());
        stepLayer->addChild(piece);
        piece->setScale(DASH_SCALE);
        // The position is the dash's centre: in that example the first lies at 28 and the last at
        // 452, leaving 3 above it.
        piece->setPosition(position, 0.5f * dash + float(i + 1) * gap + float(i) * dash);
        addDashGlow(stepLayer, piece);
    }
    return count;
}

}  // namespace morvane
