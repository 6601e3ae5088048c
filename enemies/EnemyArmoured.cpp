/*
 * Defines a walker purely by data: kind() hands the base class a constant table, and the rest of
 * the behaviour is inherited.
 */
#include "enemies/EnemyArmoured.h"

namespace morvane {
namespace {

// Values are matched to WalkerKind by position, so their order must follow its declaration.
const WalkerKind ARMOURED = {10,
                             15,
                             7,
                             1.0f,
                             1.0f,
                             "spine_enemies",
                             10.0f,
                             "SLASH",
                             3.7f,
                             1.0f,
                             false,
                             true,
                             {"ARMOURED", "SKULL2", "MUMMY", "RAIDEN CHAN"}};

}  // namespace

EnemyArmoured* EnemyArmoured::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyArmoured>(&EnemyArmoured::initWithInfo, centre, radius, material);
}

// The table lives as long as the program, so the returned reference stays valid.
const WalkerKind& EnemyArmoured::kind() const { return ARMOURED; }

}  // namespace morvane
