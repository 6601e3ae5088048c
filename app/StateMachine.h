#pragma once
#include "app/State.h"

namespace morvane {

// Holds an actor's state in force. It has no update of its own: the actor updates the current
// state every step.
class StateMachine : public engine::Ref {
public:
    static StateMachine* createWithActor(StateMachineProtocol* actor);
    ~StateMachine() override;

    virtual bool initWithActor(StateMachineProtocol* actor);

    // Finishes and unbinds the current state, then starts `state`.
    void setState(State* state);
    // The state the start state switches to on the first update.
    void setFirstState(State* state);

    State* getCurrentState() const { return _currentState; }
    State* getFirstState() const { return _firstState; }

private:
    State* _currentState = nullptr;
    State* _firstState = nullptr;
};

}  // namespace morvane
