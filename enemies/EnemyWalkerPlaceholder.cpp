/*
 * Walks a plain enemy left at a constant velocity that is set once at creation, and erases it when
 * its hit points run out.
 */
#include "enemies/EnemyWalkerPlaceholder.h"

#include "app/ScreenMetrics.h"
#include "run/ActionLayer.h"

namespace morvane {

EnemyWalkerPlaceholder* EnemyWalkerPlaceholder::createWithInfo(const engine::Vec2& centre, float radius,
                                                               Material material) {
    return engine::createAutoreleasedWith<EnemyWalkerPlaceholder>(&EnemyWalkerPlaceholder::initWithInfo, centre, radius,
                                                                  material);
}

bool EnemyWalkerPlaceholder::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    hasShadow = true;
    // The speed is turned from metres into layer units: at 32 units per metre the x velocity is
    // -64.
    setLinearVelocity(engine::Vec2(-WALK_SPEED * getPTMRatio(), 0.0f));
    return true;
}

float EnemyWalkerPlaceholder::getSpawnPositionY(int, float) {
    const ActionLayer* layer = getActionLayer();
    if (!layer) return 0.0f;
    const Ground::HeightInfo ground = layer->getGroundHeightForX(getPositionX());
    // Over a gap there is no height to use, so the spawn falls back to 0.
    return ground.noGround ? 0.0f : ground.height;
}

void EnemyWalkerPlaceholder::update(float dt) {
    Enemy::update(dt);
    // Tested after the base update, so a beaten enemy still gets that update but no longer walks.
    if (isOutOfHP) return;
    setPosition(getPosition() + linearVelocity * dt);
}

void EnemyWalkerPlaceholder::entityRunOutOfHP(bool) { erase(OWN_RULE); }

}  // namespace morvane
