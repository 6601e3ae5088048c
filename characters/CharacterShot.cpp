#include "characters/CharacterShot.h"

#include <algorithm>

#include "app/ScreenMetrics.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

// Metres per second on each axis.
constexpr float SHOT_SPEED_LIMIT = 200.0f;

}  // namespace

bool CharacterShot::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!ActionEntity::initWithInfo(centre, radius, material)) return false;
    damage = 1;
    return true;
}

engine::Vec2 CharacterShot::getMinVelocity() const {
    return engine::Vec2(-SHOT_SPEED_LIMIT, -SHOT_SPEED_LIMIT) * getPTMRatio();
}

engine::Vec2 CharacterShot::getMaxVelocity() const {
    return engine::Vec2(SHOT_SPEED_LIMIT, SHOT_SPEED_LIMIT) * getPTMRatio();
}

void CharacterShot::moveStraight(float dt) {
    const engine::Vec2 low = getMinVelocity();
    const engine::Vec2 high = getMaxVelocity();
    const engine::Vec2 v(std::clamp(linearVelocity.x, low.x, high.x), std::clamp(linearVelocity.y, low.y, high.y));
    setPosition(getPosition() + v * dt);
    linearVelocity = v;
}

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
