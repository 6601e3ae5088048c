/*
 * Builds a header icon with its shadow and animates both with endless action loops. The caller
 * first gets the two sprites from add, then places the icon, then hands the same sprites and shape
 * to start, which puts the shadow at the icon's foot. Both loops begin from the resting scales
 * that add sets, so a different shape in start would make the first frame jump.
 */
#include "dialogs/BouncingIcon.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/LambdaTweenAction.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using engine::EaseAction;
using engine::EaseType;

// The lambda holds a bare sprite pointer, so the tween has to run on the icon itself, as start
// does, and not outlive it.
LambdaTweenAction* tweenX(engine::Sprite* icon, float seconds, float from, float to) {
    return LambdaTweenAction::create(seconds, from, to, [icon](float x) { icon->setScaleX(x); });
}

LambdaTweenAction* tweenY(engine::Sprite* icon, float seconds, float from, float to) {
    return LambdaTweenAction::create(seconds, from, to, [icon](float y) { icon->setScaleY(y); });
}

}  // namespace

BouncingIcon::Sprites BouncingIcon::add(engine::Node* parent, const std::string& iconFrame,
                                        const std::string& shadowFrame, const Shape& shape, int iconZ) {
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(shadowFrame);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    // Checked before anything is attached, so a missing frame leaves the parent untouched.
    if (!parent || !shadow || !icon) return {};
    parent->addChild(shadow);
    parent->addChild(icon, iconZ);
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    icon->setScale(shape.wideX, shape.lowY);
    shadow->setScale(shape.wideX, shape.shadowY);
    return {icon, shadow};
}

void BouncingIcon::start(const Sprites& sprites, const Shape& shape) {
    engine::Sprite* icon = sprites.icon;
    engine::Sprite* shadow = sprites.shadow;
    if (!icon || !shadow) return;
    setRelativePositionForNode(shadow, engine::Vec2(0.5f, 0.05f), icon);
    // Measured on the unscaled content height: a hop of 0.1 on a 200-high icon rises 20.
    const float rise = shape.hop * icon->getContentSize().height;
    // X and y are tweened separately so that only y is eased. The hop branch waits 0.5 s and rises
    // for 0.3 s, filling the same 0.8 s as the tweens.
    auto* squash = engine::Spawn::create(
        tweenX(icon, 0.8f, shape.wideX, shape.narrowX),
        EaseAction::create(tweenY(icon, 0.8f, shape.lowY, shape.highY), EaseType::CubicIn),
        engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            EaseAction::create(engine::MoveBy::create(0.3f, engine::Vec2(0, rise)), EaseType::CubicOut)));
    // The fall of -rise cancels the climb exactly; otherwise the icon would drift a little further
    // each cycle.
    auto* stretch = engine::Spawn::create(
        tweenX(icon, 0.6f, shape.narrowX, shape.wideX),
        EaseAction::create(tweenY(icon, 0.6f, shape.highY, shape.lowY), EaseType::CubicIn),
        engine::Sequence::create(
            EaseAction::create(engine::MoveBy::create(0.4f, engine::Vec2(0, -rise)), EaseType::CubicIn),
            engine::DelayTime::create(0.2f)));
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(squash, stretch)));
    shadow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.8f, shape.narrowX, shape.shadowY),
                                 engine::ScaleTo::create(0.6f, shape.wideX, shape.shadowY))));
    // 0.5 + 0.3 + 0.4 + 0.2 gives 1.4 s, the same period as the 0.8 + 0.6 s of the other loops.
    // Change one duration and the shadow falls out of step with the hop.
    shadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.5f), EaseAction::create(engine::FadeTo::create(0.3f, 100), EaseType::CubicOut),
        EaseAction::create(engine::FadeTo::create(0.4f, 255), EaseType::CubicIn), engine::DelayTime::create(0.2f))));
}

}  // namespace morvane
