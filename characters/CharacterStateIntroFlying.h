#pragma once
#include "characters/CharacterState.h"

namespace morvane {

// The hero carried into a flying level by the run's intro: it only holds its jumping pose with the
// ghost trail on; the run moves it.
class CharacterStateIntroFlying : public CharacterState {
public:
    static CharacterStateIntroFlying* createWithActor(StateMachineProtocol* actor);
    bool initWithActor(StateMachineProtocol* actor) override;

    void start() override;
    void finish() override;
    void update(float) override {}
    bool canRegenerateStamina() const override { return false; }
};

}  // namespace morvane
