/*
 * Puts the shared spinning bomb look on a shot that does not scroll with the world. The sprite is
 * not kept, as nothing here changes it later.
 */
#include "enemies/EnemyShotKiteBomb.h"

#include "enemies/EnemyEffects.h"

namespace morvane {
namespace {

constexpr float BURST_SCALE = 3.0f;

}  // namespace

EnemyShotKiteBomb* EnemyShotKiteBomb::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyShotKiteBomb>(&EnemyShotKiteBomb::initWithInfo, centre, radius,
                                                             material);
}

bool EnemyShotKiteBomb::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyShot::initWithInfo(centre, radius, material)) return false;
    addBombSprite("bomb.png", "animation_bomb");
    scrollsWithWorld = false;
    return true;
}

// Ending by its own rule or by leaving the window makes no explosion.
void EnemyShotKiteBomb::eraseFX(EraseContext context) {
    if (context == REMOVED || context == HIT_TARGET) EnemyEffects::explode(*this, getRefPoint(), BURST_SCALE);
}

}  // namespace morvane
