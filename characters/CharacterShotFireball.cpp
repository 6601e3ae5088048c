/*
 * Drops a burning ball in screen space and ends it in an explosion. Its look and its explosion are
 * static methods that take the entity as an argument, so another kind of entity can use them
 * without deriving from this class. The shot's own init and eraseFX go through the same two
 * methods.
 */
#include "characters/CharacterShotFireball.h"

#include "app/ScreenMetrics.h"
#include "engine/actions/ActionComposite.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"

namespace morvane {
namespace {

// Metres per second on each axis.
constexpr float FIREBALL_SPEED = 8.0f;
// Enlarges the sprite only; the radius given to init is not touched.
constexpr float SCALE = 1.5f;
// Of the sprite's content height, downwards.
constexpr float LOWERED = 0.15f;
constexpr float EXPLOSION_SCALE = 3.0f;

}  // namespace

CharacterShotFireball* CharacterShotFireball::createWithInfo(const engine::Vec2& centre, float radius,
                                                             Material material) {
    return engine::createAutoreleasedWith<CharacterShotFireball>(&CharacterShotFireball::initWithInfo, centre, radius,
                                                                 material);
}

bool CharacterShotFireball::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!CharacterShot::initWithInfo(centre, radius, material)) return false;
    speedLimit = engine::Vec2(FIREBALL_SPEED, FIREBALL_SPEED);
    // Keeps the world's scrolling out of the ball's movement.
    scrollsWithWorld = false;
    setIsInvulnerable(true);
    // A weak reference, since the shot owns the sprite as its child. It stays empty if the frame
    // is missing, and init succeeds all the same.
    sprite = addFireballSprite(*this, centre);
    return true;
}

engine::Sprite* CharacterShotFireball::addFireballSprite(engine::Node& shot, const engine::Vec2& centre) {
    engine::Sprite* ball = engine::Sprite::createWithSpriteFrameName(FRAME);
    if (!ball) return nullptr;
    ball->setScale(SCALE);
    // The content height is the size before scaling, so a frame 100 high sits 15 lower, not 22.5.
    ball->setPosition(centre - engine::Vec2(0.0f, LOWERED * ball->getContentSize().height));
    // Without the animation the ball stays on its still frame.
    if (engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(ANIMATION))
        ball->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    shot.addChild(ball);
    return ball;
}

void CharacterShotFireball::explode(ActionEntity& shot, EraseContext context) {
    const ActionLayer* layer = shot.getActionLayer();
    // The layer is asked of the given entity, as frontEffects() serves only a CharacterShot's own
    // instance.
    if (context == LEFT_ALIVE_WINDOW || !layer) return;
    addOneShotEffect(layer->getFrontFXLayer(), EXPLOSION_FRAME, EXPLOSION_ANIMATION, EXPLOSION_SCALE,
                     shot.getPosition(), true);
}

void CharacterShotFireball::eraseFX(EraseContext context) { explode(*this, context); }

}  // namespace morvane
