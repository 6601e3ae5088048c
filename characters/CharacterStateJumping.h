#pragma once
#include "characters/CharacterState.h"

namespace morvane {

// The hero's jump at `jumpFactor` of a whole jump (a stomp jumps at half). From 0.15 s on a tap or
// swipe up jumps again; a swipe down falls fast, keeping the second jump; once it goes down it falls.
class CharacterStateJumping : public CharacterState {
public:
    static constexpr float DOUBLE_JUMP_AFTER = 0.15f;

    static CharacterStateJumping* createWithActor(StateMachineProtocol* actor, float jumpFactor);
    using CharacterState::initWithActor;
    bool initWithActor(StateMachineProtocol* actor, float factor);

    void start() override;
    void finish() override;
    void update(float dt) override;
    bool performAction(PlayerAction action, bool first) override;
    int staminaForAction(PlayerAction action, bool first) const override;
    bool canSlash() const override { return true; }
    bool canRegenerateStamina() const override { return true; }
    void slashedEntity(ActionEntity*) override { bounce(); }

    float jumpTime = 0.0f;
    float jumpFactor = 1.0f;
};

}  // namespace morvane
