/*
 * Builds the gunner's body from the skin and idle animation its virtual getters name, and listens
 * to that skeleton, whose events include the firing one. A failed base init stops everything
 * before a skeleton is added.
 */
#include "enemies/EnemyMusketeer.h"

#include "characters/SpineSkeleton.h"

namespace morvane {

EnemyMusketeer* EnemyMusketeer::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyMusketeer>(&EnemyMusketeer::initWithInfo, centre, radius, material);
}

bool EnemyMusketeer::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyGunner::initWithInfo(centre, radius, material)) return false;
    SpineSkeleton* body = addSkeleton("spine_enemies", skin(), idleAnimation());
    skeleton = body;
    mainCurrencyReward = 8;
    listenToEvents(body);
    return true;
}

}  // namespace morvane
