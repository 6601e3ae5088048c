#pragma once

namespace morvane {

class StateMachine;

// An actor that owns a state machine.
class StateMachineProtocol {
public:
    virtual ~StateMachineProtocol() = default;
    virtual StateMachine* getStateMachine() = 0;
};

}  // namespace morvane
