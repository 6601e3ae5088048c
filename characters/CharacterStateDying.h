#pragma once
#include "characters/CharacterState.h"

namespace morvane {

// The hero out of HP: it cries out, stops colliding and falls on; once it lies on the ground or
// has fallen out of the world it plays its death and the run moves to its ending.
class CharacterStateDying : public CharacterState {
public:
    static CharacterStateDying* createWithActor(StateMachineProtocol* actor);
    bool initWithActor(StateMachineProtocol* actor) override;

    void start() override;
    void finish() override;
    void update(float dt) override;
    bool canRegenerateStamina() const override { return false; }

    bool hasEnded = false;

private:
    void playDeath();
};

}  // namespace morvane
