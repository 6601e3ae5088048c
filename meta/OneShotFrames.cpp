/*
 * Looks up a named animation or frame and wraps it as an action or a sprite, with a fallback for
 * each missing one.
 */
#include "meta/OneShotFrames.h"

#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"

namespace morvane {

engine::FiniteTimeAction* OneShotFrames::play(const std::string& animation) {
    engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(animation);
    if (frames) return engine::Animate::create(frames);
    return engine::DelayTime::create(0.0f);
}

engine::Sprite* OneShotFrames::add(engine::Node* parent, const std::string& frame, const engine::Vec2& position, int z,
                                   bool additive) {
    if (!parent) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    if (additive) sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprite->setPosition(position);
    // The parent holds the sprite from here on, so the returned pointer is good only while the
    // sprite stays attached.
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace morvane
