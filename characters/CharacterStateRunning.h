#pragma once
#include "characters/CharacterStateOnFoot.h"

namespace morvane {

// The hero on the ground at the walking speed and above: its animations play 1.12 times faster, it
// dashes off, its steps raise dust and it leaves a motion streak.
class CharacterStateRunning : public CharacterStateOnFoot {
public:
    static constexpr float TIME_FACTOR = 1.12f;

    static CharacterStateRunning* createWithActor(StateMachineProtocol* actor);
    bool initWithActor(StateMachineProtocol* actor) override;

    void start() override;
    void finish() override;

protected:
    CharacterState* otherPace() override;
    void beforeStep() override;
};

}  // namespace morvane
