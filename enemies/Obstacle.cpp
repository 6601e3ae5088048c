/*
 * Sets up an invulnerable entity that stands at ground height and derives its damage from the
 * victim.
 */
#include "enemies/Obstacle.h"

#include "run/ActionLayer.h"

namespace morvane {
namespace {

constexpr int DAMAGE_SHARE = 4;

}  // namespace

bool Obstacle::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!ActionEntity::initWithInfo(centre, radius, material)) return false;
    setIsInvulnerable(true);
    return true;
}

void Obstacle::entityRunOutOfHP(bool) { erase(HIT_TARGET); }

float Obstacle::getSpawnPositionY(int, float) { return groundHeight(); }

// Whole-number division rounds down: a maximum of 50 costs 12, and one below 4 costs nothing.
int Obstacle::getDamage(const ActionEntity* victim) const { return victim ? victim->maxHP() / DAMAGE_SHARE : 0; }

float Obstacle::groundHeight() const {
    const ActionLayer* layer = getActionLayer();
    return layer ? layer->getGroundHeightForX(getPositionX()).height : 0.0f;
}

}  // namespace morvane
