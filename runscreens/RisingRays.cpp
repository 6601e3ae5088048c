/*
 * Puts additive, endlessly turning ray sprites into a holder, then scales the holder and not the
 * rays, so one stretch serves both.
 */
#include "runscreens/RisingRays.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace morvane {
namespace {

struct Ray {
    float turn;
    uint8_t opacity;
};
// Opposite turns, the second one degree short: after each round the rays meet at a slightly
// different angle, so the pattern does not repeat every minute.
const Ray kRays[] = {{360.0f, 60}, {-359.0f, 40}};

}  // namespace

void RisingRays::fill(engine::Node* holder, const engine::Size& screen,
                      const std::function<void(engine::Node*)>& tint) {
    if (!holder) return;
    engine::Size ray;
    for (const Ray& spec : kRays) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(FRAME);
        // Leaves before the holder is scaled when the frame is missing.
        if (!sprite) return;
        holder->addChild(sprite);
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(TURN_SECONDS, spec.turn)));
        sprite->setOpacity(spec.opacity);
        sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
        if (tint) tint(sprite);
        if (engine::Texture2D* texture = sprite->getTexture()) texture->setAntiAliasTexParameters();
        ray = sprite->getContentSize();
    }
    // The size comes from the last ray made; an empty one would divide by zero.
    if (ray.width > 0 && ray.height > 0)
        holder->setScale(1.5f * screen.width / ray.width, 1.5f * screen.height / ray.height);
}

}  // namespace morvane
