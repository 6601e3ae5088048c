/*
 * Turns an action's progress from 0 to 1 into a frame index and shows that frame on the target
 * sprite. Starting resets the index and, if the animation asks for it, keeps the sprite's present
 * frame; stopping puts that frame back.
 */
#include "engine/render/Animate.h"

#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    _animation = animation;
    // Zero loops count as one: 4 frames of 0.1 s last 0.4 s with 0 or 1 loops and 0.8 s with 2.
    return initWithDuration(animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops())));
}

// The clone shares the same animation object, while reverse builds a new one.
Animate* Animate::clone() const { return create(_animation.get()); }

Animate* Animate::reverse() const {
    RefVector<SpriteFrame*> frames;
    const auto& forward = _animation->getFrames();
    for (size_t i = forward.size(); i > 0; --i) frames.pushBack(forward[i - 1]);
    Animation* reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    if (!reversed) return nullptr;
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update sets the sprite's frame even when it is frame 0.
    _currentFrame = -1;
    _spriteTarget = target;
    _sprite = dynamic_cast<Sprite*>(target);
    Sprite* sprite = _sprite;
    _originalFrame = sprite && _animation->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
}

// The running target is retained, so the one found at the start stays the same node until it ends.
Sprite* Animate::targetSprite() {
    Node* target = getTarget();
    if (target != _spriteTarget) {
        _spriteTarget = target;
        _sprite = dynamic_cast<Sprite*>(target);
    }
    return _sprite;
}

void Animate::stop() {
    // The sprite is fetched and restored before the base class ends the action, while the target
    // is still set.
    Sprite* sprite = targetSprite();
    if (sprite && _originalFrame) sprite->setSpriteFrame(_originalFrame.get());
    _originalFrame.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    Sprite* sprite = targetSprite();
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;
    const float loops = static_cast<float>(std::max(1u, _animation->getLoops()));
    // With 2 loops and 4 frames, t = 0.7 gives 1.4, then 0.4 within the loop, then 1.6 and so
    // frame 1. At t = 1 the remainder would be 0 and show the first frame again, hence the special
    // case.
    float withinLoop = t >= 1.0f ? 1.0f : std::fmod(t * loops, 1.0f);
    const int count = static_cast<int>(frames.size());
    // A position of 1 gives an index equal to the count, which is cut to the last frame.
    int index = std::min(count - 1, static_cast<int>(std::floor(withinLoop * static_cast<float>(count))));
    if (index == _currentFrame) return;
    _currentFrame = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace engine
