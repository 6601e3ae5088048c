#pragma once
#include "characters/CharacterState.h"

namespace morvane {

// What walking and running share: on the ground at the anchor, a tap or swipe up jumps, a swipe down
// slides (not under the big power and only at the anchor), and the hero falls once the ground is
// gone. Each of them hands over to the other when the run's speed crosses the walking speed.
class CharacterStateOnFoot : public CharacterState {
public:
    void update(float dt) override;
    bool performAction(PlayerAction action, bool first) override;
    int staminaForAction(PlayerAction action, bool first) const override;
    bool canSlash() const override { return true; }
    bool canRegenerateStamina() const override { return true; }

protected:
    // The state of the other pace when the speed calls for it, else null.
    virtual CharacterState* otherPace() = 0;
    virtual void beforeStep() {}
};

}  // namespace morvane
