/*
 * Borrows the look and the ending of the hero's fireball and adds its own velocity bounds. Only
 * movement and the start come from the enemy shot base, so a change to the shared fireball helpers
 * shows here too.
 */
#include "enemies/EnemyShotFireBall.h"

#include "app/ScreenMetrics.h"
#include "characters/CharacterShotFireball.h"

namespace morvane {
namespace {

// Metres per second.
constexpr engine::Vec2 LOWEST{-16.0f, -20.0f};
constexpr engine::Vec2 HIGHEST{16.0f, 8.0f};

}  // namespace

EnemyShotFireBall* EnemyShotFireBall::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyShotFireBall>(&EnemyShotFireBall::initWithInfo, centre, radius,
                                                             material);
}

bool EnemyShotFireBall::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyShot::initWithInfo(centre, radius, material)) return false;
    scrollsWithWorld = false;
    CharacterShotFireball::addFireballSprite(*this, centre);
    return true;
}

// The bounds are kept in metres and converted on each call: at 32 units per metre the lowest x is
// -16 x 32 = -512.
engine::Vec2 EnemyShotFireBall::getMinVelocity() const { return LOWEST * getPTMRatio(); }

engine::Vec2 EnemyShotFireBall::getMaxVelocity() const { return HIGHEST * getPTMRatio(); }

void EnemyShotFireBall::eraseFX(EraseContext context) { CharacterShotFireball::explode(*this, context); }

}  // namespace morvane
