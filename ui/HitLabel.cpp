/*
 * Shows an animated arrow with an animated text beside it, then removes itself in a short burst.
 * init() builds and places both sprites and starts their animations; the text's animation sets the
 * lifetime, as the arrow's loops without end. When the text has played its repeats, burst() leaves
 * fading, growing copies of both sprites on the parent, and the label detaches itself. The owner
 * therefore needs only to add it to a parent, and must not count on the label staying there.
 */
#include "ui/HitLabel.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"

namespace morvane {

namespace {

// A play of the cached animation, or null (with a log line) when the cache lacks it.
engine::Animate* animateNamed(const char* name) {
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name);
    if (!animation) {
        engine::Log::line(std::string("HitLabel: no animation ") + name);
        return nullptr;
    }
    return engine::Animate::create(animation);
}

}  // namespace

HitLabel* HitLabel::create(Orientation orientation, int repeats) {
    return engine::createAutoreleasedWith<HitLabel>([&](HitLabel* label) { return label->init(orientation, repeats); });
}

bool HitLabel::init(Orientation orientation, int repeats) {
    if (!Node::init()) return false;
    _arrow = engine::Sprite::createWithSpriteFrameName(ARROW_FRAME);
    _text = engine::Sprite::createWithSpriteFrameName(TEXT_FRAME);
    // Both pictures are required, whereas a missing animation is tolerated further down.
    if (!_arrow || !_text) return false;
    _arrow->setScale(PICTURE_SCALE);
    _text->setScale(PICTURE_SCALE);
    addChild(_arrow);
    addChild(_text);
    // Placing measures the scaled bounding boxes, so it has to come after both setScale calls.
    place(orientation);

    if (engine::Animate* arrowPlay = animateNamed(ARROW_ANIMATION))
        _arrow->runAction(engine::RepeatForever::create(arrowPlay));
    engine::Animate* textPlay = animateNamed(TEXT_ANIMATION);
    // At least one play is made: 0 or -3 repeats become 1, which also keeps a negative count from
    // turning into a huge unsigned one. Without the animation a zero delay takes its place, so the
    // sequence still reaches the removal.
    engine::FiniteTimeAction* plays = textPlay ? static_cast<engine::FiniteTimeAction*>(engine::Repeat::create(
                                                     textPlay, static_cast<unsigned>(std::max(repeats, 1))))
                                               : engine::DelayTime::create(0);
    _text->runAction(engine::Sequence::create(plays, engine::CallFunc::create([this] {
                                                  // The burst must come before the removal because it
                                                  // needs the label's parent. Nothing may touch the
                                                  // label after the removal, which can release it.
                                                  burst();
                                                  removeFromParentAndCleanup(true);
                                              })));
    return true;
}

void HitLabel::place(Orientation orientation) {
    // Both sizes are taken before the arrow is turned, so arrow.width below is its unrotated
    // length in either orientation.
    const engine::Size arrow = _arrow->getBoundingBox().size;
    const engine::Size text = _text->getBoundingBox().size;
    if (orientation != HORIZONTAL) {
        _arrow->setRotation(DOWNWARD_ROTATION);
        _arrow->setScaleX(-PICTURE_SCALE);
        _arrow->setPosition(0, arrow.width / 2);
        _text->setPosition(_arrow->getPositionX(), _arrow->getPositionY() + TEXT_RAISE * text.height + arrow.width / 2);
    } else {
        _arrow->setPosition(-arrow.width / 2, 0);
        // With an arrow 40 wide and a text 60 wide, the arrow sits at x = -20 and the text at -20
        // - 30 - 20 = -70.
        _text->setPosition(_arrow->getPositionX() - text.width / 2 - arrow.width / 2, _arrow->getPositionY());
    }
}

void HitLabel::burst() {
    burstCopyOf(_arrow, ARROW_ANIMATION);
    burstCopyOf(_text, TEXT_ANIMATION);
}

void HitLabel::burstCopyOf(engine::Sprite* source, const char* animationName) {
    Node* parent = getParent();
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(animationName);
    if (!parent || !animation || animation->getFrames().empty()) return;
    // The copy shows the animation's last frame, whatever frame the source is on at that moment.
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(animation->getFrames().back());
    if (!copy) return;
    copy->setScale(source->getScaleX(), source->getScaleY());
    copy->setRotation(source->getRotation());
    // The copy becomes a child of the label's parent so that it outlives the label, hence the
    // label's position is added to the sprite's own.
    copy->setPosition(getPosition() + source->getPosition());
    copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
    parent->addChild(copy);
    copy->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(BURST_DURATION, 0),
                              engine::ScaleTo::create(BURST_DURATION, BURST_GROWTH * source->getScaleX(),
                                                      BURST_GROWTH * source->getScaleY())),
        engine::RemoveSelf::create()));
}

}  // namespace morvane
