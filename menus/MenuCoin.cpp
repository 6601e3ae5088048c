/*
 * Runs a coin's flight with hand-stepped motion and leaves its lifetime to engine actions. init
 * sizes the coin from its sprite, picks a random launch velocity and queues the fade and removal.
 * After that update moves it, applies drag and gravity, and turns it back at the limits through
 * bounce. Speeds are measured in coin widths or heights, so the motion scales with the artwork.
 */
#include "menus/MenuCoin.h"

#include <algorithm>
#include <cmath>

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "menus/MenuBottomLayer.h"

namespace morvane {

MenuCoin* MenuCoin::create(MenuBottomLayer* owner, float lifetime, float top, float bottom, float left, float right) {
    return engine::createAutoreleasedWith<MenuCoin>(&MenuCoin::init, owner, lifetime, top, bottom, left, right);
}

bool MenuCoin::init(MenuBottomLayer* owner, float lifetime, float top, float bottom, float left, float right) {
    if (!engine::Node::init()) return false;
    _owner = owner;
    _top = top;
    _bottom = bottom;
    _left = left;
    _right = right;
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("menu_coin.png");
    if (!coin) coin = engine::Sprite::create();
    addChild(coin);
    if (engine::Animation* spin = engine::AnimationCache::getInstance()->getAnimation("animation_menu_coin")) {
        coin->runAction(engine::RepeatForever::create(engine::Animate::create(spin)));
    }
    const engine::Size box = coin->getBoundingBox().size;
    _width = box.width;
    _height = box.height;
    setCascadeOpacityEnabled(true);
    // The fade is added to the lifetime: a lifetime of 2 gives 2 seconds opaque, 0.8 seconds
    // fading, then removal at 2.8.
    runAction(engine::Sequence::create(engine::DelayTime::create(lifetime),
                                       engine::FadeTo::create(lifetime * FADE_SHARE, 0), engine::RemoveSelf::create()));
    // Needs the box measured above. Sideways speed falls within 32 widths per second either way,
    // and the launch is never downward.
    _velocity = engine::Vec2((2.0f * engine::random::random01() - 1.0f) * _width * 32.0f,
                             engine::random::random01() * _height * 16.0f);
    scheduleUpdate();
    return true;
}

// The ramp is one speed unit wide. At height 20, a speed of 20.5 gives u = 0.375 and volume 0.625;
// 21 gives 1. A negative speed gets the floor of 0.25.
float MenuCoin::reboundVolume(float verticalVelocity, float height) {
    const float u = (verticalVelocity - height) * 0.75f;
    if (u > 0.75f) return 1.0f;
    if (u <= 0.0f) return 0.25f;
    return u + 0.25f;
}

void MenuCoin::update(float dt) {
    setPosition(getPosition() + _velocity * dt);
    _velocity.x *= AIR_DRAG;
    _velocity.y -= GRAVITY * _height * dt;
    _velocity.y = std::clamp(_velocity.y, -MAX_FALL * _height, MAX_RISE * _height);
    const engine::Vec2 at = getPosition();
    // The direction test keeps a coin still outside the limit from being flipped again on the next
    // frame, after it has already turned back.
    const bool pastLeft = _velocity.x < 0.0f && at.x - _width * 0.5f < _left;
    const bool pastRight = _velocity.x > 0.0f && at.x + _width * 0.5f > _right;
    if (pastLeft || pastRight) _velocity.x = -WALL_BOUNCE * _velocity.x;
    const bool pastTop = _velocity.y > 0.0f && at.y + _height * 0.5f > _top;
    const bool pastBottom = _velocity.y < 0.0f && at.y - _height * 0.5f < _bottom;
    if (pastTop || pastBottom) bounce();
}

void MenuCoin::bounce() {
    // The sound is chosen before the flip below, so the volume sees the incoming speed. Slow
    // contacts, at most one coin height per second, stay silent.
    if (_owner && _owner->getBlurCount() == 0 && std::fabs(_velocity.y) > _height) {
        AudioManager* audio = AudioManager::getInstance();
        const int id = audio->playSFX("sfx_currency_main_rebound.ogg");
        if (id >= 0) audio->setVolume(id, reboundVolume(_velocity.y, _height));
    }
    _velocity.y = -FLOOR_BOUNCE * _velocity.y;
    _velocity.x *= FLOOR_DRAG;
}

}  // namespace morvane
