/*
 * Binds a state to its actor with a neutral time factor of 1.
 */
#include "app/State.h"

namespace morvane {

bool State::initWithActor(StateMachineProtocol* actor) {
    _actor = actor;
    _timeFactor = 1.0f;
    return true;
}

}  // namespace morvane
