#pragma once
#include <cstdint>

#include "run/AEClassification.h"

namespace morvane {

// Hit points of whatever can be hurt or healed: the current points, the invulnerable and out-of-HP
// flags, and the hooks a holder's kind fills in.
class LifeProtocol {
public:
    // The outcome of one damage call. A refused call is all zero.
    struct HPDrain {
        bool hit = false;
        bool killed = false;
        bool critical = false;
        bool valid = false;

        // Four bytes, least significant first: hit, killed, critical, valid.
        uint32_t packed() const;
        static HPDrain fromPacked(uint32_t value);
        bool operator==(const HPDrain& other) const { return packed() == other.packed(); }
        bool operator!=(const HPDrain& other) const { return !(*this == other); }
    };

    virtual ~LifeProtocol() = default;

    virtual void setIsInvulnerable(bool invulnerable) { isInvulnerable = invulnerable; }
    virtual int maxHP() const = 0;
    virtual void outOfHP(bool critical) = 0;
    virtual void hpChanged(int amount, bool isDamage, bool critical) = 0;
    virtual void hpDrained(int amount) = 0;
    // Alive again with `hp` points.
    virtual void revive(int hp);
    // Up to the maximum; nothing once out of HP.
    virtual void regenerateHP(int amount);
    // Damage of 0 or less always lands (hit, not killed) without touching the points, even on an
    // invulnerable or dead holder; other damage is refused while invulnerable or out of HP.
    virtual HPDrain drainHP(int damage, bool critical, AEClassification::Type attacker);
    virtual bool isAlive() const { return !isOutOfHP; }

    int hp = 0;
    bool isInvulnerable = false;
    bool isOutOfHP = false;
};

}  // namespace morvane
