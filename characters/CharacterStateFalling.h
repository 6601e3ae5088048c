#pragma once
#include "characters/CharacterState.h"

namespace morvane {

// Falling until the ground: a tap or swipe up jumps again while the second jump is still allowed, a
// swipe down falls fast; landing walks or runs on.
class CharacterStateFalling : public CharacterState {
public:
    static CharacterStateFalling* createWithActor(StateMachineProtocol* actor, bool canDoubleJump);
    using CharacterState::initWithActor;
    bool initWithActor(StateMachineProtocol* actor, bool doubleJump);

    void start() override;
    void finish() override {}
    void update(float dt) override;
    bool performAction(PlayerAction action, bool first) override;
    int staminaForAction(PlayerAction action, bool first) const override;
    bool canSlash() const override { return true; }
    bool canRegenerateStamina() const override { return true; }
    void slashedEntity(ActionEntity*) override { bounce(); }

    bool canDoubleJump = false;
};

}  // namespace morvane
