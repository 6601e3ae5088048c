/*
 * Turns an event name from an enemy's skeleton into short-lived sprites on the front or back
 * effects layer. The lookup table drives the event path: show finds the row, draws the picture,
 * sizes and places it, starts its frame animation and then adds the row's extra behaviour. Muzzle
 * flashes and explosions skip the table and are built from the same small sprite helpers. Nothing
 * here keeps a list of live effects, because the sprites end their own lives through a removal
 * action. A sprite must be scaled before it is placed, since offsets are shares of its scaled
 * size.
 */
#include "enemies/EnemyEffects.h"

#include <array>
#include <vector>

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "run/ActionEntity.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "ui/MultiCallFunc.h"
#include "ui/ParticlesCache.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

enum class Layer { BACK, FRONT };
// Where the offset is measured from: the shadow's x (and the node's y), or the node itself.
enum class From { SHADOW, BODY };
enum class Extra { NONE, DUST, FADE_QUICK, FADE_HALF, SHAKE, GLOW_COPY, FOLLOW };

// One table row: which pictures an event shows, where they go and what happens besides the
// animation. The frame and animation texts are printf patterns that numbered() fills in, so a
// percent sign in them has meaning.
struct EventEffect {
    const char* event;
    const char* frame;
    const char* animation;
    float scale;
    float rotation;
    Layer layer;
    // True adds the sprite through addNonUpdatableChild, false through the plain addChild. A glow
    // copy uses the same choice as the sprite it doubles.
    bool fixed;
    From from;
    // Shares of the sprite's own width and height.
    engine::Vec2 offset;
    Extra extra;
};

// The array size is written out, so a new row needs the count raised too. Event names are compared
// whole, which keeps "LAND" and "BIG LAND" apart, and the first match wins. STEP is the one row
// with a %d in its names; for the others the number passed to numbered() is ignored.
const std::array<EventEffect, 9> EVENT_EFFECTS = {{
    {"STEP",
     "efx_dust_0%d.png",
     "animation_enemies_dust_0%d",
     2.0f,
     0,
     Layer::BACK,
     false,
     From::SHADOW,
     {0.7f, 0.18f},
     Extra::DUST},
    {"HOP",
     "efx_jump.png",
     "animation_enemies_jump",
     1.0f,
     0,
     Layer::FRONT,
     false,
     From::SHADOW,
     {0.2f, 0.35f},
     Extra::FADE_HALF},
    {"LAND",
     "efx_land.png",
     "animation_enemies_land",
     2.0f,
     0,
     Layer::BACK,
     false,
     From::SHADOW,
     {0, 0.15f},
     Extra::NONE},
    {"STOMP",
     "efx_land.png",
     "animation_enemies_land",
     2.0f,
     0,
     Layer::BACK,
     false,
     From::SHADOW,
     {0, 0.15f},
     Extra::NONE},
    {"BIG LAND",
     "efx_land.png",
     "animation_enemies_land",
     3.0f,
     0,
     Layer::BACK,
     false,
     From::SHADOW,
     {0, 0.15f},
     Extra::NONE},
    {"BIG STEP",
     "efx_land.png",
     "animation_enemies_land",
     1.5f,
     0,
     Layer::BACK,
     false,
     From::SHADOW,
     {-0.1f, 0.15f},
     Extra::SHAKE},
    {"SLASH",
     "efx_slash.png",
     "animation_enemies_slash",
     2.5f,
     25,
     Layer::FRONT,
     true,
     From::BODY,
     {0, 0.15f},
     Extra::GLOW_COPY},
    {"BIG SLASH",
     "efx_slash.png",
     "animation_enemies_slash",
     6.0f,
     25,
     Layer::FRONT,
     true,
     From::BODY,
     {0.15f, 0.25f},
     Extra::GLOW_COPY},
    {"SLIDE",
     "efx_slide.png",
     "animation_enemies_slide",
     2.0f,
     0,
     Layer::BACK,
     true,
     From::SHADOW,
     {0, 0.15f},
     Extra::FOLLOW},
}};

constexpr float QUICK_FADE = 0.25f;
constexpr float HALF_FADE = 0.5f;
constexpr float SHAKE_TIME = 0.2f;
constexpr float SHAKE_SHARE = 0.02f;
constexpr int SHAKE_STEPS = 4;
// A share of the animation's length: with a 0.4 s slash the glow copy starts 0.14 s after the
// first sprite.
constexpr float GLOW_DELAY_SHARE = 0.35f;
constexpr uint8_t GLOW_OPACITY = 100;
constexpr float FOLLOW_SHARE = 0.4f;
// Replaces the SLIDE row's own offset as soon as the follow callback first runs. It is measured in
// the same shares of the sprite's size.
const engine::Vec2 FOLLOW_OFFSET{-0.2f, 0.3f};
// The highest dust number; raising it needs a frame and an animation under each new number.
constexpr int DUST_KINDS = 3;

const std::vector<std::string> EXPLOSION_SOUNDS = {"sfx_explosion_01.ogg", "sfx_explosion_02.ogg",
                                                   "sfx_explosion_03.ogg", "sfx_explosion_04.ogg"};

