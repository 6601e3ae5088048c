#pragma once
#include <string>

#include "run/ActionEntity.h"

namespace morvane {

// The base of every enemy, boss and the tournament rival. This first form carries what the run
// model reads: whether the enemy is a boss and whether its last hit came from a jump.
class Enemy : public ActionEntity {
public:
    virtual void setLastHitByJumping(bool byJumping);
    bool getLastHitByJumping() const { return lastHitByJumping; }
    bool getIsBoss() const { return isBoss; }
    // The skin its skeleton shows, for the kill tally; empty without a skeleton.
    virtual std::string getSkinName() const;

    bool isBoss = false;
    bool lastHitByJumping = false;
};

}  // namespace morvane
