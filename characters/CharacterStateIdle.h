#pragma once
#include "characters/CharacterState.h"

namespace morvane {

// The hero before the run: standing, falling only if there is no ground; gestures are refused.
// Its skeleton listener shows the drawing of the weapon, and stays after the state is left until
// another state sets or clears one.
class CharacterStateIdle : public CharacterState {
public:
    static CharacterStateIdle* createWithActor(StateMachineProtocol* actor);
    bool initWithActor(StateMachineProtocol* actor) override;

    void start() override;
    void finish() override {}
    void update(float dt) override;
    bool canRegenerateStamina() const override { return false; }
};

}  // namespace morvane