// Fills the pattern's %d, so "efx_dust_0%d.png" with 2 gives "efx_dust_02.png". The buffer holds
// 63 characters and the terminator; a longer result is cut short and would then name no known
// frame.
std::string numbered(const char* pattern, int number) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// Null while the entity has no action layer, so callers have to check before adding anything.
FXLayer* layerOf(const ActionEntity& entity, Layer which) {
    const ActionLayer* layer = entity.getActionLayer();
    if (!layer) return nullptr;
    return which == Layer::FRONT ? layer->getFrontFXLayer() : layer->getBackFXLayer();
}

void addTo(FXLayer* layer, engine::Node* node, bool fixed) {
    if (fixed) layer->addNonUpdatableChild(node);
    else layer->addChild(node);
}

// The size must be that of the sprite already scaled and rotated. For STEP, a 50 by 40 frame at
// scale 2 measures 100 by 80, which puts it 70 right of the shadow's x and 14.4 above the entity's
// y.
engine::Vec2 placeOf(const ActionEntity& entity, const EventEffect& row, const engine::Size& size) {
    const engine::Vec2 origin = row.from == From::SHADOW
                                    ? engine::Vec2(entity.getShadowPositionX(), entity.getPositionY())
                                    : entity.getPosition();
    return origin + engine::Vec2(row.offset.x * size.width, row.offset.y * size.height);
}

// Runs after the sprite is placed, added and animating. The extras that act on the sprite run
// beside its animation and leave its removal to playAndRemove.
void addExtra(const ActionEntity& entity, const EventEffect& row, engine::Sprite* sprite, FXLayer* layer,
              const std::string& frame, const std::string& animation) {
    switch (row.extra) {
        case Extra::FADE_QUICK:
        case Extra::DUST:
            sprite->runAction(engine::FadeOut::create(QUICK_FADE));
            return;
        case Extra::FADE_HALF:
            sprite->runAction(engine::FadeTo::create(HALF_FADE, 0));
            return;
        case Extra::SHAKE: {
            // The shake moves the action layer's parent, not the sprite, so everything under that
            // node moves together. The movement is vertical only: at a window height of 640 its
            // strength is 12.8.
            engine::Node* world = entity.getActionLayer() ? entity.getActionLayer()->getParent() : nullptr;
            const float height = engine::Director::getInstance()->getWinSize().height;
            if (world) world->runAction(Shake::create(SHAKE_TIME, engine::Vec2(0, SHAKE_SHARE * height), SHAKE_STEPS));
            return;
        }
        case Extra::GLOW_COPY: {
            engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(frame);
            if (!glow) return;
            glow->setRotation(row.rotation);
            glow->setScale(row.scale);
            glow->setOpacity(GLOW_OPACITY);
            glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
            // Copies the finished position instead of calculating it again, so the sprite has to
            // be placed before this runs.
            glow->setPosition(sprite->getPosition());
            // Hidden until the delay is over, otherwise the still first frame would show before
            // the glow's animation starts.
            glow->setVisible(false);
            addTo(layer, glow, row.fixed);
            engine::Animation* played = engine::AnimationCache::getInstance()->getAnimation(animation);
            const float delay = GLOW_DELAY_SHARE * (played ? played->getDuration() : 0.0f);
            // The callback belongs to an action that the glow itself runs; a strong reference here
            // would make the sprite keep itself alive.
            engine::WeakRef<engine::Sprite> weak(glow);
            glow->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                                     engine::CallFunc::create([weak, animation] {
                                                         if (engine::Sprite* s = weak.get())
                                                             EnemyEffects::playAndRemove(s, animation);
                                                     })));
            return;
        }
        case Extra::FOLLOW: {
            // The entity or the dust may be gone before the action ends, so both are held weakly
            // and checked at each call. The const_cast only serves to build the weak reference;
            // the callback just reads from the entity.
            const engine::WeakRef<ActionEntity> owner(const_cast<ActionEntity*>(&entity));
            // Measured once, so the offset stays constant while the dust follows the entity's
            // shadow.
            const engine::Size size = sprite->getBoundingBox().size;
            // Following lasts for the first 40 % of the animation; for the rest the dust stays
            // where it was last put. A 0.5 s animation follows for 0.2 s.
            const float duration = FOLLOW_SHARE * EnemyEffects::animationDuration(animation);
            const engine::WeakRef<engine::Sprite> dust(sprite);
            sprite->runAction(MultiCallFunc::create(duration, [owner, dust, size](float) {
                const ActionEntity* e = owner.get();
                if (e && dust.get())
                    dust.get()->setPosition(engine::Vec2(e->getShadowPositionX(), e->getPositionY()) +
                                            engine::Vec2(FOLLOW_OFFSET.x * size.width, FOLLOW_OFFSET.y * size.height));
            }));
            return;
        }
        case Extra::NONE:
            return;
    }
}

}  // namespace

float EnemyEffects::animationDuration(const std::string& animation) {
    engine::Animation* played = engine::AnimationCache::getInstance()->getAnimation(animation);
    return played ? played->getDuration() : 0.0f;
}

