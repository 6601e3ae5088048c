#pragma once
#include "characters/CharacterStateOnFoot.h"

namespace morvane {

// The hero on the ground below the walking speed.
class CharacterStateWalking : public CharacterStateOnFoot {
public:
    static CharacterStateWalking* createWithActor(StateMachineProtocol* actor);
    bool initWithActor(StateMachineProtocol* actor) override;

    void start() override;
    void finish() override;

protected:
    CharacterState* otherPace() override;
};

}  // namespace morvane
