/*
 * Keeps a holder's hit points and reports accepted changes through the virtual hooks once the
 * fields are updated. A fatal hit calls hpChanged, hpDrained and then outOfHP, in that order.
 */
#include "run/LifeProtocol.h"

#include <algorithm>

namespace morvane {

// A plain hit, neither fatal nor critical, packs to 0x01000001.
uint32_t LifeProtocol::HPDrain::packed() const {
    return uint32_t(hit) | uint32_t(killed) << 8 | uint32_t(critical) << 16 | uint32_t(valid) << 24;
}

LifeProtocol::HPDrain LifeProtocol::HPDrain::fromPacked(uint32_t value) {
    HPDrain drain;
    drain.hit = (value & 0xffu) != 0;
    drain.killed = (value >> 8 & 0xffu) != 0;
    drain.critical = (value >> 16 & 0xffu) != 0;
    drain.valid = (value >> 24 & 0xffu) != 0;
    return drain;
}

void LifeProtocol::revive(int points) {
    isOutOfHP = false;
    hp = points;
    hpChanged(points, false, false);
}

void LifeProtocol::regenerateHP(int amount) {
    if (isOutOfHP) return;
    // The sum is taken in 64 bits so a large amount cannot overflow before the cap. With 90
    // points, 30 more and a maximum of 100, hp becomes 100 but the hook still receives 30.
    hp = static_cast<int>(std::min<int64_t>(int64_t(hp) + amount, maxHP()));
    hpChanged(amount, false, false);
}

LifeProtocol::HPDrain LifeProtocol::drainHP(int damage, bool critical, AEClassification::Type) {
    HPDrain drain;
    if (damage <= 0) {
        hpChanged(damage, true, critical);
        hpDrained(damage);
        drain.hit = true;
        drain.critical = critical;
        drain.valid = true;
        return drain;
    }
    if (isInvulnerable || isOutOfHP) return drain;
    // Damage equal to the remaining points kills.
    if (hp - damage > 0) {
        hp -= damage;
    } else {
        hp = 0;
        isOutOfHP = true;
    }
    hpChanged(damage, true, critical);
    hpDrained(damage);
    if (isOutOfHP) outOfHP(critical);
    drain.hit = true;
    drain.killed = isOutOfHP;
    drain.critical = critical;
    drain.valid = true;
    return drain;
}

}  // namespace morvane
