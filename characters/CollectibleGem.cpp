/*
 * Builds the gem's halo, shining sprite and shadow colour, and pays out when it is collected. The
 * throw, the bounces and the flight to the hero come from CollectibleThrown, which uses the
 * sprite's height through restHeight. Running out of HP adds to the hard currency, then erases the
 * gem under OWN_RULE, the context eraseFX needs for its flash and sound.
 */
#include "characters/CollectibleGem.h"

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/GameState.h"
#include "ui/RisingHalo.h"

namespace morvane {
namespace {

const engine::Color3B COLOR{142, 214, 255};
const engine::Color3B SHADOW{28, 42, 51};
constexpr float FLASH_SCALE = 3.0f;

}  // namespace

CollectibleGem* CollectibleGem::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<CollectibleGem>(&CollectibleGem::initWithInfo, centre, radius, material);
}

bool CollectibleGem::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!CollectibleThrown::initWithInfo(centre, radius, material)) return false;
    // Added ahead of the gem so that it lies behind it.
    if (RisingHalo* halo = RisingHalo::create("thick_halo.png", "thin_halo.png", "")) addChild(halo);
    if (engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName("misc_gem.png")) {
        // If the animation is not in the cache, the gem keeps its still frame.
        if (engine::Animation* shine = engine::AnimationCache::getInstance()->getAnimation("animation_misc_gem"))
            gem->runAction(engine::RepeatForever::create(engine::Animate::create(shine)));
        addChild(gem);
        sprite = gem;
    }
    setShadowColor(SHADOW);
    return true;
}

float CollectibleGem::restHeight() const {
    const engine::Sprite* gem = sprite.get();
    // The full sprite height, where the coin takes half, so a gem rests higher than a coin of the
    // same size.
    return gem ? gem->getBoundingBox().size.height : 0.0f;
}

void CollectibleGem::entityRunOutOfHP(bool) {
    if (GameState* state = getGameState()) state->addHardCurrency(getValue());
    erase(OWN_RULE);
}

void CollectibleGem::eraseFX(EraseContext context) {
    if (context != OWN_RULE) return;
    showFlash({COLOR, FLASH_SCALE, engine::BlendFunc::ADDITIVE, "particles_collectible_gem.plist"});
    AudioManager::getInstance()->playSFX("sfx_gem.ogg");
}

}  // namespace morvane
