#include "enemies/EnemyBossPlaceholder.h"

namespace morvane {

EnemyBossPlaceholder* EnemyBossPlaceholder::createWithInfo(const engine::Vec2& centre, float radius,
                                                           Material material) {
    return engine::createAutoreleasedWith<EnemyBossPlaceholder>(&EnemyBossPlaceholder::initWithInfo, centre, radius,
                                                                material);
}

bool EnemyBossPlaceholder::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    // On failure neither flag below is touched.
    if (!EntityPlaceholder<Enemy>::initWithInfo(centre, radius, material)) return false;
    isBoss = true;
    scrollsWithWorld = false;
    return true;
}

}  // namespace morvane
