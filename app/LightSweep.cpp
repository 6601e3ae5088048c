/*
 * Draws a band of light across a sprite by moving a sweep image inside a clipping node whose
 * stencil copies the sprite. run builds the clip in the parent and animates it, and the last step
 * of the animation removes it again. runAfter and runPeriodically put a tagged wait on the sprite
 * itself and call run when it ends. cancel relies on those tags to stop the waits, and on the
 * clip's name and its stencil's user data to find sweeps in progress.
 */
#include "app/LightSweep.h"

#include <algorithm>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

// The clipping node's position in `parent` that puts its stencil (at the sprite's position) over
// the sprite on screen.
Vec2 clipPositionOver(Sprite* sprite, Node* parent) {
    const engine::Size& size = sprite->getContentSize();
    Vec2 world = sprite->convertToWorldSpace(Vec2(0.5f * size.width, 0.5f * size.height));
    // The stencil sits at the sprite's own position inside the clip, so that offset is taken off
    // here. If the sprite is at (100, 50) in its own parent and its centre falls on (300, 200) in
    // `parent`, the clip goes to (200, 150).
    return parent->convertToNodeSpace(world) - sprite->getPosition();
}

// A copy of the sprite's current frame, placed and turned like the sprite, that knows whose it is.
Sprite* makeStencil(Sprite* sprite) {
    if (!sprite->getSpriteFrame()) {
        engine::Log::line("Utilities: no sweep over a sprite without a sprite frame");
        return nullptr;
    }
    Sprite* stencil = Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
    if (!stencil) return nullptr;
    stencil->setPosition(sprite->getPosition());
    stencil->setScaleX(sprite->getScaleX());
    stencil->setScaleY(sprite->getScaleY());
    stencil->setRotation(sprite->getRotation());
    // Only an identity mark: isSweepOf compares this pointer and does not follow it.
    stencil->setUserData(sprite);
    return stencil;
}

engine::ClippingNode* makeClip(Sprite* sprite, Node* parent, const LightSweep::Style& style) {
    Sprite* stencil = makeStencil(sprite);
    // The stencil comes before anything is added to the parent, so a failure here leaves the
    // parent unchanged.
    if (!stencil) return nullptr;
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    parent->addChild(clip, style.zOrder);
    clip->setPosition(clipPositionOver(sprite, parent));
    clip->setScale(style.scale);
    return clip;
}

// Moves, fades and scales at once over the same time. The move is relative, so run can pass the
// same vector to both halves.
engine::FiniteTimeAction* half(float duration, const Vec2& move, uint8_t opacity, float scaleX, float scaleY) {
    return engine::Spawn::create(engine::MoveBy::create(duration, move), engine::FadeTo::create(duration, opacity),
                                 engine::ScaleTo::create(duration, scaleX, scaleY));
}

// Several sprites may have sweeps in one parent: the name tells a sweep from other clips, the user
// data tells whose it is.
bool isSweepOf(Node* child, Sprite* sprite) {
    auto* clip = dynamic_cast<engine::ClippingNode*>(child);
    return clip && clip->getName() == Utilities::REFLEX_NAME && clip->getStencil() &&
           clip->getStencil()->getUserData() == sprite;
}

}  // namespace

