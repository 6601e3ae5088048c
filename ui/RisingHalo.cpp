#include "ui/RisingHalo.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"

namespace morvane {

namespace {

engine::Sprite* additiveSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    return sprite;
}

}  // namespace

RisingHalo* RisingHalo::create(const std::string& thickFrame, const std::string& thinFrame,
                               const std::string& glowFrame) {
    return engine::createAutoreleasedWith<RisingHalo>(
        [&](RisingHalo* halo) { return halo->init(thickFrame, thinFrame, glowFrame); });
}

bool RisingHalo::init(const std::string& thickFrame, const std::string& thinFrame, const std::string& glowFrame) {
    if (!Node::init()) return false;
    _thick = additiveSprite(thickFrame);
    _thin = additiveSprite(thinFrame);
    if (!_thick || !_thin) return false;
    if (!glowFrame.empty()) {
        _glow = additiveSprite(glowFrame);
        if (!_glow) return false;
        _glow->setOpacity(0);
    }
    _thick->setRotation(engine::random::uniformFloat(0.0f, 360.0f));
    _thin->setRotation(engine::random::uniformFloat(0.0f, 360.0f));
    addChild(_thick);
    addChild(_thin);
    if (_glow) addChild(_glow);
    _rotateTime = DEFAULT_ROTATE_TIME;
    _glowTime = DEFAULT_GLOW_TIME;
    setOpacity(255);
    runIdleAnimation();
    return true;
}

uint8_t RisingHalo::share(uint8_t opacity, uint8_t part) { return static_cast<uint8_t>(opacity * part / 255); }

void RisingHalo::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    applyRingShares();
    pulseGlow();
}

void RisingHalo::applyRingShares() {
    if (!_thick) return;  // not built yet
    _thick->setOpacity(share(getOpacity(), _thickOpacity));
    _thin->setOpacity(share(getOpacity(), _thinOpacity));
}

void RisingHalo::pulseGlow() {
    if (!_glow) return;
    _glow->stopAllActions();
    _glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(_glowTime, share(getOpacity(), _glowOpacity)),
                                 engine::FadeTo::create(_glowTime, share(getOpacity(), _minGlowOpacity)))));
}

void RisingHalo::setColor(const engine::Color3B& color) {
    Node::setColor(color);
    for (engine::Sprite* sprite : {_thick, _thin, _glow})
        if (sprite) sprite->setColor(color);
}

template <typename T>
void RisingHalo::storeAndApply(T& field, T value) {
    field = value;
    setOpacity(getOpacity());
}

void RisingHalo::setThickOpacity(uint8_t opacity) { storeAndApply(_thickOpacity, opacity); }
void RisingHalo::setThinOpacity(uint8_t opacity) { storeAndApply(_thinOpacity, opacity); }
void RisingHalo::setGlowOpacity(uint8_t opacity) { storeAndApply(_glowOpacity, opacity); }
void RisingHalo::setMinGlowOpacity(uint8_t opacity) { storeAndApply(_minGlowOpacity, opacity); }
void RisingHalo::setGlowTime(float seconds) { storeAndApply(_glowTime, seconds); }

void RisingHalo::setRotateTime(float seconds) {
    _rotateTime = seconds;
    runIdleAnimation();
}

void RisingHalo::stopRings() {
    _thick->stopAllActions();
    _thin->stopAllActions();
}

void RisingHalo::turnRings(float secondsPerTurn) {
    _thick->runAction(engine::RepeatForever::create(engine::RotateBy::create(secondsPerTurn, THICK_TURN)));
    _thin->runAction(engine::RepeatForever::create(engine::RotateBy::create(secondsPerTurn, THIN_TURN)));
}

void RisingHalo::runIdleAnimation() {
    stopRings();
    turnRings(_rotateTime);
    if (!_glow) return;
    _glow->stopAllActions();
    _glow->setOpacity(0);
    pulseGlow();
}

void RisingHalo::runIntroAnimation(float duration) {
    stopRings();
    _thick->setOpacity(0);
    _thin->setOpacity(0);
    turnRings(FAST_TURN_TIME);
    // Both fades end in the same frame; the thin ring's may not have taken its last step when the
    // thick ring's ending stops it, so the shares are set exactly before idling.
    _thick->runAction(engine::Sequence::create(engine::FadeTo::create(duration, share(getOpacity(), _thickOpacity)),
                                               engine::CallFunc::create([this] {
                                                   applyRingShares();
                                                   runIdleAnimation();
                                               })));
    _thin->runAction(engine::FadeTo::create(duration, share(getOpacity(), _thinOpacity)));
    if (!_glow) return;
    _glow->stopAllActions();
    _glow->setOpacity(0);
}

void RisingHalo::runExitAnimation(float duration) {
    stopRings();
    turnRings(FAST_TURN_TIME);
    const float half = duration / 2;
    auto vanish = [half] {
        return engine::Sequence::create(
            engine::DelayTime::create(half),
            engine::Spawn::create(engine::ScaleTo::create(half, 0.0f), engine::FadeTo::create(half, 0)));
    };
    _thick->runAction(
        engine::Sequence::create(vanish(), engine::CallFunc::create([this] { removeFromParentAndCleanup(true); })));
    _thin->runAction(vanish());
    if (!_glow) return;
    _glow->stopAllActions();
    _glow->runAction(engine::FadeTo::create(duration, 0));
}

}  // namespace morvane
