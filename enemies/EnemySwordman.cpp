/*
 * A swordsman has no behaviour of its own here: createWithInfo builds it with the inherited
 * set-up, and kind() hands over one constant record.
 */
#include "enemies/EnemySwordman.h"

namespace morvane {
namespace {

// The values are matched to WalkerKind's fields by position, so a new or moved field there means
// changing this list too.
const WalkerKind SWORDMAN = {8,
                             5,
                             3,
                             1.0f,
                             1.0f,
                             "spine_enemies",
                             10.0f,
                             "SLASH",
                             3.7f,
                             0.8f,
                             true,
                             true,
                             {"SAMURAI CHAN", "SKULL", "MUMMY SOLDIER", "NEKO CHAN"}};

}  // namespace

EnemySwordman* EnemySwordman::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemySwordman>(&EnemySwordman::initWithInfo, centre, radius, material);
}

const WalkerKind& EnemySwordman::kind() const { return SWORDMAN; }

}  // namespace morvane
