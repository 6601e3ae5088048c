/*
 * Keeps a square render texture up to date as a refraction map. In raindrop mode a fixed set of
 * sprites goes round: launchDrop takes one from the pool, makes it a child and starts its timed
 * fade, drawDrops renders the children into the map, and the fade sequence finally returns the
 * sprite to the pool. Updating needs a successful init, since the map is used without a null
 * check.
 */
#include "ui/DynamicRefraction.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace morvane {
namespace {

// Doubles from 1 and stops at MAX_SIDE: 300 gives 512 if MAX_SIDE allows it, and the size ratio is
// then about 1.71.
int nextPowerOfTwo(float size) {
    int side = 1;
    while (side < size && side < engine::Texture2D::MAX_SIDE) side *= 2;
    return side;
}

float unit() { return static_cast<float>(engine::random::rand48().nextUnit()); }

}  // namespace

const engine::Color4F DynamicRefraction::BASECOLOR(165 / 255.0f, 165 / 255.0f, 0, 1);

DynamicRefraction* DynamicRefraction::create(float size, int mode) {
    return engine::createAutoreleasedWith<DynamicRefraction>(
        [&](DynamicRefraction* refraction) { return refraction->init(size, mode); });
}

bool DynamicRefraction::init(float size, int mode) {
    if (!engine::Node::init() || !(size > 0)) return false;
    engine::Director* director = engine::Director::getInstance();
    _mode = mode;
    _textureSize = nextPowerOfTwo(size);
    _sizeRatio = _textureSize / size;
    const engine::Size window = director->getWinSize();
    _aspect = window.width > 0 ? window.height / window.width : 1.0f;

    // Exactly the texture size in pixels, whatever the screen's content scale.
    const float contentScale = director->getContentScaleFactor();
    director->setContentScaleFactor(1.0f);
    _map = engine::RenderTexture::create(_textureSize, _textureSize);
    // Restored before the null check, so a failed creation does not leave the director's scale
    // changed.
    director->setContentScaleFactor(contentScale);
    if (!_map) return false;
    engine::Sprite* sprite = _map->getSprite();
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    sprite->setBlendFunc(engine::BlendFunc::DISABLE);
    getTexture()->setTexParameters({engine::gl::LINEAR, engine::gl::LINEAR, engine::gl::REPEAT, engine::gl::REPEAT});

    // Keeps the drops, which are children, off the screen; drawDrops visits them itself.
    setVisible(false);
    if (_mode == RAINDROPS)
        for (int i = 0; i < DROP_COUNT; ++i)
            if (engine::Sprite* drop = engine::Sprite::createWithSpriteFrameName(DROP_FRAME)) _pool.pushBack(drop);
    return true;
}

DynamicRefraction::~DynamicRefraction() {
    for (engine::Node* drop : getChildren()) drop->stopAllActions();
}

engine::Texture2D* DynamicRefraction::getTexture() const {
    return _map && _map->getSprite() ? _map->getSprite()->getTexture() : nullptr;
}

void DynamicRefraction::clear() { _map->clear(BASECOLOR.r, BASECOLOR.g, BASECOLOR.b, BASECOLOR.a); }

void DynamicRefraction::update(float) {
    if (_mode == FLAT) {
        clear();
    } else if (_mode == RAINDROPS) {
        launchDrop();
        drawDrops();
    }
}

void DynamicRefraction::launchDrop() {
    if (_pool.empty()) return;
    // Holds the drop between leaving the pool and becoming a child, when nothing else may own it.
    engine::RefPtr<engine::Sprite> drop(_pool.at(0));
    _pool.erase(0);
    drop->setRotation(180);
    drop->setOpacity(0);
    const float b = (1 + unit()) * 0.5f * _sizeRatio;
    // A 1000 by 500 window halves the width; spreading the square map over that window evens the
    // shape out.
    drop->setScale(b * _aspect, b);
    addChild(drop.get());
    const float x = unit() * _textureSize;
    const float y = unit() * _textureSize;
    drop->setPosition(x, y);

    engine::Sprite* raw = drop.get();
    // Runs before RemoveSelf, so the pool holds the drop when the parent lets go. One flight takes
    // 2.1 to 6.8 seconds; with every drop out, launchDrop waits for a return.
    auto backToPool = engine::CallFunc::create([this, raw] { _pool.pushBack(raw); });
    drop->runAction(engine::Sequence::create(
        engine::DelayTime::create(engine::random::uniformFloat(0.5f, 1.0f)), engine::FadeTo::create(0.1f, 255),
        engine::DelayTime::create(engine::random::uniformFloat(0.25f, 0.45f)), engine::FadeTo::create(0.25f, 0),
        engine::DelayTime::create(engine::random::uniformFloat(1.0f, 5.0f)), backToPool,
        engine::RemoveSelf::create(true)));
}

void DynamicRefraction::drawDrops() {
    _map->beginWithClear(BASECOLOR.r, BASECOLOR.g, BASECOLOR.b, BASECOLOR.a);
    for (engine::Node* drop : getChildren()) drop->visit();
    _map->end();
    // Executes the queued drawing now, so the map is finished when update returns.
    engine::Director::getInstance()->getRenderer()->flush();
}

}  // namespace morvane
