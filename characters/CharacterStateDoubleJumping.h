#pragma once
#include "characters/CharacterState.h"

namespace morvane {

// The second jump: no further jump until the hero lands; a swipe down falls fast without one.
class CharacterStateDoubleJumping : public CharacterState {
public:
    static CharacterStateDoubleJumping* createWithActor(StateMachineProtocol* actor);
    bool initWithActor(StateMachineProtocol* actor) override;

    void start() override;
    void finish() override;
    void update(float dt) override;
    bool performAction(PlayerAction action, bool first) override;
    int staminaForAction(PlayerAction action, bool first) const override;
    bool canSlash() const override { return true; }
    bool canRegenerateStamina() const override { return true; }
    void slashedEntity(ActionEntity*) override { bounce(); }
};

}  // namespace morvane