void LightSweep::run(Sprite* sprite, Node* parent, const Style& style) {
    if (!sprite || !parent) return;
    // The sweep image first, so a missing one leaves nothing behind in the parent.
    Sprite* sweep = Sprite::createWithSpriteFrameName(style.sweepFrame);
    if (!sweep) return;
    engine::ClippingNode* clip = makeClip(sprite, parent, style);
    if (!clip) return;
    clip->addChild(sweep);
    clip->setName(Utilities::REFLEX_NAME);
    clip->setAlphaThreshold(style.alphaThreshold);

    const engine::Size w = sprite->getContentSize(), W = sweep->getContentSize();
    // How many sweep images fit across the sprite: 200 over 50 gives 4. An image without width
    // gives 0 instead of a division by zero.
    const float widthRatio = W.width > 0 ? w.width / W.width : 0.0f;
    const float heightRatio = W.height > 0 ? w.height / W.height : 0.0f;
    sweep->setOpacity(0);
    sweep->setScaleX(0);
    // Three times the larger ratio makes the band overshoot the sprite, also when it is tilted. A
    // 200x100 sprite and a 50x100 image give max(4, 1) * 3 = 12, a band 1200 high.
    sweep->setScaleY(3.0f * std::max(widthRatio, heightRatio));

    const Vec2 at = sprite->getPosition();
    float growth = widthRatio;
    Vec2 move;
    // Either way the sweep is over the sprite's position at half time and ends opposite its start.
    // For a 200x100 sprite the diagonal runs from (-120, +60) to (+120, -60), the other from
    // (-240, 0) to (+240, 0).
    if (style.type == Utilities::ReflexType::DIAGONAL) {
        sweep->setRotation(30.0f);
        sweep->setPosition(at + Vec2(-0.6f * w.width, 0.6f * w.height));
        move = Vec2(0.6f * w.width, -0.6f * w.height);
    } else {
        sweep->setPosition(at + Vec2(-1.2f * w.width, 0));
        move = Vec2(1.2f * w.width, 0);
        growth *= 3.0f;
    }
    const float t = 0.5f * style.duration;
    const float scaleY = sweep->getScaleY();
    // The band swells to 2 * growth by the middle, then shrinks to nothing while it fades. The
    // sweep is a child of the clip, so removing the clip has to come last.
    sweep->runAction(
        engine::Sequence::create(half(t, move, style.opacity, 2.0f * growth, scaleY), half(t, move, 0, 0.0f, scaleY),
                                 engine::CallFunc::create([clip] { clip->removeFromParentAndCleanup(true); })));
}

void LightSweep::runAfter(Sprite* sprite, Node* parent, const Style& style, float delay) {
    engine::WeakRef<Node> weakParent(parent);
    // The lambda copies `style`, so the caller's object may go before the wait ends. The sprite
    // runs the action and must not be null; the parent may die meanwhile and is therefore held
    // weakly.
    auto* action = engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([=] {
                                                if (Node* alive = weakParent.get()) run(sprite, alive, style);
                                            }));
    action->setTag(Utilities::SINGLE_REFLEX_TAG);
    sprite->runAction(action);
}

void LightSweep::runPeriodically(Sprite* sprite, Node* parent, const Style& style, float minDelay, float maxDelay) {
    engine::WeakRef<Node> weakParent(parent);
    // A new wait is drawn for each round: limits 2 and 5 with a random 0.5 give 3.5.
    float delay = minDelay + engine::random::random01() * (maxDelay - minDelay);
    auto* action = engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([=] {
                                                Node* alive = weakParent.get();
                                                if (!alive) return;
                                                // The next wait starts together with this sweep, not
                                                // after it, so a delay shorter than `style.duration`
                                                // lets sweeps overlap. A run that finds no frame
                                                // does not end the chain.
                                                runPeriodically(sprite, alive, style, minDelay, maxDelay);
                                                run(sprite, alive, style);
                                            }));
    action->setTag(Utilities::PERIODIC_REFLEX_TAG);
    sprite->runAction(action);
}

void LightSweep::cancel(Sprite* sprite, Node* parent) {
    if (!sprite || !parent) return;
    sprite->stopAllActionsByTag(Utilities::SINGLE_REFLEX_TAG);
    sprite->stopAllActionsByTag(Utilities::PERIODIC_REFLEX_TAG);
    // Collected first, because removeChild changes the child list that the loop walks. Only sweeps
    // in this `parent` are found, so it has to be the one given to run.
    std::vector<Node*> sweeps;
    for (Node* child : parent->getChildren()) {
        if (isSweepOf(child, sprite)) sweeps.push_back(child);
    }
    for (Node* clip : sweeps) parent->removeChild(clip, true);
}

}  // namespace morvane
