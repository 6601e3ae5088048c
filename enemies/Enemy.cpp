#include "enemies/Enemy.h"

namespace morvane {

void Enemy::setLastHitByJumping(bool byJumping) { lastHitByJumping = byJumping; }

std::string Enemy::getSkinName() const { return ""; }

}  // namespace morvane
