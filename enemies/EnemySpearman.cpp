/*
 * Moves the spearman along the ground and keeps two sprites, a strike and its additive glow, at
 * the spear's edge. The sprites live in the front layer and not under the enemy, so they are held
 * weakly and have to be removed separately. A hit or death fades them out through the base class's
 * hooks, and onHitEnd brings them back once the reel is over. The same onHitEnd also starts them
 * during set-up.
 */
#include "enemies/EnemySpearman.h"

#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

// The area's x goes from -5.2 at rest to -4.8 in the thrust, -6.8 in the lunge, -6.0 when the
// lunge ends and back to -5.2 when the thrust animation is over.
const SpearKind SPEARMAN = {5,
                            8,
                            4,
                            "TENGU CHAN",
                            2.0f,
                            {-5.2f, -0.8f},
                            20.0f,
                            "SPEAR ATTACK LOW",
                            {-4.8f, 1.2f},
                            {-6.8f, 1.2f},
                            engine::Vec2{-6.0f, 0.0f},
                            engine::Vec2{-5.2f, -0.8f},
                            2.0f,
                            0.8f,
                            true};
const char* const STRIKE_FRAME = "efx_spearman_strike.png";
const char* const STRIKE_ANIMATION = "animation_enemies_spearman_strike";
const char* const EDGE_BONE = "SPEAR EDGE";
constexpr float STRIKE_SCALE = 2.0f;
constexpr uint8_t GLOW_LOW = 100;
constexpr uint8_t GLOW_HIGH = 200;
constexpr float GLOW_PULSE = 0.16f;
constexpr float SPEAR_FADE = 0.35f;

engine::Sprite* strikeSprite() {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(STRIKE_FRAME);
    if (!sprite) return nullptr;
    sprite->setScale(STRIKE_SCALE);
    return sprite;
}

// If the animation is not in the cache, the sprite keeps its still frame.
void animateForever(engine::Sprite* sprite) {
    if (engine::Animation* loop = engine::AnimationCache::getInstance()->getAnimation(STRIKE_ANIMATION))
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(loop)));
}

}  // namespace

EnemySpearman* EnemySpearman::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemySpearman>(&EnemySpearman::initWithInfo, centre, radius, material);
}

const SpearKind& EnemySpearman::kind() const { return SPEARMAN; }

bool EnemySpearman::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemySpear::initWithInfo(centre, radius, material)) return false;
    if (FXLayer* front = frontLayer()) {
        engine::Sprite* strike = strikeSprite();
        engine::Sprite* glow = strikeSprite();
        // The effect needs both sprites. If either frame is missing neither is added, and the
        // later methods skip the empty references.
        if (strike && glow) {
            front->addChild(strike);
            glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
            front->addChild(glow);
            spearStrike = strike;
            spearGlow = glow;
            onHitEnd();
        }
    }
    // Puts the sprites on the spear before the first update, so they don't start at the layer's
    // origin.
    placeSpear();
    listenToEvents(skeleton.get());
    return true;
}

// The sprites fade for 0.35 s in the front layer and then remove themselves. Their endless actions
// are stopped first, since the glow's pulse would keep changing the opacity during the fade.
void EnemySpearman::cleanup() {
    for (engine::Sprite* sprite : {spearStrike.get(), spearGlow.get()}) {
        if (!sprite) continue;
        sprite->stopAllActions();
        sprite->runAction(
            engine::Sequence::create(engine::FadeTo::create(SPEAR_FADE, 0), engine::RemoveSelf::create()));
    }
}

// Uses the enemy's current x, so that has to be set before this is asked; lane and fraction play
// no part.
float EnemySpearman::getSpawnPositionY(int, float) { return groundAt(getPositionX()).height; }

void EnemySpearman::update(float dt) {
    engine::Vec2 velocity = linearVelocity + stepGravity(linearVelocity) * dt;
    engine::Vec2 position = getPosition();
    // During the wind-up x keeps the speed it had when the thrust began. Among the other states
    // death comes first, because a last hit leaves isHit set as well.
    if (!isWindingUp) {
        if (isOutOfHP) {
            velocity.x = deadVelocity(velocity.x, dt);
        } else if (isHit) {
            velocity.x = reelVelocityX(velocity.x, dt);
        } else if (isLunging) {
            velocity.x = lungeVelocity(velocity.x, dt);
        } else {
            velocity = walkVelocity(velocity, dt);
        }
    }
    position += velocity * dt;
    const bool onGround = landOnGround(position, velocity);
    setPosition(position);
    setLinearVelocity(velocity);
    // Until the lunge starts, the strike sprites keep their last position.
    if (isWindingUp) return;
    if (mayThrust(position, onGround)) thrust();
    placeSpear();
}

void EnemySpearman::placeSpear() {
    SpineSkeleton* body = skeleton.get();
    const skeleton::Bone* edge = body ? body->findBone(EDGE_BONE) : nullptr;
    if (!edge) return;
    const engine::Vec2 tip = body->getBoneWorldPosition(*edge);
    // The bone's angle is reversed and turned by half a circle, so 150 degrees on the bone gives
    // 30 on the sprite.
    const float rotation = 180.0f - body->getBoneWorldRotation(*edge);
    for (engine::Sprite* sprite : {spearStrike.get(), spearGlow.get()}) {
        if (!sprite) continue;
        const engine::Size size = sprite->getContentSize();
        // The shift is a share of the unscaled frame, 20 and 15 for one of 100 by 50, and does not
        // turn with the spear.
        sprite->setPosition(tip + engine::Vec2(0.2f * size.width, 0.3f * size.height));
        sprite->setRotation(rotation);
    }
}

// Unlike cleanup this leaves the sprites in the layer, so that onHitEnd can show them again after
// a hit.
void EnemySpearman::fadeSpear() {
    for (engine::Sprite* sprite : {spearStrike.get(), spearGlow.get()}) {
        if (!sprite) continue;
        sprite->stopAllActions();
        sprite->runAction(engine::FadeTo::create(SPEAR_FADE, 0));
    }
}

void EnemySpearman::onHitEnd() {
    if (engine::Sprite* strike = spearStrike.get()) {
        // Ends a fade that may still be running and would pull the opacity back to 0.
        strike->stopAllActions();
        animateForever(strike);
        strike->setOpacity(255);
    }
    glowSpear();
}

void EnemySpearman::glowSpear() {
    engine::Sprite* glow = spearGlow.get();
    if (!glow) return;
    glow->stopAllActions();
    animateForever(glow);
    glow->setOpacity(GLOW_LOW);
    // Goes from 100 to 200 and back in 0.32 s. Starting at the low value lets the cycle repeat
    // without a jump.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(GLOW_PULSE, GLOW_HIGH), engine::FadeTo::create(GLOW_PULSE, GLOW_LOW))));
}

}  // namespace morvane