// Returns the animation's length in seconds, or 0 when it is missing. In both cases removal is an
// action, so the sprite stays valid for the caller to place and add after this returns.
float EnemyEffects::playAndRemove(engine::Sprite* sprite, const std::string& animation) {
    engine::Animation* played = engine::AnimationCache::getInstance()->getAnimation(animation);
    if (!played) {
        sprite->runAction(engine::RemoveSelf::create());
        return 0.0f;
    }
    sprite->runAction(engine::Sequence::create(engine::Animate::create(played), engine::RemoveSelf::create()));
    return played->getDuration();
}

// The sprite comes back already scaled but without a position or a parent. The caller sets both,
// and can read the bounding box at its final scale first.
engine::Sprite* EnemyEffects::playingSprite(const std::string& frame, const std::string& animation, float scale) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setScale(scale);
    playAndRemove(sprite, animation);
    return sprite;
}

// Has no frame animation; the fade's length alone decides when the sprite goes. The caller still
// has to add it to a layer.
engine::Sprite* EnemyEffects::fadingSprite(const std::string& frame, const engine::Vec2& at, float fade) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    sprite->runAction(engine::Sequence::create(engine::FadeOut::create(fade), engine::RemoveSelf::create()));
    return sprite;
}

// Only positions the system; adding it to a parent is left to the caller, as is the check for
// null.
engine::Node* EnemyEffects::particlesAt(const std::string& name, const engine::Vec2& at) {
    engine::ParticleSystem* system = ParticlesCache::getInstance()->getParticlesWithName(name);
    if (system) system->setPosition(at);
    return system;
}

void EnemyEffects::show(const ActionEntity& entity, const std::string& event) {
    for (const EventEffect& row : EVENT_EFFECTS) {
        if (event != row.event) continue;
        FXLayer* layer = layerOf(entity, row.layer);
        if (!layer) return;
        // One draw serves both names, so the still picture and the animation show the same kind of
        // dust.
        const int dust = row.extra == Extra::DUST ? engine::random::uniformInt(1, DUST_KINDS) : 0;
        const std::string frame = numbered(row.frame, dust);
        const std::string animation = numbered(row.animation, dust);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) return;
        sprite->setScale(row.scale);
        sprite->setRotation(row.rotation);
        // Scale and rotation are set above because they change the bounding box that the offset is
        // taken from.
        sprite->setPosition(placeOf(entity, row, sprite->getBoundingBox().size));
        addTo(layer, sprite, row.fixed);
        playAndRemove(sprite, animation);
        addExtra(entity, row, sprite, layer, frame, animation);
        return;
    }
}

// The three flashes are independent: a missing picture drops only its own flash. Each is shifted
// sideways by a share of its own scaled width, so changing a scale also moves that flash relative
// to the bomb.
void EnemyEffects::showMuzzleFlash(const ActionEntity& entity, const engine::Vec2& bomb, float flashScale,
                                   float yellowScale) {
    FXLayer* layer = layerOf(entity, Layer::FRONT);
    if (!layer) return;
    if (engine::Sprite* flash = playingSprite("efxc_flash.png", "animation_enemies_flash", flashScale)) {
        flash->setPosition(bomb + engine::Vec2(-0.3f * flash->getBoundingBox().size.width, 0));
        layer->addChild(flash);
    }
    if (engine::Sprite* glow = playingSprite("efxc_flash.png", "animation_enemies_flash", flashScale)) {
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        // The box is read before the growth starts, so the shift follows the starting size and
        // stays fixed while the glow doubles, from 0.75 to 1.5 with the default scale.
        glow->setPosition(bomb + engine::Vec2(-0.3f * glow->getBoundingBox().size.width, 0));
        const float duration = animationDuration("animation_enemies_flash");
        // Growth and fade last as long as the frame animation, whose sequence removes the sprite
        // at the end.
        glow->runAction(engine::Spawn::create(engine::ScaleTo::create(duration, 2.0f * flashScale),
                                              engine::FadeOut::create(duration)));
        layer->addChild(glow);
    }
    if (engine::Sprite* yellow = fadingSprite("efxc_yellow_flash.png", bomb, 0.2f)) {
        yellow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        yellow->setScale(yellowScale);
        // Replaces the position given at creation, since the shift needs the scaled width: a
        // picture 40 wide at scale 2.5 measures 100 and moves 15 to the right.
        yellow->setPosition(bomb + engine::Vec2(0.15f * yellow->getBoundingBox().size.width, 0));
        layer->addChild(yellow);
    }
}

// The sound does not depend on the picture: it is played even when the entity has no layer or the
// frame is missing.
void EnemyEffects::explode(const ActionEntity& entity, const engine::Vec2& at, float scale) {
    if (FXLayer* layer = layerOf(entity, Layer::FRONT)) {
        if (engine::Sprite* dust = playingSprite("bomb_red_dust.png", "animation_bomb_red_dust", scale)) {
            dust->setPosition(at);
            layer->addChild(dust);
        }
    }
    playExplosionSound();
}

void EnemyEffects::playExplosionSound() { AudioManager::getInstance()->playSFXRandom(EXPLOSION_SOUNDS); }

}  // namespace morvane
