/*
 * Plays short effects for the hero's shots and finds the effects layers they go on. A shot passes
 * backEffects() or frontEffects() to addOneShotEffect, which puts a sprite on that layer, so the
 * effect can outlive the shot that asked for it. Each lookup yields null while no action layer
 * holds the shot, and addOneShotEffect then creates nothing, so the result can be passed on
 * unchecked.
 */
#include "characters/CharacterShot.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {

engine::Sprite* CharacterShot::addOneShotEffect(FXLayer* layer, const std::string& frame, const std::string& animation,
                                                float scale, const engine::Vec2& at, bool nonUpdatable) {
    engine::Sprite* sprite = layer ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr;
    if (!sprite) return nullptr;
    sprite->setScale(scale);
    sprite->setPosition(at);
    if (nonUpdatable) {
        layer->addNonUpdatableChild(sprite);
    } else {
        layer->addChild(sprite);
    }
    // RemoveSelf at the end of the sequence is what takes the sprite away. Without the cached
    // animation nothing would ever end it, so it leaves the layer at once.
    engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(animation);
    if (frames) {
        sprite->runAction(engine::Sequence::create(engine::Animate::create(frames), engine::RemoveSelf::create()));
    } else {
        sprite->removeFromParent();
    }
    return sprite;
}

FXLayer* CharacterShot::backEffects() const {
    const ActionLayer* layer = getActionLayer();
    return layer ? layer->getBackFXLayer() : nullptr;
}

FXLayer* CharacterShot::frontEffects() const {
    const ActionLayer* layer = getActionLayer();
    return layer ? layer->getFrontFXLayer() : nullptr;
}

}  // namespace morvane
