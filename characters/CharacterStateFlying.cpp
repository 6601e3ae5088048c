#include "characters/CharacterStateFlying.h"

#include <algorithm>

namespace morvane {

CharacterStateFlying* CharacterStateFlying::createWithActor(StateMachineProtocol* actor, float startDelay) {
    return make<CharacterStateFlying>(actor, startDelay);
}

bool CharacterStateFlying::initWithActor(StateMachineProtocol* actor, float delay) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = FLYING;
    startDelay = delay;
    return true;
}

void CharacterStateFlying::update(float dt) { startDelay = std::max(0.0f, startDelay - dt); }

}  // namespace morvane
