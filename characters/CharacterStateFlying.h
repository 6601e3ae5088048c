#pragma once
#include "characters/CharacterState.h"

namespace morvane {

// The bird form on a flying level. This first form holds the bird where it is once the morph is
// over and counts its start delay down; the lanes, the held touch, the drift and the shurikens
// join it later.
class CharacterStateFlying : public CharacterState {
public:
    static CharacterStateFlying* createWithActor(StateMachineProtocol* actor, float startDelay);
    using CharacterState::initWithActor;
    bool initWithActor(StateMachineProtocol* actor, float delay);

    void start() override {}
    void finish() override {}
    void update(float dt) override;
    bool canRegenerateStamina() const override { return true; }
    virtual void setPreventSwipeUp(bool prevent) { preventSwipeUp = prevent; }
    virtual void setPreventSwipeDown(bool prevent) { preventSwipeDown = prevent; }

    // Seconds before flight control begins.
    float startDelay = 0.0f;
    bool preventSwipeUp = false;
    bool preventSwipeDown = false;
};

}  // namespace morvane
