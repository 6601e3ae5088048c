#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"

namespace engine {

class Sprite;

// Shows the frames of an animation on a sprite: frame i of n during [i/n, (i+1)/n) of each loop,
// the last frame at the end. Lasts the animation's duration times its loops.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return _animation.get(); }
    // Index of the frame shown last; -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrame; }

private:
    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    int _currentFrame = -1;
    // The target as a sprite, found once a start: the frames change it every step.
    Node* _spriteTarget = nullptr;
    Sprite* _sprite = nullptr;

    Sprite* targetSprite();
};

}  // namespace engine
