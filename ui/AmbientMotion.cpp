/*
 * Starts endless sway and glow motions on scenery sprites. Each call builds its actions, hands
 * them to a node and returns; from then on the node's actions drive everything. Random values give
 * each sprite its own pace or flicker.
 */
#include "ui/AmbientMotion.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "ui/ExtendedSprite.h"
#include "ui/LowByte.h"

namespace morvane {
namespace {

constexpr float kGlowStep = 0.15f;

// Moves the anchor to the bottom centre without moving the sprite on screen.
void anchorAtBottomCentre(engine::Node& node) {
    // The old anchor and box must be read before the change. The box includes the sprite's scale,
    // so the shift is in the parent's units: a 100 x 200 box anchored at its middle moves by (0,
    // -100).
    const engine::Vec2 old = node.getAnchorPoint();
    const engine::Size box = node.getBoundingBox().size;
    node.setAnchorPoint({0.5f, 0.0f});
    node.setPosition(node.getPosition() + engine::Vec2(box.width * (0.5f - old.x), box.height * (0.0f - old.y)));
}

void flicker(engine::Node* glow, float duration, uint8_t green, uint8_t opacity) {
    glow->runAction(engine::TintTo::create(duration, 255, green, 0));
    glow->runAction(engine::FadeTo::create(duration, opacity));
}

}  // namespace

void AmbientMotion::sway(ExtendedSprite& sprite, float amplitude) {
    const float v = amplitude;
    engine::SkewBy* lean = engine::SkewBy::create(6 + engine::random::randomMinus1To1(), 5 * v, 2.5f * v);
    engine::Node* target = &sprite;
    // The endless swing starts from a callback because it can only begin once the lean has ended.
    // At amplitude 1 the lean brings the x skew to 5; the swing then runs to -5 and back to 5, so
    // it does not drift.
    auto swing = engine::CallFunc::create([target, v] {
        engine::SkewBy* back = engine::SkewBy::create(12 + 2 * engine::random::randomMinus1To1(), -10 * v, -5 * v);
        engine::SkewBy* forth = engine::SkewBy::create(12 + 2 * engine::random::randomMinus1To1(), 10 * v, 5 * v);
        target->runAction(engine::RepeatForever::create(engine::Sequence::create(back, forth)));
    });
    // Done before the lean starts, since a skewed sprite would have a different bounding box.
    anchorAtBottomCentre(sprite);
    sprite.runAction(engine::Sequence::create(lean, swing));
}

void AmbientMotion::glow(ExtendedSprite& sprite, float brightness) {
    engine::Sprite* big = engine::Sprite::createWithSpriteFrameName("misc_glow.png");
    engine::Sprite* small = engine::Sprite::createWithSpriteFrameName("misc_glow.png");
    if (!big || !small) return;
    sprite.addCentred(big);
    big->setScale(6);
    sprite.addChild(small);
    small->setPosition(big->getPosition());
    small->setScale(4);
    // The action runs on the big glow, so the small one is held by reference to keep it valid for
    // the callback.
    engine::RefPtr<engine::Node> inner(small);
    engine::Node* outer = big;
    auto step = engine::CallFunc::create([outer, inner, brightness] {
        // One draw serves both glows, so they brighten together. With x = 0.5 and brightness 1 the
        // outer opacity is 152.5 and the inner 202.5 before lowByte().
        const float x = engine::random::uniformFloat();
        flicker(outer, kGlowStep, lowByte(80 + 60 * x), lowByte((100 + 105 * x) * brightness));
        flicker(inner.get(), kGlowStep, lowByte(160 + 60 * x), lowByte((150 + 105 * x) * brightness));
    });
    // The pause equals the flicker's duration, so each change ends as the next begins.
    big->runAction(engine::RepeatForever::create(engine::Sequence::create(step, engine::DelayTime::create(kGlowStep))));
}

}  // namespace morvane
