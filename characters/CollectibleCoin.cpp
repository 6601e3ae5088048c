/*
 * Gives a thrown coin its kind, and with it the value, look, shadow and effects, all read from one
 * table row. Init starts each coin as copper, and setCoinType can switch it later while keeping
 * the same sprite. CollectibleThrown moves the coin and asks restHeight how high it lies. When the
 * coin runs out of HP, its value goes to the run's main currency and it is erased.
 */
#include "characters/CollectibleCoin.h"

#include <array>

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/GameState.h"

namespace morvane {
namespace {

struct CoinKind {
    int value;
    const char* frame;
    const char* animation;
    engine::Color3B color;
    engine::Color3B shadow;
    const char* particles;
    const char* sound;
};
// Indexed by CoinType, so the rows must keep the order of the enum: SILVER is 1 and reads the
// second row, worth 5.
const std::array<CoinKind, 3> KINDS = {{
    {1,
     "coin_copper.png",
     "animation_coin_copper",
     {175, 101, 79},
     {35, 20, 15},
     "particles_collectible_coin_copper.plist",
     "sfx_coin_copper.ogg"},
    {5,
     "coin_silver.png",
     "animation_coin_silver",
     {170, 170, 170},
     {34, 34, 34},
     "particles_collectible_coin_silver.plist",
     "sfx_coin_silver.ogg"},
    {10,
     "coin_gold.png",
     "animation_coin_gold",
     {250, 190, 67},
     {50, 38, 13},
     "particles_collectible_coin_gold.plist",
     "sfx_coin_gold.ogg"},
}};
constexpr float FLASH_SCALE = 3.0f;

}  // namespace

CollectibleCoin* CollectibleCoin::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<CollectibleCoin>(&CollectibleCoin::initWithInfo, centre, radius, material);
}

bool CollectibleCoin::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!CollectibleThrown::initWithInfo(centre, radius, material)) return false;
    setCoinType(COPPER);
    return true;
}

void CollectibleCoin::setCoinType(int kind) {
    // Also keeps the table index in range, as coinType is later used as an index without another
    // check.
    if (kind < COPPER || kind > GOLD) {
        engine::Log::format("CollectibleCoin: no coin kind %d", kind);
        return;
    }
    coinType = static_cast<CoinType>(kind);
    const CoinKind& look = KINDS[static_cast<size_t>(kind)];
    // The sprite is made once. A later change of kind swaps the animation, not the node.
    if (!sprite) {
        if (engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(look.frame)) {
            addChild(made);
            sprite = made;
        }
    }
    if (engine::Sprite* coin = sprite.get()) {
        // The old spin repeats forever, so without this two animations would set frames on one
        // sprite.
        coin->stopAllActions();
        if (engine::Animation* spin = engine::AnimationCache::getInstance()->getAnimation(look.animation))
            coin->runAction(engine::RepeatForever::create(engine::Animate::create(spin)));
    }
    setShadowColor(look.shadow);
}

int CollectibleCoin::getValue() const { return KINDS[coinType].value; }

// Half the drawn height, so the coin's lower edge meets the ground when its centre rests there. It
// is 0 when the sprite could not be made.
float CollectibleCoin::restHeight() const {
    const engine::Sprite* coin = sprite.get();
    return coin ? 0.5f * coin->getBoundingBox().size.height : 0.0f;
}

void CollectibleCoin::entityRunOutOfHP(bool) {
    if (GameState* state = getGameState()) state->addMainCurrency(getValue());
    // OWN_RULE is the one context in which eraseFX shows the flash; a coin erased for another
    // reason goes without flash or sound.
    erase(OWN_RULE);
}

void CollectibleCoin::eraseFX(EraseContext context) {
    if (context != OWN_RULE) return;
    const CoinKind& look = KINDS[coinType];
    showFlash({look.color, FLASH_SCALE, engine::BlendFunc::ADDITIVE, look.particles});
    AudioManager::getInstance()->playSFX(look.sound);
}

}  // namespace morvane
