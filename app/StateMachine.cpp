/*
 * Moves an actor from one state to the next, holding a reference to the state in force and another
 * to the first state. A new machine enters a start state at once and waits there until
 * setFirstState has supplied a state to switch to.
 */
#include "app/StateMachine.h"

#include "app/StateMachineStart.h"

namespace morvane {

StateMachine* StateMachine::createWithActor(StateMachineProtocol* actor) {
    return engine::createAutoreleasedWith<StateMachine>(&StateMachine::initWithActor, actor);
}

StateMachine::~StateMachine() {
    if (_currentState) _currentState->release();
    if (_firstState) _firstState->release();
}

bool StateMachine::initWithActor(StateMachineProtocol* actor) {
    setFirstState(nullptr);
    setState(StateMachineStart::createWithActor(actor));
    return true;
}

void StateMachine::setState(State* state) {
    // Take the new reference first, so that setting the state in force again cannot free it.
    if (state) state->retain();
    State* previous = _currentState;
    if (previous) {
        // finish runs while the old state still has its actor, so it can undo its work there.
        previous->finish();
        previous->invalidState();
    }
    _currentState = state;
    if (previous) previous->release();
    if (_currentState) _currentState->start();
}

void StateMachine::setFirstState(State* state) {
    if (state) state->retain();
    if (_firstState) _firstState->release();
    _firstState = state;
}

}  // namespace morvane
